// Group 4 TIFF through libtiff, written into memory with a client I/O over a byte vector.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "ravelo_device/image_codecs.h"

namespace ravelo::device {
namespace {

struct MemoryFile {
  Bytes data;
  toff_t pos = 0;
};

tsize_t ReadProc(thandle_t h, tdata_t buf, tsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  if (f->pos >= f->data.size()) return 0;
  tsize_t n = std::min<tsize_t>(size, static_cast<tsize_t>(f->data.size() - f->pos));
  std::memcpy(buf, f->data.data() + f->pos, static_cast<size_t>(n));
  f->pos += static_cast<toff_t>(n);
  return n;
}

tsize_t WriteProc(thandle_t h, tdata_t buf, tsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  size_t end = static_cast<size_t>(f->pos) + static_cast<size_t>(size);
  if (end > f->data.size()) f->data.resize(end);
  std::memcpy(f->data.data() + f->pos, buf, static_cast<size_t>(size));
  f->pos = end;
  return size;
}

toff_t SeekProc(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->data.size();
  f->pos = base + off;
  return f->pos;
}

int CloseProc(thandle_t) {
  return 0;
}
toff_t SizeProc(thandle_t h) {
  return static_cast<MemoryFile*>(h)->data.size();
}
int MapProc(thandle_t, tdata_t*, toff_t*) {
  return 0;
}
void UnmapProc(thandle_t, tdata_t, toff_t) {}

}  // namespace

std::optional<Bytes> EncodeTiffG4(const Raster& r, uint8_t threshold) {
  if (r.empty()) return std::nullopt;
  MemoryFile file;
  TIFF* tif = TIFFClientOpen("memory", "w", &file, ReadProc, WriteProc, SeekProc, CloseProc,
                             SizeProc, MapProc, UnmapProc);
  if (!tif) return std::nullopt;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(r.width)) &&
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(r.height)) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1) &&
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1) &&
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
            TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(r.height)) &&
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(r.dpi)) &&
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(r.dpi)) &&
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  std::vector<uint8_t> row((static_cast<size_t>(r.width) + 7) / 8);
  for (int y = 0; ok && y < r.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    const uint8_t* src = r.pixels.data() + static_cast<size_t>(y) * r.width;
    for (int x = 0; x < r.width; ++x)
      if (src[x] < threshold) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));  // black = 1
    ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) == 1;
  }
  ok = ok && TIFFWriteDirectory(tif);
  TIFFClose(tif);
  if (!ok) return std::nullopt;
  return std::move(file.data);
}

}  // namespace ravelo::device
