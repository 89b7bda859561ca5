// Decodes the image files the device produced with the real image libraries.
#pragma once
#include <cstddef>
#include <cstdio>
#include <vector>

// basetsd.h (through windows.h) defines INT32, which libjpeg would define again.
#include "basetsd.h"
#ifndef _BASETSD_H_
#define _BASETSD_H_
#endif
#include <jpeglib.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tiff_fields.h"

struct DecodedSize {
  int width = 0, height = 0, bits = 0;
  bool ok = false;
};

inline uint32_t Le32At(const uint8_t* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

inline DecodedSize DecodeBmp(const uint8_t* b, uint32_t len) {
  DecodedSize d;
  if (len < 54 || b[0] != 'B' || b[1] != 'M' || Le32At(b + 2) != len) return d;
  d.width = static_cast<int>(Le32At(b + 18));
  d.height = static_cast<int>(Le32At(b + 22));
  d.bits = b[28];
  const uint64_t stride = ((static_cast<uint64_t>(d.width) * d.bits + 31) / 32) * 4;
  d.ok = Le32At(b + 10) + stride * static_cast<uint64_t>(d.height) == len;
  return d;
}

inline DecodedSize DecodeTiff(const uint8_t* b, uint32_t len, const char* name) {
  DecodedSize d;
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b), len);
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t) return d;
  const TiffFields f = ReadTiffFields(t);
  std::vector<uint8_t> strip(TIFFStripSize(t));
  bool read = TIFFReadEncodedStrip(t, 0, strip.data(), static_cast<tmsize_t>(strip.size())) > 0;
  TIFFClose(t);
  d.width = static_cast<int>(f.width);
  d.height = static_cast<int>(f.height);
  d.bits = f.bits;
  d.ok = read && f.compression == COMPRESSION_CCITTFAX4;
  return d;
}

inline DecodedSize DecodeJpeg(const uint8_t* b, uint32_t len) {
  DecodedSize d;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, b, len);
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
    jpeg_start_decompress(&cinfo);
    std::vector<uint8_t> row(cinfo.output_width * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW r = row.data();
      jpeg_read_scanlines(&cinfo, &r, 1);
    }
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.bits = 8 * cinfo.output_components;
    d.ok = jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  return d;
}
