// Print jobs and the virtual endorsement through IDispatch with the simulated device library:
// what the printer was told (text, font, path or bitmap), the print-image cache and its BMP
// loading with its failures, and the endorsement areas' properties and texts.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include "brellix_dispids.h"
#include "bmp_files.h"
#include "device_operations_fixture.h"
#include "ravelo_test_printing.h"
#include "winplat/testing/alloc_faults.h"

namespace brellix_test {
namespace {

BSTR Wide(const std::string& s) {
  std::u16string w(s.begin(), s.end());
  return SysAllocString(w.c_str());
}

VARIANT RefBstr(BSTR* p) {
  VARIANT r;
  r.vt = VT_BSTR | VT_BYREF;
  r.pbstrVal = p;
  return r;
}

// A BSTR owned by the test.
struct Text {
  explicit Text(const std::string& s) : b(Wide(s)) {}
  Text() = default;
  ~Text() { SysFreeString(b); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  BSTR b = nullptr;
};

class PrintingTest : public DeviceOperationsTest {
 protected:
  // XSendPrinterData (dispid 35).
  SHORT Send(BSTR* text, BSTR* path, LONG source, LONG head = 1, LONG text_offset = 10,
             LONG image_offset = 20) {
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSendPrinterData,
           {Host::I4(id), Host::I4(head), RefBstr(text), Host::I4(text_offset), RefBstr(path),
            Host::I4(image_offset), Host::I4(source), Host::RefI2(&rv)});
    return rv;
  }
  // XSendPrinterDataFromFile (dispid 70).
  SHORT SendFromFile(const std::string& text, BSTR path, LONG head = 2) {
    Text t(text);
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSendPrinterDataFromFile,
           {Host::I4(id), Host::I4(head), RefBstr(&t.b), Host::I4(5), Host::Bstr(path), Host::I4(7),
            Host::RefI2(&rv)});
    return rv;
  }
  SHORT SendFromFile(const std::string& text, const std::string& path) {
    Text p(path);
    return SendFromFile(text, p.b);
  }

  // The arguments of the last SendPrinterData call.
  static RaveloCall LastSend() {
    RaveloCall last{};
    for (const RaveloCall& c : Calls())
      if (std::strcmp(c.function, "SendPrinterData") == 0) last = c;
    EXPECT_STREQ(last.function, "SendPrinterData");
    return last;
  }
  RaveloPrintJob Job() {
    RaveloPrintJob job{};
    EXPECT_TRUE(RaveloTest_GetPrintJob(id, &job));
    return job;
  }
  Bytes PrintedImage() {
    Bytes b(RaveloTest_GetPrintedImage(id, 0, nullptr, 0));
    RaveloTest_GetPrintedImage(id, 0, b.data(), static_cast<uint32_t>(b.size()));
    return b;
  }
};

// ---- XSendPrinterData ----

TEST_F(PrintingTest, SendPrinterDataHandsOnTextFontPathAndSource) {
  const Bytes file = BmpFile(4);
  const std::string path = WriteFile("stamp.bmp", file);
  Text face("Courier New");
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetLogFontFace, {Host::I4(id), Host::Bstr(face.b), Host::RefI2(&rv)});
  Forget();

  Text text("PAID 2024-05-01");
  Text image(path);
  EXPECT_EQ(Send(&text.b, &image.b, RAVELO_IMAGE_SOURCE_PATH, 1, 12, 40), 0);
  ExpectLog("CBrellixCtrl: XSendPrinterData\n");
  const RaveloCall call = LastSend();
  ASSERT_EQ(call.argc, 6u);
  EXPECT_EQ(call.args[0], static_cast<uint32_t>(id));
  EXPECT_EQ(call.args[1], 1u);
  EXPECT_EQ(call.args[2], 12u);
  EXPECT_NE(call.args[3], 0u);
  EXPECT_EQ(call.args[4], 40u);
  EXPECT_EQ(call.args[5], static_cast<uint64_t>(RAVELO_IMAGE_SOURCE_PATH));
  const RaveloPrintJob job = Job();
  EXPECT_STREQ(job.text, "PAID 2024-05-01");
  EXPECT_STREQ(job.image_path, path.c_str());
  EXPECT_STREQ(job.font.lfFaceName, "Courier New");
  EXPECT_EQ(job.font.lfHeight, -16);
  EXPECT_EQ(job.font.lfWeight, 400);
  EXPECT_EQ(PrintedImage(), DibOf(file));
}

