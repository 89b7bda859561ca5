// Code lines: the magnetic read of each document, handed out once in the order read, and
// the optical read of the line printed on a front image the device produced.
#include <cstring>
#include <map>
#include <mutex>

#include "ravelo_device_state.h"
#include "winplat/address32.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

// A front image the device produced: the region of its record, its bytes' length and hash
// (so that another image later placed at the same address is not taken for it) and the
// code line printed on it.
struct FrontImage {
  DWORD record;
  uint32_t length;
  uint64_t hash;
  std::string line;
};

uint64_t Hash(const BYTE* p, uint32_t n) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint32_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Whether the bytes at data still lie in the committed region that begins at record.
bool InLiveRegion(DWORD record, DWORD data, uint32_t length) {
  MEMORY_BASIC_INFORMATION mbi;
  if (!VirtualQuery(winplat::FromAddress32<void>(data), &mbi, sizeof(mbi))) return false;
  if (mbi.State != MEM_COMMIT || winplat::ToAddress32(mbi.AllocationBase) != record) return false;
  uint64_t end = winplat::ToAddress32(mbi.BaseAddress) + static_cast<uint64_t>(mbi.RegionSize);
  return static_cast<uint64_t>(data) + length <= end;
}

class FrontImages {
 public:
  void Remember(DWORD record, DWORD data, uint32_t length, const std::string& line) {
    std::lock_guard lock(mutex_);
    const BYTE* bytes = winplat::FromAddress32<const BYTE>(data);
    images_[data] = {record, length, Hash(bytes, length), line};
    if (images_.size() >= prune_at_) Prune();
  }

  std::optional<std::string> Find(const void* data) {
    if (!winplat::IsAddress32(data)) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = images_.find(winplat::ToAddress32(data));
    if (it == images_.end()) return std::nullopt;
    const FrontImage& f = it->second;
    if (!InLiveRegion(f.record, it->first, f.length) ||
        Hash(static_cast<const BYTE*>(data), f.length) != f.hash) {
      images_.erase(it);
      return std::nullopt;
    }
    return f.line;
  }

 private:
  // Forgets the images whose records were released; runs when the table has doubled, so
  // its cost is spread over the images remembered.
  void Prune() {
    for (auto it = images_.begin(); it != images_.end();) {
      if (InLiveRegion(it->second.record, it->first, it->second.length))
        ++it;
      else
        it = images_.erase(it);
    }
    prune_at_ = std::max<size_t>(64, images_.size() * 2);
  }

  std::mutex mutex_;
  std::map<DWORD, FrontImage> images_;
  size_t prune_at_ = 64;
};

FrontImages& TheFrontImages() {
  static FrontImages images;
  return images;
}

}  // namespace

void RememberFrontImage(DWORD record, DWORD data, uint32_t length, const std::string& line) {
  TheFrontImages().Remember(record, data, length, line);
}

std::optional<std::string> FrontImageCodeLine(const void* data) {
  return TheFrontImages().Find(data);
}

}  // namespace ravelo

using ravelo::ApiResult;
using ravelo::Device;
using ravelo::Lock;

RAVELOAPI BOOL WINAPI GetMicrCodeline(LONG IdDev, CHAR* Buffer, LONG Len) {
  return ravelo::DeviceCall("GetMicrCodeline",
                            {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(Buffer),
                             static_cast<uint32_t>(Len)},
                            IdDev, [=](Device& d, Lock&) -> ApiResult {
                              if (!Buffer) return RAVELO_API_NULL_ARGUMENT;
                              const std::string& next =
                                  d.code_lines.empty() ? d.last_code_line : d.code_lines.front();
                              if (d.code_lines.empty() && !d.has_code_line)
                                return RAVELO_API_NOT_AVAILABLE;
                              if (!ravelo::CopyText(next, Buffer, Len))
                                return RAVELO_API_BUFFER_TOO_SMALL;
                              if (!d.code_lines.empty()) {
                                d.last_code_line = std::move(d.code_lines.front());
                                d.code_lines.pop_front();
                                d.has_code_line = true;
                              }
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL WINAPI GetOCRCodeline(LONG IdDev, const void* pImage, CHAR* Buffer, LONG Len,
                                     LONG Font, LONG Threshold) {
  return ravelo::DeviceCall("GetOCRCodeline",
                            {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pImage),
                             reinterpret_cast<uintptr_t>(Buffer), static_cast<uint32_t>(Len),
                             static_cast<uint32_t>(Font), static_cast<uint32_t>(Threshold)},
                            IdDev, [=](Device&, Lock&) -> ApiResult {
                              if (!Buffer || !pImage) return RAVELO_API_NULL_ARGUMENT;
                              if (Font != RAVELO_OCR_FONT_E13B || Threshold < 0 || Threshold > 255)
                                return RAVELO_API_INVALID_PARAMETER;
                              std::optional<std::string> line = ravelo::FrontImageCodeLine(pImage);
                              if (!line) return RAVELO_API_NOT_AVAILABLE;
                              if (!ravelo::CopyText(*line, Buffer, Len))
                                return RAVELO_API_BUFFER_TOO_SMALL;
                              return RAVELO_API_OK;
                            });
}
