// The code-line methods as a container calls them: the length told to the device, the
// caller's string on success and failure, the optical read's check of its image address,
// and the out-of-memory paths.
#include "brellix_dispids.h"
#include "buffers_fixture.h"

namespace brellix_test {
namespace {

constexpr SHORT kCaller = 0x5A5A;

class CodeLines : public ControlTest {
 protected:
  // Feeds one check with a front BMP image and keeps its image record listed.
  void FeedOneCheck() {
    ASSERT_TRUE(RaveloTest_LoadDeck(id, 3, 1));
    _DeviceParameters p{};
    p.MICREnabl = 1;
    p.MICRFont = RAVELO_MICR_FONT_E13B;
    p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 200, 8, 0};
    p.RearImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
    p.FeedingMode = RAVELO_FEEDING_CONTINUOUS;
    ASSERT_TRUE(SetDeviceParameters(id, p));
    ASSERT_TRUE(OnLine(id));
    ASSERT_TRUE(StartFeeding(id));
    ASSERT_TRUE(RaveloTest_WaitFeedingDone(id, 20000));
    host.Pump();
    for (const brellix_test::Event& e : host.sink.events)
      if (e.dispid == brellix_dispid::XEventDocImageReady) doc = static_cast<SHORT>(e.values[0]);
    ASSERT_NE(doc, 0);
    Forget();
  }
  SHORT doc = 0;

  SHORT Micr(BSTR* destination, LONG max_len) {
    SHORT rv = kCaller;
    Invoke(brellix_dispid::XGetMicrCodeline,
           {Host::I4(id), RefBstr(destination), Host::I4(max_len), Host::RefI2(&rv)});
    return rv;
  }
  SHORT Ocr(LONG bmp, BSTR* destination, LONG len, SHORT font = 1, SHORT threshold = 0) {
    SHORT rv = kCaller;
    Invoke(brellix_dispid::XGetOCRCodeline,
           {Host::I4(id), Host::I4(bmp), RefBstr(destination), Host::I4(len), Host::I2(font),
            Host::I2(threshold), Host::RefI2(&rv)});
    return rv;
  }
  // The data address of image n of the buffered document, as XGetImage hands it out.
  LONG ImageAddress(SHORT doc, SHORT n) {
    LONG address = 0, len = 0;
    SHORT rv = kCaller;
    Invoke(brellix_dispid::XGetImage, {Host::I2(doc), Host::I2(n), Host::RefI4(&address),
                                       Host::RefI4(&len), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    return address;
  }
};

TEST_F(CodeLines, MicrTellsTheCallersLengthAbove50And255Otherwise) {
  const struct {
    LONG max_len;
    uint64_t told;
  } cases[] = {{0, 255}, {1, 255}, {50, 255}, {51, 51}, {1000, 1000}, {5000, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max_len);
    Forget();
    RaveloTest_SetNextResult("GetMicrCodeline", 1);  // succeeds, writes nothing
    BSTR line = nullptr;
    EXPECT_EQ(Micr(&line, c.max_len), 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Text(line), u"");
    SysFreeString(line);
    auto calls = CallsOf("GetMicrCodeline");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], static_cast<uint64_t>(id));
    EXPECT_EQ(calls[0].args[2], c.told);
    EXPECT_EQ(debug.entries(), std::vector<std::string>{"CBrellixCtrl: XGetMicrCodeline\n"});
  }
}

TEST_F(CodeLines, MicrHandsTheDocumentsLineToANewOrAnExistingString) {
  FeedOneCheck();
  BSTR fresh = nullptr;
  EXPECT_EQ(Micr(&fresh, 0), 0);
  ASSERT_NE(fresh, nullptr);
  const std::u16string line = Text(fresh);
  EXPECT_GT(line.size(), 20u);
  EXPECT_NE(line.find(u'T'), std::u16string::npos);
  // A string the variable held is replaced by the text and released.
  const int64_t live = winplat::LiveBstrCount();
  BSTR held = SysAllocString(u"old text that is longer than the code line by far, surely");
  EXPECT_EQ(Micr(&held, 60), 0);
  EXPECT_EQ(Text(held), line);
  EXPECT_EQ(winplat::LiveBstrCount(), live + 1);
  SysFreeString(held);
  SysFreeString(fresh);
}

TEST_F(CodeLines, AFailedReadLeavesTheCallersStringAsPassed) {
  RaveloTest_SetResult("GetMicrCodeline", 0);
  BSTR none = nullptr;
  EXPECT_EQ(Micr(&none, 0), -1);
  EXPECT_EQ(none, nullptr);
  BSTR held = SysAllocString(u"kept");
  BSTR before = held;
  EXPECT_EQ(Micr(&held, 100), -1);
  EXPECT_EQ(held, before);
  EXPECT_EQ(Text(held), u"kept");
  SysFreeString(held);
  // Nothing fed yet: the device itself fails.
  RaveloTest_ClearResults();
  EXPECT_EQ(Micr(&none, 0), -1);
  EXPECT_EQ(none, nullptr);
}

TEST_F(CodeLines, ANegativeLengthIsRefusedWithoutADeviceCall) {
  for (LONG len : {-1, -50, INT32_MIN}) {
    SCOPED_TRACE(len);
    Forget();
    BSTR held = SysAllocString(u"kept");
    EXPECT_EQ(Micr(&held, len), -1);
    EXPECT_EQ(Ocr(ImageAddress(1, 1), &held, len), -1);
    EXPECT_EQ(Text(held), u"kept");
    SysFreeString(held);
    EXPECT_EQ(RaveloTest_CallCount(), 0u);
  }
}

TEST_F(CodeLines, AStringThatCannotBeAllocatedIsReportedAndTheCallGoesOn) {
  FeedOneCheck();
  BSTR held = SysAllocString(u"kept");
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    EXPECT_EQ(Micr(&held, 0), 0);
  }
  EXPECT_EQ(Text(held), u"kept");
  std::vector<std::string> lines = {"CBrellixCtrl: XGetMicrCodeline\n", "Out of memory."};
  EXPECT_EQ(debug.entries(), lines);
  SysFreeString(held);
}

