// The printer's print job and the virtual endorsement areas: SendPrinterData, the area
// properties and texts, the bitmaps they take, and their test interface.
#include "printing_jobs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "ravelo_device_state.h"
#include "ravelo_test_printing.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;

uint32_t Le32(const BYTE* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
uint16_t Le16(const BYTE* b) {
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

// The size of the packed bitmap whose header is at `dib` (at least kInfoHeaderSize bytes),
// or nothing when it is not one the printer takes.
std::optional<size_t> PackedDibSize(const BYTE* dib) {
  const uint32_t header = Le32(dib);
  const int32_t width = static_cast<int32_t>(Le32(dib + 4));
  const int32_t height = static_cast<int32_t>(Le32(dib + 8));
  const uint16_t planes = Le16(dib + 12);
  const uint16_t bits = Le16(dib + 14);
  const uint32_t compression = Le32(dib + 16);
  const uint32_t used = Le32(dib + 32);
  if (header < kInfoHeaderSize || header > 4096 || planes != 1 || compression != kBiRgb)
    return std::nullopt;
  if (width < 1 || width > RAVELO_PRINT_IMAGE_MAX_SIDE || height == 0 ||
      height < -RAVELO_PRINT_IMAGE_MAX_SIDE || height > RAVELO_PRINT_IMAGE_MAX_SIDE)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const uint64_t max_colours = bits <= 8 ? (1u << bits) : 256;
  const uint64_t colours = used ? used : (bits <= 8 ? max_colours : 0);
  if (colours > max_colours) return std::nullopt;
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  return static_cast<size_t>(header + colours * 4 + stride * rows);
}

// A bitmap and where it came from.
struct Image {
  LONG source = RAVELO_IMAGE_SOURCE_PATH;
  std::string path;
  std::vector<BYTE> dib;
};

// Reads a BMP file's packed bitmap: RAVELO_API_OK, or why it cannot be taken.
ApiResult ReadBmpFile(const char* path, std::vector<BYTE>& dib) {
  if (std::strlen(path) > RAVELO_PRINT_PATH_MAX) return RAVELO_API_INVALID_PARAMETER;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  if (!file) return RAVELO_API_NOT_AVAILABLE;
  BYTE head[kFileHeaderSize + kInfoHeaderSize];
  if (std::fread(head, 1, sizeof(head), file.get()) != sizeof(head) || head[0] != 'B' ||
      head[1] != 'M')
    return RAVELO_API_INVALID_PARAMETER;
  std::optional<size_t> size = PackedDibSize(head + kFileHeaderSize);
  if (!size) return RAVELO_API_INVALID_PARAMETER;
  dib.assign(head + kFileHeaderSize, head + sizeof(head));
  dib.resize(*size);
  const size_t rest = *size - kInfoHeaderSize;
  if (std::fread(dib.data() + kInfoHeaderSize, 1, rest, file.get()) != rest)
    return RAVELO_API_INVALID_PARAMETER;
  return RAVELO_API_OK;
}

// Takes the image argument of a print or endorsement call.
ApiResult TakeImage(const void* image, LONG source, Image& out) {
  out.source = source;
  if (!image) return RAVELO_API_OK;
  if (source == RAVELO_IMAGE_SOURCE_PATH) {
    out.path = static_cast<const char*>(image);
    return ReadBmpFile(out.path.c_str(), out.dib);
  }
  if (source != RAVELO_IMAGE_SOURCE_MEMORY) return RAVELO_API_INVALID_PARAMETER;
  const BYTE* dib = static_cast<const BYTE*>(image);
  std::optional<size_t> size = PackedDibSize(dib);
  if (!size) return RAVELO_API_INVALID_PARAMETER;
  out.dib.assign(dib, dib + *size);
  return RAVELO_API_OK;
}

ApiResult TakeText(LPCSTR text, std::string& out) {
  const size_t n = text ? strnlen(text, RAVELO_PRINT_TEXT_MAX + 1) : 0;
  if (n > RAVELO_PRINT_TEXT_MAX) return RAVELO_API_INVALID_PARAMETER;
  out.assign(text ? text : "", n);
  return RAVELO_API_OK;
}

struct PrintJob {
  int32_t jobs = 0;
  LONG head = 0, text_offset = 0, image_offset = 0;
  LOGFONTA font{};
  std::string text;
  Image image;
};

struct Area {
  LONG enabled = 0;
  RECT rect{};
  std::string text;
  Image image;
};

struct Printer {
  PrintJob job;
  std::array<Area, RAVELO_VE_AREAS> areas;
};

// Every device's printer, by identifier; a device's entry goes once it is no longer one.
struct Printers {
  std::mutex mutex;
  std::map<LONG, Printer> by_device;

  // The device's printer (made on first use); call with the mutex held.
  Printer& Of(LONG id) {
    for (auto it = by_device.begin(); it != by_device.end();)
      it = (it->first != id && !IsDevice(it->first)) ? by_device.erase(it) : std::next(it);
    return by_device[id];
  }
  const Printer* Find(LONG id) {
    auto it = by_device.find(id);
    return it == by_device.end() || !IsDevice(id) ? nullptr : &it->second;
  }
};

Printers& ThePrinters() {
  static Printers printers;
  return printers;
}

void AppendLines(const Printer& p, const _DeviceParameters& params,
                 std::vector<std::string>& lines) {
  if ((params.PrintEnable & RAVELO_PRINT_ON) && !p.job.text.empty()) lines.push_back(p.job.text);
  for (const Area& a : p.areas)
    if (a.enabled && !a.text.empty()) lines.push_back(a.text);
}

// A document fed from now on shows the new lines: while the device feeds, its rear lines
// are made again from the franking stamp and the printer. Call with the device's state lock
// and the printers' mutex held.
void Refeed(Device& d, const Printer& p) {
  if (d.feeder->state() != device::SorterState::Feeding) return;
  std::vector<std::string>& lines = d.run_setup.endorsement;
  lines.clear();
  if (d.franking) lines.push_back("FRANKED");
  AppendLines(p, d.run_params, lines);
}

std::optional<size_t> AreaIndex(LONG area) {
  if (area < 1 || area > RAVELO_VE_AREAS) return std::nullopt;
  return static_cast<size_t>(area - 1);
}

// The frame of the two property functions, whose results are RAVELO_VE_*: logs the call,
// answers a scripted result, finds the device and runs body(Device&, Area&) with the locks
// held.
template <typename Body>
LONG AreaCall(const char* function, LONG id, LONG area, LONG prop, const void* data, Body&& body) {
  LogCall(function, {static_cast<uint32_t>(id), static_cast<uint32_t>(area),
                     static_cast<uint32_t>(prop), reinterpret_cast<uintptr_t>(data)});
  if (auto scripted = ScriptedCall(function)) {
    SetApiError(*scripted == RAVELO_VE_OK ? RAVELO_API_OK : RAVELO_API_SCRIPTED);
    return *scripted;
  }
  std::shared_ptr<Device> d = FindDevice(id);
  if (!d) {
    SetApiError(RAVELO_API_UNKNOWN_DEVICE);
    return 0;
  }
  std::optional<size_t> index = AreaIndex(area);
  if (!index || prop < 1 || prop > RAVELO_VE_PROP_LAST) {
    SetApiError(RAVELO_API_NOT_AVAILABLE);
    return RAVELO_VE_UNKNOWN;
  }
  if (!data) {
    SetApiError(RAVELO_API_NULL_ARGUMENT);
    return 0;
  }
  std::lock_guard call(d->api);
  std::lock_guard state(d->mutex);
  Printers& printers = ThePrinters();
  std::lock_guard lock(printers.mutex);
  Printer& p = printers.Of(id);
  ApiResult r = body(*d, p, p.areas[*index]);
  SetApiError(r);
  return r == RAVELO_API_OK ? RAVELO_VE_OK : 0;
}

void CopyOut(const std::string& s, char* out, size_t capacity) {
  const size_t n = std::min(s.size(), capacity - 1);
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
}

}  // namespace

void AddPrintedLines(LONG id, const _DeviceParameters& params, std::vector<std::string>& lines) {
  Printers& printers = ThePrinters();
  std::lock_guard lock(printers.mutex);
  if (const Printer* p = printers.Find(id)) AppendLines(*p, params, lines);
}

}  // namespace ravelo

