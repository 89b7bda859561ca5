// The feeding thread of a device: takes the documents one by one while the sorter feeds,
// at the device's pace, and queues each document's notifications and records in a real
// sorter's order (RaveloAPI_operations.h, "The feeding road").
#include <algorithm>
#include <chrono>

#include "ravelo_device_state.h"

namespace ravelo {
namespace {

using Clock = std::chrono::steady_clock;
using device::FedDocument;
using device::SorterError;
using device::SorterState;

// The notifications of one document: at most new document, MICR, item output, images, two
// snippet records, pocket and completed.
struct Batch {
  UINT kinds[10];
  DWORD values[10];
  DWORD records[3];
  RecordKind record_kinds[3];
  uint32_t count = 0;
  uint32_t record_count = 0;

  void Add(UINT kind, DWORD value) {
    kinds[count] = kind;
    values[count++] = value;
  }
  void AddRecord(UINT kind, RecordKind rk, DWORD address) {
    records[record_count] = address;
    record_kinds[record_count++] = rk;
    Add(kind, address);
  }
  // Queues the batch; without a window to post to, its records are released again.
  void Queue() {
    if (!count || QueueNotifications(kinds, values, count)) return;
    for (uint32_t i = 0; i < record_count; ++i)
      ReleaseRecord(record_kinds[i],
                    reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(records[i])));
  }
};

DWORD DropsPerDocument(LONG print_enable) {
  if (!(print_enable & RAVELO_PRINT_ON)) return 0;
  if (print_enable & RAVELO_PRINT_DRAFT) return RAVELO_DROPS_PER_DOCUMENT_DRAFT;
  if (print_enable & RAVELO_PRINT_HIGH_QUALITY) return RAVELO_DROPS_PER_DOCUMENT_HIGH_QUALITY;
  return RAVELO_DROPS_PER_DOCUMENT_NORMAL;
}

LONG DocumentType(const std::string& line, bool read, char reject) {
  if (!read) return RAVELO_DOC_UNKNOWN;
  return line.find(reject) == std::string::npos ? RAVELO_DOC_CHECK : RAVELO_DOC_CHECK_REJECTS;
}

// Makes the record of a document's images or of one side's snippets; 0 when it cannot.
DWORD MakeDocRecord(RecordKind kind, LONG doc, SHORT front,
                    const std::vector<device::EncodedImage>& images, bool all_sides,
                    RaveloImageData (&data)[MAX_SNIPPETS]) {
  uint32_t n = 0;
  for (const device::EncodedImage& img : images) {
    if (!all_sides && img.front != (front != 0)) continue;
    if (n == MAX_SNIPPETS) break;
    data[n++] = {img.bytes.data(), static_cast<uint32_t>(img.bytes.size())};
  }
  if (!n) return 0;
  return MakeRecord(kind, doc, front, data, n);
}

void ProcessDocument(Device& d, FedDocument& doc) {
  Batch batch;
  const LONG number = doc.check.doc_number;
  const DWORD value = static_cast<DWORD>(number);
  batch.Add(RAVELO_NOTIFY_NEW_DOCUMENT, value);
  if (doc.exception != SorterError::None) {
    const bool jam = doc.exception == SorterError::Jam;
    d.sorter_error = static_cast<LONG>(doc.exception);
    d.jam_code = jam ? RAVELO_DEVICE_JAM : RAVELO_DEVICE_DOUBLE_FEED;
    d.jammed_document = number;
    d.documents[number] = {doc.length_mm, RAVELO_DOC_NOT_PROCESSED, 0};
    batch.Add(RAVELO_NOTIFY_EXCEPTION, jam ? RAVELO_EXCP_JAM : RAVELO_EXCP_DOUBLE_FEED);
    batch.Queue();
    return;
  }
  const bool read = d.run_setup.read_micr;
  if (read) {
    if (d.run_params.MICRFont == RAVELO_MICR_FONT_CMC7) {
      for (char& c : doc.code_line)
        if (c >= '0' && c <= '9') c = d.run_setup.reject_symbol;
    }
    d.code_lines.push_back(doc.code_line);
    batch.Add(RAVELO_NOTIFY_MICR_AVAILABLE, value);
  }
  batch.Add(RAVELO_NOTIFY_SET_ITEM_OUTPUT, value);

  d.capture_failed = d.feeder->last_error() == SorterError::EncodeFailed;
  if (d.capture_failed) d.sorter_error = RAVELO_SORTER_ENCODE_FAILED;
  RaveloImageData data[MAX_SNIPPETS];
  if (!doc.images.empty()) {
    DWORD record = MakeDocRecord(RecordKind::Images, number, 1, doc.images, true, data);
    if (record) {
      batch.AddRecord(RAVELO_NOTIFY_IMAGES, RecordKind::Images, record);
      // The printed code line shows on the front images, for optical recognition.
      const std::string printed = device::MicrCodeLine(doc.check);
      const auto* rec = reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(record));
      const auto* table =
          reinterpret_cast<const ImageEntry*>(static_cast<uintptr_t>(rec->ImageTable));
      for (size_t i = 0; i < doc.images.size(); ++i)
        if (doc.images[i].front) RememberFrontImage(record, table[i].pImage, table[i].Len, printed);
    } else {
      d.sorter_error = RAVELO_SORTER_ENCODE_FAILED;
    }
  }
  for (SHORT front : {SHORT{1}, SHORT{0}}) {
    DWORD record = MakeDocRecord(RecordKind::Snippets, number, front, doc.snippets, false, data);
    if (record) {
      batch.AddRecord(RAVELO_NOTIFY_SNIPPETS, RecordKind::Snippets, record);
    } else if (std::any_of(doc.snippets.begin(), doc.snippets.end(),
                           [&](const auto& s) { return s.front == (front != 0); })) {
      d.sorter_error = RAVELO_SORTER_ENCODE_FAILED;
    }
  }
  d.documents[number] = {doc.length_mm,
                         DocumentType(doc.code_line, read, d.run_setup.reject_symbol), 1};
  d.drops += DropsPerDocument(d.run_params.PrintEnable);
  batch.Add(RAVELO_NOTIFY_DOC_INSIDE_POCKET, value);
  batch.Add(RAVELO_NOTIFY_DOC_COMPLETED, value);
  batch.Queue();
}

