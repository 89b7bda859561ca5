// Document records of image and snippet notifications: each is one region below 4 GiB that
// holds the record, its image table and the images' bytes, released as a whole.
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include "ravelo_internal.h"
#include "ravelo_test.h"
#include "winplat/address32.h"

namespace ravelo {
namespace {

struct Records {
  std::mutex mutex;
  std::unordered_map<const _ImagesStruct*, RecordKind> live;
};

Records& TheRecords() {
  static Records records;
  return records;
}

constexpr size_t Align8(size_t n) {
  return (n + 7) & ~size_t{7};
}

}  // namespace

DWORD MakeRecord(RecordKind kind, LONG docNumber, SHORT isFront, const RaveloImageData* images,
                 uint32_t count) {
  if (count && !images) return 0;
  size_t size = Align8(sizeof(_ImagesStruct)) + Align8(sizeof(ImageEntry) * count);
  for (uint32_t i = 0; i < count; ++i) size += Align8(images[i].length);
  if (size > 0x7fffffff) return 0;
  auto* base =
      static_cast<BYTE*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!base) return 0;
  auto* record = reinterpret_cast<_ImagesStruct*>(base);
  auto* table = reinterpret_cast<ImageEntry*>(base + Align8(sizeof(_ImagesStruct)));
  BYTE* data = reinterpret_cast<BYTE*>(table) + Align8(sizeof(ImageEntry) * count);
  record->DocNumber = docNumber;
  record->ImageTable = winplat::ToAddress32(table);
  record->isFront = isFront;
  record->Reserved = 0;
  record->ImageCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    if (images[i].length) std::memcpy(data, images[i].bytes, images[i].length);
    table[i].pImage = winplat::ToAddress32(data);
    table[i].Len = images[i].length;
    data += Align8(images[i].length);
  }
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  try {
    r.live.emplace(record, kind);
  } catch (const std::bad_alloc&) {  // not known, so never released: give it back now
    VirtualFree(base, 0, MEM_RELEASE);
    return 0;
  }
  return winplat::ToAddress32(record);
}

bool ReleaseRecord(RecordKind kind, const _ImagesStruct* record) {
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  auto it = r.live.find(record);
  if (it == r.live.end() || it->second != kind) return false;
  r.live.erase(it);
  VirtualFree(const_cast<_ImagesStruct*>(record), 0, MEM_RELEASE);
  return true;
}

void ReleaseAllRecords() {
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  for (auto& [record, kind] : r.live)
    VirtualFree(const_cast<_ImagesStruct*>(record), 0, MEM_RELEASE);
  r.live.clear();
}

}  // namespace ravelo

namespace {

BOOL Release(const char* function, ravelo::RecordKind kind, _ImagesStruct* record) {
  ravelo::LogCall(function, {reinterpret_cast<uintptr_t>(record)});
  bool released = ravelo::ReleaseRecord(kind, record);
  if (auto scripted = ravelo::ScriptedResult(function)) return *scripted;
  return released ? TRUE : FALSE;
}

}  // namespace

RAVELOAPI BOOL WINAPI FreeImagesBuffer(_ImagesStruct* pImages) {
  return Release("FreeImagesBuffer", ravelo::RecordKind::Images, pImages);
}

RAVELOAPI BOOL WINAPI FreeSnippetBuffer(_ImagesStruct* pSnippets) {
  return Release("FreeSnippetBuffer", ravelo::RecordKind::Snippets, pSnippets);
}

RAVELOAPI DWORD RaveloTest_MakeRecord(BOOL snippet, LONG docNumber, SHORT isFront,
                                      const RaveloImageData* images, uint32_t count) {
  return ravelo::MakeRecord(snippet ? ravelo::RecordKind::Snippets : ravelo::RecordKind::Images,
                            docNumber, isFront, images, count);
}

RAVELOAPI uint32_t RaveloTest_LiveRecords() {
  ravelo::Records& r = ravelo::TheRecords();
  std::lock_guard lock(r.mutex);
  return static_cast<uint32_t>(r.live.size());
}