using ravelo::ApiResult;
using ravelo::Device;

RAVELOAPI BOOL WINAPI SendPrinterData(LONG IdDev, LONG Head, LOGFONTA Font, LPCSTR Text,
                                      LONG TextOffset, const void* Image, LONG ImgOffset,
                                      LONG ImgSrcType) {
  return ravelo::DeviceCall(
      "SendPrinterData",
      {static_cast<uint32_t>(IdDev), static_cast<uint32_t>(Head), static_cast<uint32_t>(TextOffset),
       reinterpret_cast<uintptr_t>(Image), static_cast<uint32_t>(ImgOffset),
       static_cast<uint32_t>(ImgSrcType)},
      IdDev, [&](Device& d, ravelo::Lock&) -> ApiResult {
        ravelo::PrintJob job;
        if (ApiResult r = ravelo::TakeText(Text, job.text); r != RAVELO_API_OK) return r;
        if (ApiResult r = ravelo::TakeImage(Image, ImgSrcType, job.image); r != RAVELO_API_OK)
          return r;
        job.head = Head;
        job.text_offset = TextOffset;
        job.image_offset = ImgOffset;
        job.font = Font;
        ravelo::Printers& printers = ravelo::ThePrinters();
        std::lock_guard lock(printers.mutex);
        ravelo::Printer& p = printers.Of(IdDev);
        job.jobs = p.job.jobs + 1;
        p.job = std::move(job);
        ravelo::Refeed(d, p);
        return RAVELO_API_OK;
      });
}