void StandBy() {
  UINT kind = RAVELO_NOTIFY_STAND_BY;
  DWORD value = 1;
  QueueNotifications(&kind, &value, 1);
}

void FeedingRun(std::shared_ptr<Device> dp) {
  Device& d = *dp;
  std::unique_lock lock(d.mutex);
  auto feeding = [&] {
    return !d.stop && d.feeder->state() == SorterState::Feeding && IsDevice(d.id);
  };
  Clock::time_point next_start = Clock::now();
  while (feeding()) {
    const int64_t delay = int64_t{d.settings.delay_ms} + d.sorter_params[RAVELO_PARAM_FEED_DELAY];
    Clock::time_point due = std::max(next_start, Clock::now()) + std::chrono::milliseconds(delay);
    if (due > Clock::now() && d.wake.wait_until(lock, due, [&] { return !feeding(); })) break;
    if (d.dpm > 0) next_start = Clock::now() + std::chrono::milliseconds(60000 / d.dpm);
    std::optional<FedDocument> doc = d.feeder->FeedNext(d.run_setup);
    if (!doc) {  // the feeder is empty: the sorter stopped
      d.sorter_error = static_cast<LONG>(d.feeder->last_error());
      StandBy();
      break;
    }
    ProcessDocument(d, *doc);
    if (doc->exception != SorterError::None) break;
    if (d.feeder->FeederEmpty()) {
      d.feeder->FeedNext(d.run_setup);  // finds the feeder empty: back on line
      StandBy();
      break;
    }
    if (d.one_doc) {
      d.feeder->StopFeeding();
      StandBy();
      break;
    }
  }
  d.running = false;
  d.wake.notify_all();
}

}  // namespace

void StartFeedingThread(const std::shared_ptr<Device>& d) {
  if (d->thread.joinable()) d->thread.join();  // a run that ended by itself
  std::lock_guard lock(d->mutex);
  d->stop = false;
  d->running = true;
  d->thread = std::thread(FeedingRun, d);
}

void StopFeedingThread(Device& d) {
  {
    std::lock_guard lock(d.mutex);
    d.stop = true;
  }
  d.wake.notify_all();
  if (d.thread.joinable()) d.thread.join();
  std::lock_guard lock(d.mutex);
  d.stop = false;
  d.running = false;
}

}  // namespace ravelo
