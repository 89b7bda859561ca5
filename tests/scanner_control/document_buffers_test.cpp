// The image and snippet buffers as a container reaches them: records listed by the device's
// notifications, found by document number, written to files and released by record, by
// document number and all at once. Every case runs on both lists.
#include <filesystem>
#include <fstream>
#include <iterator>
#include "brellix_dispids.h"
#include "buffers_fixture.h"

using brellix_test::Calls;
using brellix_test::ControlTest;
using brellix_test::Host;

namespace {

struct Pair {
  const char* name;
  bool snippet;
  DISPID get, write, free_buffer, free_by_number, free_all;
  const char* release;
  const char* get_line;
  const char* get_failure;
  const char* write_line;
  const char* free_buffer_line;
  const char* free_line;
  const char* what;  // "images" or "snippets"
  const char* free_all_line;
};

const Pair kImages = {"Images",
                      false,
                      brellix_dispid::XGetImage,
                      brellix_dispid::XWriteImageFile,
                      brellix_dispid::XFreeImageBuffer,
                      brellix_dispid::XFreeImages,
                      brellix_dispid::XFreeAllImages,
                      "FreeImagesBuffer",
                      "CBrellixCtrl: XGetImage\n",
                      "Exception caught in XGetImage.",
                      "CBrellixCtrl: XWriteImageFile\n",
                      "CBrellixCtrl: XFreeImageBuffer\n",
                      "CBrellixCtrl: XFreeImages\n",
                      "images",
                      "CBrellixCtrl: Freeing All Local Images.\n\tNumber of documents buffered: "};
const Pair kSnippets = {
    "Snippets",
    true,
    brellix_dispid::XGetSnippet,
    brellix_dispid::XWriteSnippetFile,
    brellix_dispid::XFreeSnippetBuffer,
    brellix_dispid::XFreeSnippets,
    brellix_dispid::XFreeAllSnippets,
    "FreeSnippetBuffer",
    "CBrellixCtrl: XGetSnippet\n",
    "Exception caught in XGetSnippet.",
    "CBrellixCtrl: XWriteSnippetFile\n",
    "CBrellixCtrl: XFreeSnippetBuffer\n",
    "CBrellixCtrl: XFreeSnippets\n",
    "snippets",
    "CBrellixCtrl: Freeing All Local Snippets.\n\tNumber of documents buffered: "};

std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void PrintTo(const Pair& p, std::ostream* os) {
  *os << p.name;
}

class Buffers : public ControlTest, public ::testing::WithParamInterface<Pair> {
 protected:
  const Pair& pair() const { return GetParam(); }
  DWORD List(LONG doc, const std::vector<std::string>& images) {
    return ControlTest::List(pair().snippet, doc, images);
  }

  struct Got {
    LONG address, len;
    SHORT rv;
  };
  Got Get(SHORT doc, SHORT number) {
    Got g{0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A};
    Invoke(pair().get, {Host::I2(doc), Host::I2(number), Host::RefI4(&g.address),
                        Host::RefI4(&g.len), Host::RefI2(&g.rv)});
    return g;
  }
  SHORT Write(SHORT doc, SHORT number, const std::string& path) {
    SHORT rv = 0x5A5A;
    std::u16string wide(path.begin(), path.end());
    BSTR b = SysAllocString(wide.c_str());
    Invoke(pair().write,
           {Host::I4(id), Host::I2(doc), Host::I2(number), Host::Bstr(b), Host::RefI2(&rv)});
    SysFreeString(b);
    return rv;
  }
  SHORT FreeBuffer(LONG address) {
    SHORT rv = 0x5A5A;
    Invoke(pair().free_buffer, {Host::RefI4(&address), Host::RefI2(&rv)});
    return rv;
  }
  SHORT FreeByNumber(SHORT doc) {
    SHORT rv = 0x5A5A;
    Invoke(pair().free_by_number, {Host::I4(id), Host::I2(doc), Host::RefI2(&rv)});
    return rv;
  }
  void FreeAll() { Invoke(pair().free_all, {}); }

  std::string Count(int n, bool line_feed) const {
    return "\t" + std::to_string(n) + " documents worth of " + pair().what + " buffered." +
           (line_feed ? "\n" : "");
  }
  // The addresses handed to the release function, in order.
  std::vector<uint64_t> Released() const {
    std::vector<uint64_t> out;
    for (const RaveloCall& c : Calls()) {
      EXPECT_STREQ(c.function, pair().release);
      out.push_back(c.args[0]);
    }
    return out;
  }
  static const ImageEntry& EntryAt(DWORD record, int n) {
    auto* r = reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(record));
    return reinterpret_cast<const ImageEntry*>(static_cast<uintptr_t>(r->ImageTable))[n - 1];
  }