TEST_F(PrintingTest, SendPrinterDataWithoutAPathOrTextSendsNullAndEmpty) {
  const std::string path = WriteFile("p.bmp", BmpFile(2));
  Text empty("");
  Text image(path);
  Text text("ENDORSED");
  const struct {
    const char* name;
    BSTR* text;
    BSTR* path;
    LONG source;
    bool image_sent;
    const char* printed;
  } cases[] = {
      {"empty path", &text.b, &empty.b, 0, false, "ENDORSED"},
      {"null path string", &text.b, nullptr, 0, false, "ENDORSED"},
      {"null text", nullptr, &image.b, 0, true, ""},
      {"empty text", &empty.b, &empty.b, 0, false, ""},
      // A path is no bitmap in memory: the device gets no image, and the source as given.
      {"path with memory source", &text.b, &image.b, 1, false, "ENDORSED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    BSTR null_path = nullptr;
    BSTR* path_ref = c.path ? c.path : &null_path;
    BSTR null_text = nullptr;
    BSTR* text_ref = c.text ? c.text : &null_text;
    EXPECT_EQ(Send(text_ref, path_ref, c.source), 0);
    const RaveloCall call = LastSend();
    EXPECT_EQ(call.args[3] != 0, c.image_sent);
    EXPECT_EQ(call.args[5], static_cast<uint64_t>(c.source));
    EXPECT_STREQ(Job().text, c.printed);
  }
}

TEST_F(PrintingTest, SendPrinterDataStoresMinusOneOnlyWhenTheDeviceFails) {
  Text text("X");
  Text missing("/nonexistent/dir/none.bmp");
  Text empty("");
  Forget();
  EXPECT_EQ(Send(&text.b, &missing.b, RAVELO_IMAGE_SOURCE_PATH), -1);  // the device cannot read it
  RaveloTest_SetNextResult("SendPrinterData", 0);
  EXPECT_EQ(Send(&text.b, &empty.b, 0), -1);
  RaveloTest_SetNextResult("SendPrinterData", 7);
  EXPECT_EQ(Send(&text.b, &empty.b, 0), 0);
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSendPrinterData,
         {Host::I4(-5), Host::I4(0), RefBstr(&text.b), Host::I4(0), RefBstr(&empty.b), Host::I4(0),
          Host::I4(0), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
}

// ---- XSendPrinterDataFromFile and the print-image cache ----

TEST_F(PrintingTest, FromFileLoadsOnceForPathsThatDifferInLetterCase) {
  const Bytes file = BmpFile(6);
  const std::string path = WriteFile("Logo.bmp", file);
  std::string upper = path;
  upper.replace(upper.size() - 8, 8, "LOGO.BMP");  // no such file: only the cache can serve it

  EXPECT_EQ(SendFromFile("ONE", path), 0);
  const RaveloCall first = LastSend();
  EXPECT_NE(first.args[3], 0u);
  EXPECT_EQ(first.args[5], static_cast<uint64_t>(RAVELO_IMAGE_SOURCE_MEMORY));
  EXPECT_EQ(PrintedImage(), DibOf(file));
  ExpectLog("CBrellixCtrl: XSendPrinterDataFromFile\n");

  Forget();
  EXPECT_EQ(SendFromFile("TWO", upper), 0);
  const RaveloCall second = LastSend();
  EXPECT_EQ(second.args[3], first.args[3]);
  EXPECT_EQ(PrintedImage(), DibOf(file));
  EXPECT_STREQ(Job().text, "TWO");
  EXPECT_EQ(Job().head, 2);
  EXPECT_EQ(Job().text_offset, 5);
  EXPECT_EQ(Job().image_offset, 7);
  ExpectLog("CBrellixCtrl: XSendPrinterDataFromFile\n");
}

TEST_F(PrintingTest, FromFileRereadsAReplacedFileOnlyAfterAnotherOrAnEmptyPath) {
  const Bytes a = BmpFile(3, 1), b = BmpFile(5, 9);
  const std::string path = WriteFile("swap.bmp", a);
  EXPECT_EQ(SendFromFile("A", path), 0);
  WriteFile("swap.bmp", b);
  EXPECT_EQ(SendFromFile("A again", path), 0);
  EXPECT_EQ(PrintedImage(), DibOf(a));

  // An empty path releases the cache: the text goes alone, still as a bitmap in memory.
  Forget();
  EXPECT_EQ(SendFromFile("text only", ""), 0);
  EXPECT_EQ(LastSend().args[3], 0u);
  EXPECT_EQ(LastSend().args[5], static_cast<uint64_t>(RAVELO_IMAGE_SOURCE_MEMORY));
  EXPECT_EQ(PrintedImage(), Bytes{});

  EXPECT_EQ(SendFromFile("B", path), 0);
  EXPECT_EQ(PrintedImage(), DibOf(b));
  // A null path string is an empty path too.
  EXPECT_EQ(SendFromFile("none", BSTR{nullptr}), 0);
  EXPECT_EQ(LastSend().args[3], 0u);
}

TEST_F(PrintingTest, FromFileReadsTheWholeFileIntoABitmapOfTheSizeField) {
  const Bytes file = BmpFile(254);  // 1,078 bytes
  ASSERT_EQ(file.size(), 1078u);
  EXPECT_EQ(SendFromFile("T", WriteFile("big.bmp", file)), 0);
  const auto* bitmap = reinterpret_cast<const BYTE*>(static_cast<uintptr_t>(LastSend().args[3]));
  ASSERT_NE(bitmap, nullptr);
  MEMORY_BASIC_INFORMATION info{};
  ASSERT_NE(VirtualQuery(bitmap, &info, sizeof(info)), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  EXPECT_GE(info.RegionSize, 1078u);
  EXPECT_EQ(Bytes(bitmap, bitmap + 1064), DibOf(file));
  EXPECT_EQ(Bytes(bitmap + 1064, bitmap + 1078), Bytes(14, 0));
  EXPECT_EQ(PrintedImage(), DibOf(file));
}

// Every failed load writes its message (or none) and still sends the text, with no bitmap:
// a bitmap that is not whole never reaches the device, which sizes it from its own header.
TEST_F(PrintingTest, FromFileFailuresWriteTheirMessageAndStillSendTheText) {
  Bytes not_bm = BmpFile(2);
  not_bm[0] = 'P';
  Bytes header_only = BmpFile(2);
  header_only.resize(14);
  PutLe32(header_only, 2, 14);
  Bytes size_zero = BmpFile(2);
  PutLe32(size_zero, 2, 0);
  Bytes claims_more = BmpFile(2);  // its information header asks for 4096 rows
  PutLe32(claims_more, 22, 4096);
  Bytes huge_width = BmpFile(2);  // a row size that would overflow 32 bits
  PutLe32(huge_width, 18, 0x7FFFFFFF);
  Bytes size_short = BmpFile(8);  // the size field cuts the pixels off
  PutLe32(size_short, 2, 40);
  Bytes compressed = BmpFile(2);
  PutLe32(compressed, 30, 1);
  Bytes big_table = BmpFile(2);
  PutLe32(big_table, 46, 3);  // three colours for a 1-bit bitmap
  Bytes too_short_for_dib = BmpFile(2);
  too_short_for_dib.resize(30);
  PutLe32(too_short_for_dib, 2, 30);

  const std::string format = "An unnamed file was not in the expected format.";
  const struct {
    const char* name;
    Bytes bytes;
    std::string message;  // empty: no message
  } cases[] = {
      {"not BM", not_bm, format},
      {"nothing after the header", header_only,
       "An attempt was made to access an unnamed file past its end."},
      {"size field 0", size_zero, "Out of memory."},
      {"short header", Bytes{'B', 'M', 1, 2, 3}, ""},
      {"empty file", Bytes{}, ""},
      {"claims more rows than read", claims_more, format},
      {"huge width", huge_width, format},
      {"size field cuts the pixels", size_short, format},
      {"compressed", compressed, format},
      {"colour table too large", big_table, format},
      {"shorter than an information header", too_short_for_dib, format},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile("bad" + std::to_string(n++) + ".bmp", c.bytes);
    Forget();
    EXPECT_EQ(SendFromFile("STILL SENT", path), 0);
    std::vector<std::string> expected = {"CBrellixCtrl: XSendPrinterDataFromFile\n"};
    if (!c.message.empty()) expected.push_back(c.message);
    EXPECT_EQ(debug.entries(), expected);
    EXPECT_EQ(LastSend().args[3], 0u);
    EXPECT_STREQ(Job().text, "STILL SENT");
    // The failed path is recorded: giving it again does not load again.
    Forget();
    EXPECT_EQ(SendFromFile("again", path), 0);
    EXPECT_EQ(debug.entries(),
              std::vector<std::string>{"CBrellixCtrl: XSendPrinterDataFromFile\n"});
  }
}

TEST_F(PrintingTest, FromFileKeepsThePreviousBitmapWhenTheNewFileCannotBeOpened) {
  const Bytes file = BmpFile(3);
  EXPECT_EQ(SendFromFile("A", WriteFile("good.bmp", file)), 0);
  Forget();
  EXPECT_EQ(SendFromFile("B", "/nonexistent/dir/none.bmp"), 0);
  EXPECT_EQ(debug.entries(), (std::vector<std::string>{"CBrellixCtrl: XSendPrinterDataFromFile\n",
                                                       "An unnamed file was not found."}));
  EXPECT_NE(LastSend().args[3], 0u);
  EXPECT_EQ(PrintedImage(), DibOf(file));
}

TEST_F(PrintingTest, FromFileWhosePathCannotBeStoredWritesOutOfMemoryAndSends) {
  const std::string path = WriteFile("fine.bmp", BmpFile(2));
  Forget();
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::VirtualAlloc);
    EXPECT_EQ(SendFromFile("T", path), 0);
  }
  EXPECT_EQ(debug.entries(), (std::vector<std::string>{"CBrellixCtrl: XSendPrinterDataFromFile\n",
                                                       "Out of memory."}));
  EXPECT_EQ(LastSend().args[3], 0u);
  // No path was recorded, so the same path loads now.
  EXPECT_EQ(SendFromFile("T", path), 0);
  EXPECT_NE(LastSend().args[3], 0u);
}

TEST_F(PrintingTest, FromFileStoresMinusOneOnlyWhenTheDeviceFails) {
  const std::string path = WriteFile("x.bmp", BmpFile(2));
  RaveloTest_SetNextResult("SendPrinterData", 0);
  EXPECT_EQ(SendFromFile("T", path), -1);
  Bytes not_bm = BmpFile(2);
  not_bm[1] = 'X';
  EXPECT_EQ(SendFromFile("T", WriteFile("y.bmp", not_bm)), 0);
}

// ---- Virtual endorsement ----

TEST_F(PrintingTest, AreaPropertiesReachTheDeviceAndReadBack) {
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetVirtualEndorsementAreaProperty,
         {Host::I4(id), Host::I4(2), Host::I4(RAVELO_VE_PROP_RECT), Host::I4(5), Host::I4(6),
          Host::I4(70), Host::I4(30), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  Invoke(
      brellix_dispid::XSetVirtualEndorsementProperty,
      {Host::I4(id), Host::I4(2), Host::I4(RAVELO_VE_PROP_ENABLE), Host::I4(1), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  RaveloEndorsementArea area{};
  ASSERT_TRUE(RaveloTest_GetEndorsementArea(id, 2, &area));
  EXPECT_EQ(area.enabled, 1);
  EXPECT_EQ(std::vector<LONG>(area.rect, area.rect + 4), (std::vector<LONG>{5, 6, 70, 30}));

  LONG l = kCallerI4, t = kCallerI4, r = kCallerI4, b = kCallerI4, value = kCallerI4;
  rv = kCallerI2;
  Invoke(brellix_dispid::XGetVirtualEndorsementAreaProperty,
         {Host::I4(id), Host::I4(2), Host::I4(RAVELO_VE_PROP_RECT), Host::RefI4(&l),
          Host::RefI4(&t), Host::RefI4(&r), Host::RefI4(&b), Host::RefI2(&rv)});
  EXPECT_EQ(std::vector<LONG>({l, t, r, b}), (std::vector<LONG>{5, 6, 70, 30}));
  EXPECT_EQ(rv, 0);
  rv = kCallerI2;
  Invoke(brellix_dispid::XGetVirtualEndorsementProperty,
         {Host::I4(id), Host::I4(2), Host::I4(RAVELO_VE_PROP_ENABLE), Host::RefI4(&value),
          Host::RefI2(&rv)});
  EXPECT_EQ(value, 1);
  EXPECT_EQ(rv, 0);
  // The endorsement methods write no line of their own.
  EXPECT_EQ(debug.entries(), std::vector<std::string>{});
}

TEST_F(PrintingTest, AreaPropertyResultsOtherThanOneAreFailures) {
  const struct {
    const char* name;
    std::optional<LONG> scripted;  // none: the device's own answer
    LONG area;
    SHORT set_rv;  // both setters
    SHORT get_value_rv;
  } cases[] = {
      {"device success", std::nullopt, 1, 0, 0},
      {"unknown area answers 2", std::nullopt, 9, -1, -1},
      {"scripted 2", 2, 1, -1, -1},
      {"scripted 0", 0, 1, -1, -1},
      {"scripted -1", -1, 1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    if (c.scripted) RaveloTest_SetResult("SetVirtualEndorsementAreaProperty", *c.scripted);
    if (c.scripted) RaveloTest_SetResult("GetVirtualEndorsementAreaProperty", *c.scripted);
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetVirtualEndorsementAreaProperty,
           {Host::I4(id), Host::I4(c.area), Host::I4(RAVELO_VE_PROP_RECT), Host::I4(1), Host::I4(2),
            Host::I4(3), Host::I4(4), Host::RefI2(&rv)});
    EXPECT_EQ(rv, c.set_rv);
    rv = kCallerI2;
    Invoke(brellix_dispid::XSetVirtualEndorsementProperty,
           {Host::I4(id), Host::I4(c.area), Host::I4(RAVELO_VE_PROP_ENABLE), Host::I4(1),
            Host::RefI2(&rv)});
    EXPECT_EQ(rv, c.set_rv);

    LONG value = kCallerI4;
    rv = kCallerI2;
    Invoke(brellix_dispid::XGetVirtualEndorsementProperty,
           {Host::I4(id), Host::I4(c.area), Host::I4(RAVELO_VE_PROP_ENABLE), Host::RefI4(&value),
            Host::RefI2(&rv)});
    EXPECT_EQ(rv, c.get_value_rv);
    EXPECT_EQ(value, c.get_value_rv == 0 ? 1 : 0);

    // The rectangle getter never reports a failure: the edges read 0 instead.
    LONG e[4] = {kCallerI4, kCallerI4, kCallerI4, kCallerI4};
    rv = kCallerI2;
    Invoke(brellix_dispid::XGetVirtualEndorsementAreaProperty,
           {Host::I4(id), Host::I4(c.area), Host::I4(RAVELO_VE_PROP_RECT), Host::RefI4(&e[0]),
            Host::RefI4(&e[1]), Host::RefI4(&e[2]), Host::RefI4(&e[3]), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    const std::vector<LONG> edges(e, e + 4);
    const std::vector<LONG> wanted =
        c.set_rv == 0 ? std::vector<LONG>{1, 2, 3, 4} : std::vector<LONG>(4, 0);
    EXPECT_EQ(edges, wanted);

    // The setter hands a 16-byte rectangle; the getter a zeroed buffer of its own.
    const RaveloCall set = Calls()[0];
    EXPECT_STREQ(set.function, "SetVirtualEndorsementAreaProperty");
    EXPECT_EQ(ArgsOf(set)[0], static_cast<uint32_t>(id));
    EXPECT_EQ(ArgsOf(set)[1], static_cast<uint32_t>(c.area));
    RaveloTest_ClearResults();
  }
}

TEST_F(PrintingTest, SetVirtualEndorsementPassesTextPathAndSource) {
  const Bytes file = BmpFile(2);
  const std::string path = WriteFile("area.bmp", file);
  Text text("FOR DEPOSIT ONLY");
  Text image(path);
  Text empty("");
  const struct {
    const char* name;
    DISPID dispid;
    BSTR path;
    LONG source;  // sent by dispid 190 only
    uint64_t told_source;
    bool image_sent;
  } cases[] = {
      {"path", brellix_dispid::XSetVirtualEndorsement, image.b, 0, 0, true},
      {"empty path", brellix_dispid::XSetVirtualEndorsement, empty.b, 0, 0, false},
      {"null path", brellix_dispid::XSetVirtualEndorsement, nullptr, 0, 0, false},
      {"memory source with a path", brellix_dispid::XSetVirtualEndorsement, image.b, 1, 1, false},
      {"from file", brellix_dispid::XSetVirtualEndorsementFromFile, image.b, 1, 0, true},
      {"from file, empty path", brellix_dispid::XSetVirtualEndorsementFromFile, empty.b, 1, 0,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    SHORT rv = kCallerI2;
    if (c.dispid == brellix_dispid::XSetVirtualEndorsement)
      Invoke(brellix_dispid::XSetVirtualEndorsement,
             {Host::I4(id), Host::I4(3), Host::Bstr(text.b), Host::Bstr(c.path), Host::I4(c.source),
              Host::RefI2(&rv)});
    else
      Invoke(brellix_dispid::XSetVirtualEndorsementFromFile,
             {Host::I4(id), Host::I4(3), Host::Bstr(text.b), Host::Bstr(c.path), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(debug.entries(), std::vector<std::string>{});
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].function, "SetVirtualEndorsement");
    EXPECT_EQ(calls[0].args[3] != 0, c.image_sent);
    EXPECT_EQ(calls[0].args[4], c.told_source);
    RaveloEndorsementArea area{};
    ASSERT_TRUE(RaveloTest_GetEndorsementArea(id, 3, &area));
    EXPECT_STREQ(area.text, "FOR DEPOSIT ONLY");
    EXPECT_EQ(area.image_length, c.image_sent ? file.size() - 14 : 0u);
  }
}

TEST_F(PrintingTest, SetVirtualEndorsementFailsOnlyOnZero) {
  Text text("T");
  const struct {
    LONG scripted;
    SHORT rv;
  } cases[] = {{0, -1}, {1, 0}, {2, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scripted);
    Forget();
    RaveloTest_SetNextResult("SetVirtualEndorsement", c.scripted);
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetVirtualEndorsement,
           {Host::I4(id), Host::I4(1), Host::Bstr(text.b), Host::Bstr(nullptr), Host::I4(0),
            Host::RefI2(&rv)});
    EXPECT_EQ(rv, c.rv);
  }
  // The device refuses an unknown area.
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetVirtualEndorsementFromFile,
         {Host::I4(id), Host::I4(0), Host::Bstr(text.b), Host::Bstr(nullptr), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
}

// ---- The cache's lifetime ----

TEST_F(PrintingTest, DestroyingTheControlReleasesTheCachedBitmap) {
  EXPECT_EQ(SendFromFile("T", WriteFile("kept.bmp", BmpFile(16))), 0);
  const auto* bitmap = reinterpret_cast<const void*>(static_cast<uintptr_t>(LastSend().args[3]));
  ASSERT_NE(bitmap, nullptr);
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(bitmap, &info, sizeof(info));
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  host.Destroy();
  VirtualQuery(bitmap, &info, sizeof(info));
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

}  // namespace
}  // namespace brellix_test
