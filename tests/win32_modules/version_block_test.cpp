// The compile-time layout of version resources, checked byte by byte against layouts worked
// out by hand from the documented block format: header words, keys, padding to 32 bits,
// lengths that stop before the next block's padding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winplat/version_block.h"

namespace {

struct Expected {
  size_t at;
  uint16_t length, value_length, type;
  std::u16string_view key;
};

uint16_t Word(const unsigned char* b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

uint32_t Dword(const unsigned char* b, size_t at) {
  return Word(b, at) | uint32_t{Word(b, at + 2)} << 16;
}

void ExpectBlocks(const unsigned char* b, std::initializer_list<Expected> blocks) {
  for (const Expected& e : blocks) {
    SCOPED_TRACE(std::string(e.key.begin(), e.key.end()));
    EXPECT_EQ(Word(b, e.at), e.length);
    EXPECT_EQ(Word(b, e.at + 2), e.value_length);
    EXPECT_EQ(Word(b, e.at + 4), e.type);
    std::u16string key;
    for (size_t i = e.at + 6; Word(b, i) != 0; i += 2) key.push_back(Word(b, i));
    EXPECT_EQ(key, e.key);
  }
}

constexpr winplat::VersionText kOneText[] = {{u"A", u"b"}};
constexpr winplat::VersionDefinition kOneTextDefinition = {
    winplat::FixedFileInfo({1, 2, 3, 4}, {5, 6, 7, 8}, VFT_DLL), 0x0409, 1200, kOneText};
constexpr auto kOneTextBlock =
    winplat::BuildVersionInfo<winplat::VersionInfoSize(kOneTextDefinition)>(kOneTextDefinition);

// A two-character key and an empty value: the String block ends off a 32-bit boundary.
constexpr winplat::VersionText kEmptyText[] = {{u"AB", u""}};
constexpr winplat::VersionDefinition kEmptyTextDefinition = {
    winplat::FixedFileInfo({1, 0, 0, 0}, {1, 0, 0, 0}, VFT_APP), 0x0407, 1252, kEmptyText};
constexpr auto kEmptyTextBlock =
    winplat::BuildVersionInfo<winplat::VersionInfoSize(kEmptyTextDefinition)>(kEmptyTextDefinition);

TEST(VersionBlock, LaysOutTheTreeWithItsPaddingAndLengths) {
  const unsigned char* b = kOneTextBlock.bytes;
  ASSERT_EQ(sizeof kOneTextBlock.bytes, 236u);
  ExpectBlocks(b, {{0, 236, 52, 0, u"VS_VERSION_INFO"},
                   {92, 76, 0, 1, u"StringFileInfo"},
                   {128, 40, 0, 1, u"040904B0"},
                   {152, 16, 2, 1, u"A"},
                   {168, 68, 0, 1, u"VarFileInfo"},
                   {200, 36, 4, 0, u"Translation"}});
  EXPECT_EQ(Word(b, 38), 0u);  // padding after the root's key
  const uint32_t fixed[] = {0xFEEF04BD, 0x00010000, 0x00010002, 0x00030004,     0x00050006,
                            0x00070008, 0x3F,       0,          VOS__WINDOWS32, VFT_DLL,
                            0,          0,          0};
  for (size_t i = 0; i < std::size(fixed); ++i) EXPECT_EQ(Dword(b, 40 + 4 * i), fixed[i]) << i;
  EXPECT_EQ(Word(b, 164), u'b');
  EXPECT_EQ(Word(b, 166), 0u);
  EXPECT_EQ(Dword(b, 232), 0x04B00409u);  // language in the low word, code page in the high

  const unsigned char* e = kEmptyTextBlock.bytes;
  ASSERT_EQ(sizeof kEmptyTextBlock.bytes, 236u);
  ExpectBlocks(e, {{0, 236, 52, 0, u"VS_VERSION_INFO"},
                   {92, 74, 0, 1, u"StringFileInfo"},
                   {128, 38, 0, 1, u"040704E4"},
                   {152, 14, 1, 1, u"AB"},
                   {168, 68, 0, 1, u"VarFileInfo"},
                   {200, 36, 4, 0, u"Translation"}});
  EXPECT_EQ(Word(e, 164), 0u);  // the empty value: its terminator only
  EXPECT_EQ(Word(e, 166), 0u);  // padding before VarFileInfo, counted by no block
  EXPECT_EQ(Dword(e, 232), 0x04E40407u);
}

}  // namespace