RAVELOAPI LONG WINAPI SetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                        const void* pData) {
  return ravelo::AreaCall("SetVirtualEndorsementAreaProperty", DeviceID, areaID, propID, pData,
                          [&](Device& d, ravelo::Printer& p, ravelo::Area& a) -> ApiResult {
                            const BYTE* data = static_cast<const BYTE*>(pData);
                            if (propID == RAVELO_VE_PROP_ENABLE) {
                              a.enabled = static_cast<LONG>(ravelo::Le32(data)) != 0;
                            } else {
                              RECT r;
                              std::memcpy(&r, data, sizeof(r));
                              if (r.right < r.left || r.bottom < r.top)
                                return RAVELO_API_INVALID_PARAMETER;
                              a.rect = r;
                            }
                            ravelo::Refeed(d, p);
                            return RAVELO_API_OK;
                          });
}

RAVELOAPI LONG WINAPI GetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                        void* pData) {
  return ravelo::AreaCall("GetVirtualEndorsementAreaProperty", DeviceID, areaID, propID, pData,
                          [&](Device&, ravelo::Printer&, ravelo::Area& a) -> ApiResult {
                            if (propID == RAVELO_VE_PROP_ENABLE)
                              std::memcpy(pData, &a.enabled, sizeof(a.enabled));
                            else
                              std::memcpy(pData, &a.rect, sizeof(a.rect));
                            return RAVELO_API_OK;
                          });
}