  std::filesystem::path dir = std::filesystem::temp_directory_path();
};

TEST_P(Buffers, EmptyListsFindNothingWriteNothingAndCountZero) {
  Got g = Get(5, 1);
  EXPECT_EQ(g.rv, 0);
  EXPECT_EQ(g.address, 0x5A5A5A5A);
  EXPECT_EQ(g.len, 0x5A5A5A5A);
  const auto path = dir / "none.bin";
  EXPECT_EQ(Write(5, 1, path.string()), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(FreeByNumber(5), 0);
  EXPECT_EQ(FreeBuffer(1234), 0);
  FreeAll();
  std::vector<std::string> lines = {pair().get_line,
                                    pair().write_line,
                                    pair().free_line,
                                    Count(0, true),
                                    pair().free_buffer_line,
                                    Count(0, false),
                                    std::string(pair().free_all_line) + "0.\n"};
  EXPECT_EQ(debug.entries(), lines);
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
}

TEST_P(Buffers, GetReadsTheLastMatchingRecordAndRefusesNumbersOutsideItsTable) {
  DWORD first = List(5, {"a1", "a22"});
  DWORD second = List(5, {"b333"});
  List(6, {"c", "c", "c"});
  debug.clear();
  struct Case {
    SHORT number;
    SHORT rv;
    int failures;  // records whose table lacks the number
    DWORD from;    // the record the outputs come from; 0: untouched
  } cases[] = {{1, 0, 0, second}, {2, -1, 1, first}, {3, -1, 2, 0},
               {-1, -1, 2, 0},    {0, 0, 0, 0},      {-32768, -1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    debug.clear();
    Got g = Get(5, c.number);
    EXPECT_EQ(g.rv, c.rv);
    std::vector<std::string> lines = {pair().get_line};
    for (int i = 0; i < c.failures; ++i) lines.push_back(pair().get_failure);
    EXPECT_EQ(debug.entries(), lines);
    if (c.from) {
      EXPECT_EQ(static_cast<DWORD>(g.address), EntryAt(c.from, c.number).pImage);
      EXPECT_EQ(static_cast<DWORD>(g.len), EntryAt(c.from, c.number).Len);
    } else {
      EXPECT_EQ(g.address, 0x5A5A5A5A);
      EXPECT_EQ(g.len, 0x5A5A5A5A);
    }
  }
  // The bytes at the address handed out are the image's.
  Got g = Get(5, 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(g.address)),
                        static_cast<size_t>(g.len)),
            "a22");
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
}

TEST_P(Buffers, DocumentNumbersAreComparedWholeAfterSignExtension) {
  DWORD minus_one = List(-1, {"m"});
  DWORD big = List(32768, {"big"});
  List(65536 + 5, {"wrap"});  // its low 16 bits are 5
  EXPECT_EQ(Get(-1, 1).address, static_cast<LONG>(EntryAt(minus_one, 1).pImage));
  EXPECT_EQ(Get(5, 1).address, 0x5A5A5A5A);
  EXPECT_EQ(Get(-32768, 1).address, 0x5A5A5A5A);
  EXPECT_EQ(Write(5, 1, (dir / "wrap.bin").string()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "wrap.bin"));
  RaveloTest_ClearCalls();
  EXPECT_EQ(FreeByNumber(5), 0);
  EXPECT_EQ(FreeByNumber(-32768), 0);
  EXPECT_TRUE(Released().empty());
  // Only its address reaches the record numbered 32768.
  EXPECT_EQ(FreeBuffer(static_cast<LONG>(big)), 0);
  EXPECT_EQ(Released(), std::vector<uint64_t>{big});
  EXPECT_EQ(RaveloTest_LiveRecords(), 2u);
}

