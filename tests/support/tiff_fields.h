// The fields of a TIFF's current directory that the image tests check: size, bits per sample
// and compression (each zero when the file does not carry it).
#pragma once
#include <tiffio.h>

#include <cstdint>

struct TiffFields {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bits = 0;
  uint16_t compression = 0;
};

inline TiffFields ReadTiffFields(TIFF* t) {
  TiffFields f;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &f.width);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &f.height);
  TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &f.bits);
  TIFFGetField(t, TIFFTAG_COMPRESSION, &f.compression);
  return f;
}