RAVELOAPI BOOL WINAPI SetVirtualEndorsement(LONG DeviceID, LONG areaID, LPCSTR sText,
                                            const void* pBmp, LONG BmpSrcType) {
  return ravelo::DeviceCall("SetVirtualEndorsement",
                            {static_cast<uint32_t>(DeviceID), static_cast<uint32_t>(areaID),
                             reinterpret_cast<uintptr_t>(sText), reinterpret_cast<uintptr_t>(pBmp),
                             static_cast<uint32_t>(BmpSrcType)},
                            DeviceID, [&](Device& d, ravelo::Lock&) -> ApiResult {
                              std::optional<size_t> index = ravelo::AreaIndex(areaID);
                              if (!index) return RAVELO_API_INVALID_PARAMETER;
                              std::string text;
                              ravelo::Image image;
                              if (ApiResult r = ravelo::TakeText(sText, text); r != RAVELO_API_OK)
                                return r;
                              if (ApiResult r = ravelo::TakeImage(pBmp, BmpSrcType, image);
                                  r != RAVELO_API_OK)
                                return r;
                              ravelo::Printers& printers = ravelo::ThePrinters();
                              std::lock_guard lock(printers.mutex);
                              ravelo::Printer& p = printers.Of(DeviceID);
                              p.areas[*index].text = std::move(text);
                              p.areas[*index].image = std::move(image);
                              ravelo::Refeed(d, p);
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL RaveloTest_GetPrintJob(LONG IdDev, RaveloPrintJob* job) {
  ravelo::Printers& printers = ravelo::ThePrinters();
  std::lock_guard lock(printers.mutex);
  const ravelo::Printer* p = printers.Find(IdDev);
  if (!job || !p || p->job.jobs == 0) return FALSE;
  const ravelo::PrintJob& j = p->job;
  *job = RaveloPrintJob{};
  job->jobs = j.jobs;
  job->head = j.head;
  job->text_offset = j.text_offset;
  job->image_offset = j.image_offset;
  job->image_source = j.image.source;
  job->font = j.font;
  ravelo::CopyOut(j.text, job->text, sizeof(job->text));
  ravelo::CopyOut(j.image.path, job->image_path, sizeof(job->image_path));
  job->image_length = static_cast<uint32_t>(j.image.dib.size());
  return TRUE;
}

RAVELOAPI BOOL RaveloTest_GetEndorsementArea(LONG IdDev, LONG areaID, RaveloEndorsementArea* area) {
  ravelo::Printers& printers = ravelo::ThePrinters();
  std::lock_guard lock(printers.mutex);
  std::optional<size_t> index = ravelo::AreaIndex(areaID);
  if (!area || !index || !ravelo::IsDevice(IdDev)) return FALSE;
  const ravelo::Printer* p = printers.Find(IdDev);
  const ravelo::Area a = p ? p->areas[*index] : ravelo::Area{};
  *area = RaveloEndorsementArea{};
  area->enabled = a.enabled;
  area->rect[0] = a.rect.left;
  area->rect[1] = a.rect.top;
  area->rect[2] = a.rect.right;
  area->rect[3] = a.rect.bottom;
  area->image_source = a.image.source;
  ravelo::CopyOut(a.text, area->text, sizeof(area->text));
  ravelo::CopyOut(a.image.path, area->image_path, sizeof(area->image_path));
  area->image_length = static_cast<uint32_t>(a.image.dib.size());
  return TRUE;
}

RAVELOAPI uint32_t RaveloTest_GetPrintedImage(LONG IdDev, LONG areaID, void* buffer, uint32_t len) {
  ravelo::Printers& printers = ravelo::ThePrinters();
  std::lock_guard lock(printers.mutex);
  const ravelo::Printer* p = printers.Find(IdDev);
  if (!p || areaID < 0 || areaID > RAVELO_VE_AREAS) return 0;
  const std::vector<BYTE>& dib = areaID == 0 ? p->job.image.dib : p->areas[areaID - 1].image.dib;
  if (buffer && !dib.empty()) std::memcpy(buffer, dib.data(), std::min<size_t>(len, dib.size()));
  return static_cast<uint32_t>(dib.size());
}
