// The upload code's own helpers: the file name of a path and the growing answer buffer.
#include <gtest/gtest.h>
#include <winplat/testing/alloc_faults.h>

#include <cstring>
#include <string>

#include "file_name.h"
#include "response_buffer.h"

namespace remitra {
namespace {

TEST(RemitraFileNameTest, TakesTheTextAfterTheLastSeparatorUnlessItIsTheFirstCharacter) {
  struct Case {
    std::u16string path;
    std::u16string name;
  };
  const Case cases[] = {
      {u"C:\\scans\\front.tif", u"front.tif"},
      {u"/var/scans/front.tif", u"front.tif"},
      {u"/var\\mixed/a\\b.tif", u"b.tif"},
      {u"front.tif", u"front.tif"},
      {u"\\front.tif", u"\\front.tif"},
      {u"/front.tif", u"/front.tif"},
      {u"C:\\scans\\", u""},
      {u"/var/scans/", u""},
      {u"", u""},
      {u"\\", u"\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameFromPath(c.path), c.name) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(RemitraResponseBufferTest, GrowsByEachChunkAndKeepsTheBytesInOrder) {
  ResponseBuffer b;
  ASSERT_TRUE(InitResponseBuffer(&b));
  EXPECT_EQ(b.size, 0u);
  EXPECT_STREQ(b.data, "");
  char chunk1[] = "abc";
  char chunk2[] = {'d', '\0', 'e'};
  EXPECT_EQ(AppendResponseData(chunk1, 1, 3, &b), 3u);
  EXPECT_EQ(AppendResponseData(chunk2, 3, 1, &b), 3u);
  EXPECT_EQ(AppendResponseData(chunk1, 1, 0, &b), 0u);
  ASSERT_EQ(b.size, 6u);
  EXPECT_EQ(std::memcmp(b.data, "abcd\0e\0", 7), 0);
  EXPECT_FALSE(b.out_of_memory);
  FreeResponseBuffer(&b);
}

TEST(RemitraResponseBufferTest, NoMemoryRefusesTheChunkAndDropsTheBody) {
  ResponseBuffer b;
  ASSERT_TRUE(InitResponseBuffer(&b));
  char chunk[] = "hello";
  ASSERT_EQ(AppendResponseData(chunk, 1, 5, &b), 5u);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
    EXPECT_EQ(AppendResponseData(chunk, 1, 5, &b), 0u);
  }
  EXPECT_TRUE(b.out_of_memory);
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.size, 0u);
  EXPECT_EQ(AppendResponseData(chunk, 1, 5, &b), 0u);  // stays refused
  FreeResponseBuffer(&b);

  winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
  ResponseBuffer c;
  EXPECT_FALSE(InitResponseBuffer(&c));
  EXPECT_TRUE(c.out_of_memory);
  EXPECT_EQ(AppendResponseData(chunk, 1, 5, &c), 0u);
}

TEST(RemitraResponseBufferTest, SizesThatOverflowAreRefused) {
  ResponseBuffer b;
  ASSERT_TRUE(InitResponseBuffer(&b));
  char chunk[] = "x";
  EXPECT_EQ(AppendResponseData(chunk, SIZE_MAX / 2, 3, &b), 0u);
  EXPECT_TRUE(b.out_of_memory);
  FreeResponseBuffer(&b);

  // A chunk whose size fits but that, with the bytes held and the NUL, would pass the largest
  // size: the new size would wrap around to a tiny allocation.
  for (size_t held : {0, 1, 2}) {
    for (size_t n = SIZE_MAX; n >= SIZE_MAX - held; --n) {  // held + n + 1 wraps past zero
      ResponseBuffer c;
      ASSERT_TRUE(InitResponseBuffer(&c));
      for (size_t i = 0; i < held; ++i) ASSERT_EQ(AppendResponseData(chunk, 1, 1, &c), 1u);
      EXPECT_EQ(AppendResponseData(chunk, 1, n, &c), 0u) << held << " " << n;
      EXPECT_TRUE(c.out_of_memory) << held << " " << n;
      EXPECT_EQ(c.size, 0u);
      FreeResponseBuffer(&c);
    }
  }
}

}  // namespace
}  // namespace remitra