TEST_P(Buffers, WriteLeavesTheWholeImageOfTheLastMatchingRecord) {
  const std::string large(3 * 1024 * 1024 + 17, 'x');
  List(5, {"first", ""});
  List(5, {"second", large});
  debug.clear();
  const auto path = dir / "image.bin";
  EXPECT_EQ(Write(5, 1, path.string()), 0);
  EXPECT_EQ(FileBytes(path), "second");
  EXPECT_EQ(Write(5, 2, path.string()), 0);
  EXPECT_EQ(FileBytes(path), large);
  // An empty image leaves an empty file.
  List(7, {"only", ""});
  EXPECT_EQ(Write(7, 2, path.string()), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(debug.entries().back(), pair().write_line);
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
}

TEST_P(Buffers, WriteFailuresReportMinusOneAndLaterRecordsAreStillWritten) {
  List(5, {"one"});
  List(5, {"one", "two"});
  const auto path = dir / "later.bin";
  // The first record has no image 2; the second's is written all the same.
  EXPECT_EQ(Write(5, 2, path.string()), -1);
  EXPECT_EQ(FileBytes(path), "two");
  std::filesystem::remove(path);
  for (SHORT number : {0, 3, -1}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(Write(5, number, path.string()), -1);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(Write(5, 1, (dir / "no" / "such" / "folder.bin").string()), -1);
  EXPECT_EQ(Write(5, 1, ""), -1);
}

TEST_P(Buffers, AWriteThatDoesNotReachTheDiskIsAFailure) {
  // /dev/full opens and refuses every byte: a small image fails when the file is closed, a
  // large one in the write itself.
  List(5, {"small", std::string(2 * 1024 * 1024, 'y')});
  EXPECT_EQ(Write(5, 1, "/dev/full"), -1);
  EXPECT_EQ(Write(5, 2, "/dev/full"), -1);
}

TEST_P(Buffers, FreeBufferReleasesEveryRecordOfThatRecordsDocument) {
  DWORD other = List(1, {"o"});
  DWORD a = List(7, {"a"});
  DWORD b = List(7, {"b"});
  DWORD between = List(2, {"x"});
  DWORD c = List(7, {"c"});
  Forget();
  // The third record's document: every record of it, in list order; the others stay.
  EXPECT_EQ(FreeBuffer(static_cast<LONG>(b)), 0);
  EXPECT_EQ(Released(), (std::vector<uint64_t>{a, b, c}));
  std::vector<std::string> lines = {pair().free_buffer_line, Count(2, false)};
  EXPECT_EQ(debug.entries(), lines);
  EXPECT_EQ(Get(7, 1).address, 0x5A5A5A5A);
  EXPECT_EQ(Get(1, 1).address, static_cast<LONG>(EntryAt(other, 1).pImage));
  // A released address, an unknown one and no variable at all release nothing.
  Forget();
  EXPECT_EQ(FreeBuffer(static_cast<LONG>(b)), 0);
  EXPECT_EQ(FreeBuffer(static_cast<LONG>(between) + 4), 0);
  SHORT rv = 0x5A5A;
  VARIANT none = Host::RefI4(nullptr);
  Invoke(pair().free_buffer, {none, Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  EXPECT_TRUE(Released().empty());
  lines = {pair().free_buffer_line, Count(2, false),         pair().free_buffer_line,
           Count(2, false),         pair().free_buffer_line, Count(2, false)};
  EXPECT_EQ(debug.entries(), lines);
}

TEST_P(Buffers, FreeByNumberReleasesInListOrderAndLogsTheCountLeft) {
  DWORD a = List(5, {"a"});
  List(6, {"x"});
  DWORD b = List(5, {"b"});
  Forget();
  EXPECT_EQ(FreeByNumber(5), 0);
  EXPECT_EQ(Released(), (std::vector<uint64_t>{a, b}));
  std::vector<std::string> lines = {pair().free_line, Count(1, true)};
  EXPECT_EQ(debug.entries(), lines);
}

TEST_P(Buffers, AFailingReleaseReportsMinusOneAndTheEntryLeavesAllTheSame) {
  List(5, {"a"});
  List(5, {"b"});
  DWORD c = List(6, {"c"});
  List(8, {"d"});
  RaveloTest_SetResult(pair().release, 0);
  EXPECT_EQ(FreeByNumber(5), -1);
  EXPECT_EQ(Get(5, 1).address, 0x5A5A5A5A);
  EXPECT_EQ(FreeBuffer(static_cast<LONG>(c)), -1);
  EXPECT_EQ(Get(6, 1).address, 0x5A5A5A5A);
  FreeAll();  // reports nothing
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  EXPECT_EQ(Get(8, 1).address, 0x5A5A5A5A);
}

TEST_P(Buffers, FreeAllReleasesOneDocumentAtATimeInFirstArrivalOrder) {
  DWORD one_a = List(1, {"1a"});
  DWORD big = List(32768, {"big"});
  DWORD one_b = List(1, {"1b"});
  DWORD huge = List(65536, {"huge"});
  DWORD minus = List(-1, {"-1"});
  DWORD big_b = List(32768, {"big b"});
  Forget();
  FreeAll();
  EXPECT_EQ(Released(), (std::vector<uint64_t>{one_a, one_b, big, big_b, huge, minus}));
  std::vector<std::string> lines = {std::string(pair().free_all_line) + "6.\n",
                                    pair().free_line,
                                    Count(4, true),
                                    pair().free_line,
                                    Count(2, true),
                                    pair().free_line,
                                    Count(1, true),
                                    pair().free_line,
                                    Count(0, true)};
  EXPECT_EQ(debug.entries(), lines);
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  // The list is empty: a second free-all releases nothing.
  Forget();
  FreeAll();
  EXPECT_TRUE(Released().empty());
}

TEST_P(Buffers, RecordsOfTheOtherKindAreNeitherFoundNorReleased) {
  ControlTest::List(!pair().snippet, 5, {"other"});
  Forget();
  EXPECT_EQ(Get(5, 1).address, 0x5A5A5A5A);
  EXPECT_EQ(FreeByNumber(5), 0);
  FreeAll();
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
  EXPECT_EQ(RaveloTest_LiveRecords(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Buffers, ::testing::Values(kImages, kSnippets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, DestroyingTheControlReleasesImagesBeforeSnippets) {
  DWORD s = List(true, 3, {"s"});
  DWORD i1 = List(false, 4, {"i"});
  DWORD i2 = List(false, 3, {"j"});
  Forget();
  host.Destroy();
  std::vector<std::pair<std::string, uint64_t>> released;
  for (const RaveloCall& c : Calls()) released.emplace_back(c.function, c.args[0]);
  std::vector<std::pair<std::string, uint64_t>> expected = {
      {"FreeImagesBuffer", i1}, {"FreeImagesBuffer", i2}, {"FreeSnippetBuffer", s}};
  EXPECT_EQ(released, expected);
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
}

}  // namespace

namespace {

// What the notifications list, seen through XGetImage as a container sees it.
class Listing : public ControlTest {
 protected:
  LONG Address(SHORT doc) {
    LONG address = 0x5A5A5A5A, len = 0;
    SHORT rv = 0x5A5A;
    EXPECT_EQ(
        host.Call(brellix_dispid::XGetImage, {Host::I2(doc), Host::I2(1), Host::RefI4(&address),
                                              Host::RefI4(&len), Host::RefI2(&rv)}),
        S_OK);
    return address;
  }
};

TEST_F(Listing, ARecordIsListedBeforeItsEventsFire) {
  const char bytes[] = "front";
  RaveloImageData image{bytes, sizeof(bytes)};
  const DWORD record = RaveloTest_MakeRecord(FALSE, 5, 0, &image, 1);
  const DWORD data =
      reinterpret_cast<const ImageEntry*>(
          static_cast<uintptr_t>(
              reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(record))->ImageTable))
          ->pImage;
  std::vector<LONG> seen;
  host.sink.on_event = [&](const brellix_test::Event& e, DISPPARAMS*) {
    if (e.dispid == brellix_dispid::XEventDocImageReady ||
        e.dispid == brellix_dispid::XEventImageReady)
      seen.push_back(Address(5));
  };
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record));
  host.Pump();
  EXPECT_EQ(seen, (std::vector<LONG>{static_cast<LONG>(data), static_cast<LONG>(data)}));
}

TEST_F(Listing, ARecordThatCannotBeListedStillFiresBothEvents) {
  const char bytes[] = "front";
  RaveloImageData image{bytes, sizeof(bytes)};
  const DWORD record = RaveloTest_MakeRecord(FALSE, 5, 0, &image, 1);
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record));
  RaveloTest_WaitPosted();
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  std::vector<std::string> lines = {"Out of memory.", "CBrellixCtrl: Firing XEventDocImageReady.\n",
                                    "CBrellixCtrl: Firing XEventImageReady.\n"};
  EXPECT_EQ(debug.entries(), lines);
  ASSERT_EQ(host.sink.events.size(), 2u);
  EXPECT_EQ(host.sink.events[1].values[0], record);
  // The record is in no list: it is neither found nor released by the control.
  EXPECT_EQ(Address(5), 0x5A5A5A5A);
  host.Destroy();
  EXPECT_EQ(RaveloTest_LiveRecords(), 1u);
}

}  // namespace
