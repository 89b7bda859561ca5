// Version resources laid out at compile time, the way a resource compiler lays out a
// VERSIONINFO statement: a module lists its fixed file information, its language and code
// page and its texts; the builder writes the VS_VERSIONINFO tree (winver.h) with every
// length, terminator, padding and 32-bit alignment.
//
//   constexpr winplat::VersionText kTexts[] = {{u"FileVersion", u"1.0.0.2"}, ...};
//   constexpr winplat::VersionDefinition kInfo = {
//       winplat::FixedFileInfo({1, 0, 0, 2}, {1, 0, 0, 2}, VFT_DLL), 0x0409, 1200, kTexts};
//   constexpr auto kBlock = winplat::BuildVersionInfo<winplat::VersionInfoSize(kInfo)>(kInfo);
//   extern constinit const winplat::ResourceBytes kMyVersion = {kBlock.bytes,
//                                                               sizeof kBlock.bytes};
//
// The tree: "VS_VERSION_INFO" (the VS_FIXEDFILEINFO) -> "StringFileInfo" -> the string
// table named by language and code page in hexadecimal ("040904B0") -> one String block per
// text (wValueLength in WCHARs, the terminator included); then "VarFileInfo" -> the Var
// "Translation" (one DWORD: language in the low word, code page in the high word).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "winplat/resources.h"
#include "winver.h"

namespace winplat {

struct FourPartVersion {
  uint16_t major, minor, build, revision;
};

// Fixed information for a 32-bit Windows module: no flags set unless given, no date.
constexpr VS_FIXEDFILEINFO FixedFileInfo(FourPartVersion file, FourPartVersion product,
                                         DWORD file_type, DWORD file_flags = 0) {
  return {VS_FFI_SIGNATURE,
          VS_FFI_STRUCVERSION,
          DWORD(file.major) << 16 | file.minor,
          DWORD(file.build) << 16 | file.revision,
          DWORD(product.major) << 16 | product.minor,
          DWORD(product.build) << 16 | product.revision,
          VS_FFI_FILEFLAGSMASK,
          file_flags,
          VOS__WINDOWS32,
          file_type,
          VFT2_UNKNOWN,
          0,
          0};
}

struct VersionText {
  std::u16string_view key;
  std::u16string_view value;
};

struct VersionDefinition {
  VS_FIXEDFILEINFO fixed;
  uint16_t language;   // e.g. 0x0409, US English
  uint16_t code_page;  // e.g. 1200, UTF-16
  std::span<const VersionText> texts;
};

template <size_t N>
struct alignas(4) VersionBlock {
  unsigned char bytes[N];
};

namespace version_layout {

// Appends little-endian words; writes only when it has an output (the sizing pass has none).
class Writer {
 public:
  constexpr Writer(unsigned char* out, size_t capacity) : out_(out), capacity_(capacity) {}
  constexpr size_t At() const { return at_; }
  constexpr void WordAt(size_t at, uint16_t v) {
    ByteAt(at, static_cast<uint8_t>(v & 0xFF));
    ByteAt(at + 1, static_cast<uint8_t>(v >> 8));
  }
  constexpr void Word(uint16_t v) {
    WordAt(at_, v);
    at_ += 2;
  }
  constexpr void Dword(uint32_t v) {
    Word(static_cast<uint16_t>(v & 0xFFFF));
    Word(static_cast<uint16_t>(v >> 16));
  }
  constexpr void Text(std::u16string_view s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
  constexpr void Align() {
    while (at_ % 4 != 0) ByteAt(at_++, 0);
  }

 private:
  constexpr void ByteAt(size_t at, uint8_t v) {
    if (out_ != nullptr) {
      if (at >= capacity_) throw "version block larger than its buffer";
      out_[at] = v;
    }
  }
  unsigned char* out_;
  size_t capacity_;
  size_t at_ = 0;
};

// Starts a block at the next 32-bit boundary: header, key, padding. Returns its offset.
constexpr size_t Open(Writer& w, std::u16string_view key, size_t value_length, uint16_t type) {
  if (key.empty()) throw "a version block needs a key";
  if (value_length > 0xFFFF) throw "version value longer than 65535";
  w.Align();
  size_t start = w.At();
  w.Word(0);  // wLength, set by Close
  w.Word(static_cast<uint16_t>(value_length));
  w.Word(type);
  w.Text(key);
  w.Align();
  return start;
}

// Ends the block that starts at start: its length runs to here, without trailing padding.
constexpr void Close(Writer& w, size_t start) {
  size_t length = w.At() - start;
  if (length > 0xFFFF) throw "version block longer than 65535 bytes";
  w.WordAt(start, static_cast<uint16_t>(length));
}

constexpr size_t Layout(const VersionDefinition& definition, Writer& w) {
  constexpr uint16_t kBinary = 0, kText = 1;
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  const uint32_t translation = uint32_t(definition.code_page) << 16 | definition.language;
  // The table's key: language then code page, four hexadecimal digits each.
  const uint32_t key = uint32_t(definition.language) << 16 | definition.code_page;
  char16_t table_key[8] = {};
  for (int i = 0; i < 8; ++i) table_key[i] = kHex[(key >> (28 - 4 * i)) & 0xF];

  size_t root = Open(w, u"VS_VERSION_INFO", sizeof(VS_FIXEDFILEINFO), kBinary);
  const VS_FIXEDFILEINFO& f = definition.fixed;
  for (DWORD v : {f.dwSignature, f.dwStrucVersion, f.dwFileVersionMS, f.dwFileVersionLS,
                  f.dwProductVersionMS, f.dwProductVersionLS, f.dwFileFlagsMask, f.dwFileFlags,
                  f.dwFileOS, f.dwFileType, f.dwFileSubtype, f.dwFileDateMS, f.dwFileDateLS})
    w.Dword(v);

  size_t string_info = Open(w, u"StringFileInfo", 0, kText);
  size_t table = Open(w, std::u16string_view(table_key, 8), 0, kText);
  for (const VersionText& t : definition.texts) {
    size_t text = Open(w, t.key, t.value.size() + 1, kText);
    w.Text(t.value);
    Close(w, text);
  }
  Close(w, table);
  Close(w, string_info);

  size_t var_info = Open(w, u"VarFileInfo", 0, kText);
  size_t var = Open(w, u"Translation", sizeof(uint32_t), kBinary);
  w.Dword(translation);
  Close(w, var);
  Close(w, var_info);
  Close(w, root);
  return w.At();
}

}  // namespace version_layout

// The size in bytes of the resource that BuildVersionInfo lays out for definition.
constexpr size_t VersionInfoSize(const VersionDefinition& definition) {
  version_layout::Writer sizing(nullptr, 0);
  return version_layout::Layout(definition, sizing);
}

template <size_t N>
constexpr VersionBlock<N> BuildVersionInfo(const VersionDefinition& definition) {
  VersionBlock<N> block{};
  version_layout::Writer w(block.bytes, N);
  if (version_layout::Layout(definition, w) != N) throw "size differs from VersionInfoSize";
  return block;
}

}  // namespace winplat
