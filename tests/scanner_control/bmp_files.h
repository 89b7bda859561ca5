// BMP files for the printing tests: a small 1-bit image in memory, its packed bitmap, and
// the file written to the temporary folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "windows.h"

namespace brellix_test {

using Bytes = std::vector<BYTE>;

inline void PutLe32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// A 1-bit BMP file 32 pixels wide with a two-colour table: 62 + 4 * rows bytes, the pixel
// bytes varied by `seed`.
inline Bytes BmpFile(int32_t rows, BYTE seed = 3) {
  Bytes b(62 + 4 * static_cast<size_t>(rows), 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(b, 2, static_cast<uint32_t>(b.size()));
  PutLe32(b, 10, 62);
  PutLe32(b, 14, 40);
  PutLe32(b, 18, 32);
  PutLe32(b, 22, static_cast<uint32_t>(rows));
  b[26] = 1;  // planes
  b[28] = 1;  // bits
  PutLe32(b, 58, 0xFFFFFF);
  for (size_t i = 62; i < b.size(); ++i) b[i] = static_cast<BYTE>(i * 7 + seed);
  return b;
}

// The packed bitmap of a BMP file: its bytes after the file header.
inline Bytes DibOf(const Bytes& file) {
  return Bytes(file.begin() + 14, file.end());
}

// Writes the bytes to `name` in the temporary folder; returns the path.
inline std::string WriteFile(const std::string& name, const Bytes& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace brellix_test