TEST_F(CodeLines, ABufferThatCannotBeObtainedReachesNoDevice) {
  BSTR held = nullptr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap, 0, true);
    EXPECT_EQ(Micr(&held, 100000), -1);
  }
  EXPECT_EQ(held, nullptr);
  EXPECT_TRUE(CallsOf("GetMicrCodeline").empty());
}

TEST_F(CodeLines, OcrReadsOnlyImagesTheControlHolds) {
  FeedOneCheck();
  const LONG front = ImageAddress(doc, 1);
  const LONG rear = ImageAddress(doc, 2);
  ASSERT_NE(front, 0);
  // An unknown address and an address inside an image: no call.
  for (LONG bmp : {0, 12345, front + 1}) {
    SCOPED_TRACE(bmp);
    Forget();
    BSTR none = nullptr;
    EXPECT_EQ(Ocr(bmp, &none, 0), -1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(RaveloTest_CallCount(), 0u);
    EXPECT_EQ(debug.entries(), std::vector<std::string>{"CBrellixCtrl: XGetOCRCodeline\n"});
  }
  // The front image: the device reads it, with the length rule and the numbers sign-extended.
  Forget();
  BSTR line = nullptr;
  EXPECT_EQ(Ocr(front, &line, 10, 1, 0), 0);
  EXPECT_GT(Text(line).size(), 20u);
  auto calls = CallsOf("GetOCRCodeline");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], static_cast<uint32_t>(front));
  EXPECT_EQ(calls[0].args[3], 255u);
  // The rear image is held too: the device is asked, and refuses it.
  Forget();
  EXPECT_EQ(Ocr(rear, &line, 60, -1, -2), -1);
  calls = CallsOf("GetOCRCodeline");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[3], 60u);
  EXPECT_EQ(calls[0].args[4], 0xFFFFFFFFu);
  EXPECT_EQ(calls[0].args[5], 0xFFFFFFFEu);
  // Once the document is released its address is refused again.
  SHORT rv = kCaller;
  Invoke(brellix_dispid::XFreeImages, {Host::I4(id), Host::I2(doc), Host::RefI2(&rv)});
  Forget();
  EXPECT_EQ(Ocr(front, &line, 0), -1);
  EXPECT_TRUE(CallsOf("GetOCRCodeline").empty());
  SysFreeString(line);
}

TEST_F(CodeLines, OcrAcceptsTheDataAddressOfABufferedSnippet) {
  const DWORD record = List(true, 9, {"snippet bytes"});
  auto* r = reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(record));
  const DWORD data =
      reinterpret_cast<const ImageEntry*>(static_cast<uintptr_t>(r->ImageTable))->pImage;
  Forget();
  BSTR none = nullptr;
  Ocr(static_cast<LONG>(data), &none, 0);
  EXPECT_EQ(CallsOf("GetOCRCodeline").size(), 1u);
  SysFreeString(none);
}

}  // namespace
}  // namespace brellix_test
