// The snippet and image parameter methods through IDispatch: slot and image selection,
// where the values land in the record the device receives, what the getters hand out, the
// invalid numbers; and the road of a check whose image and snippet formats were set
// through these methods.
#include "brellix_dispids.h"
#include "parameter_fixture.h"
#include "winplat/address32.h"
#include "winplat/testing/debug_capture.h"

namespace brellix_test {
namespace {

class ImageAndSnippetParameterTest : public ParameterTest {};

// The out-arguments of XGetSnippetProperties, preset to the caller's values (the flags to
// the opposite of a default slot's).
struct SnippetOuts {
  LONG enable = kCallerI4;
  VARIANT_BOOL front = VARIANT_TRUE;
  SHORT v[7] = {kCallerI2, kCallerI2, kCallerI2, kCallerI2, kCallerI2, kCallerI2, kCallerI2};
  VARIANT_BOOL millimetres = VARIANT_FALSE;
  SHORT rv = kCallerI2;

  Args ArgsFor(LONG id, SHORT slot) {
    Args a = {Host::I4(id), Host::I2(slot), Host::RefI4(&enable), RefBool(&front)};
    for (SHORT& x : v) a.push_back(Host::RefI2(&x));
    a.push_back(RefBool(&millimetres));
    a.push_back(Host::RefI2(&rv));
    return a;
  }
  bool Untouched() const {
    for (SHORT x : v)
      if (x != kCallerI2) return false;
    return enable == kCallerI4 && front == VARIANT_TRUE && millimetres == VARIANT_FALSE;
  }
};

// The out-arguments of the image getters.
struct ImageOuts {
  LONG format = kCallerI4;
  SHORT v[4] = {kCallerI2, kCallerI2, kCallerI2, kCallerI2};
  SHORT rv = kCallerI2;

  Args ArgsFor(LONG id, SHORT image) {
    Args a = {Host::I4(id), Host::I2(image), Host::RefI4(&format)};
    for (SHORT& x : v) a.push_back(Host::RefI2(&x));
    a.push_back(Host::RefI2(&rv));
    return a;
  }
  bool Untouched() const {
    for (SHORT x : v)
      if (x != kCallerI2) return false;
    return format == kCallerI4;
  }
};

Args SnippetArgs(LONG id, SHORT slot, SHORT* rv) {
  return {Host::I4(id), Host::I2(slot), Host::I4(-7),     BoolArg(5),   Host::I2(-1),
          Host::I2(20), Host::I2(300),  Host::I2(-32768), Host::I2(90), Host::I2(8),
          Host::I2(3),  BoolArg(0),     Host::RefI2(rv)};
}

// What SnippetArgs stores: Enable and Front as absolute values, the I2s sign-extended.
SnippetProperties SnippetStored() {
  return {7, 1, -1, 20, 300, -32768, 90, 8, 3, 0};
}

// ---- Snippets ----

TEST_F(ImageAndSnippetParameterTest, SnippetSetterFillsItsSlotOfTheRecordAndTheGetterHandsItOut) {
  for (SHORT slot : {0, 9}) {
    SCOPED_TRACE(slot);
    Forget();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetSnippetProperties, SnippetArgs(id, slot, &rv));
    EXPECT_EQ(rv, 0);
    ExpectLog("CBrellixCtrl: XSetSnippetProperties\n");
    _DeviceParameters expected = DefaultRecord();
    if (slot == 9) expected.Snippets[0] = SnippetStored();
    expected.Snippets[slot] = SnippetStored();
    const _DeviceParameters sent = OnlySentRecord();
    EXPECT_TRUE(SameRecord(sent, expected));
    // Slot n begins at byte 108 + 40 n: slot 9 is bytes 468 to 507.
    const size_t at = 108 + 40 * static_cast<size_t>(slot);
    EXPECT_EQ(FieldAt(sent, at), 7);
    EXPECT_EQ(FieldAt(sent, at + 20), -32768);
    EXPECT_EQ(FieldAt(sent, at + 36), 0);

    Forget();
    SnippetOuts out;
    out.front = VARIANT_FALSE;
    out.millimetres = VARIANT_TRUE;
    Invoke(brellix_dispid::XGetSnippetProperties, out.ArgsFor(id, slot));
    EXPECT_EQ(out.rv, 0);
    EXPECT_EQ(out.enable, 7);
    EXPECT_EQ(out.front, VARIANT_TRUE);
    EXPECT_EQ(std::vector<SHORT>(out.v, out.v + 7),
              (std::vector<SHORT>{-1, 20, 300, -32768, 90, 8, 3}));
    EXPECT_EQ(out.millimetres, VARIANT_FALSE);
    ExpectNoDeviceCall();
    ExpectLog("CBrellixCtrl: XGetSnippetProperties\n");
  }
}

TEST_F(ImageAndSnippetParameterTest, SnippetGetterHandsOutFlagsWholeAndTheOtherFieldsLow16Bits) {
  _DeviceParameters record = DefaultRecord();
  record.Snippets[3] = {0x10005, 0, 0x10006, -1, 0x7FFF0001, 0, 0, 0, 0x20003, -4};
  ASSERT_EQ(SetWhole(record), 0);
  SnippetOuts out;
  Invoke(brellix_dispid::XGetSnippetProperties, out.ArgsFor(id, 3));
  EXPECT_EQ(out.enable, 0x10005);
  EXPECT_EQ(out.front, VARIANT_FALSE);
  EXPECT_EQ(out.v[0], 6);
  EXPECT_EQ(out.v[1], -1);
  EXPECT_EQ(out.v[2], 1);
  EXPECT_EQ(out.v[6], 3);
  EXPECT_EQ(out.millimetres, VARIANT_TRUE);
}

TEST_F(ImageAndSnippetParameterTest, SnippetSetterDoesNotReportARefusedRecord) {
  RaveloTest_SetResult("SetDeviceParameters", 0);
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetSnippetProperties, SnippetArgs(id, 4, &rv));
  EXPECT_EQ(rv, 0);
  SnippetOuts out;
  Invoke(brellix_dispid::XGetSnippetProperties, out.ArgsFor(id, 4));
  EXPECT_EQ(out.enable, 7);
}

TEST_F(ImageAndSnippetParameterTest, InvalidSnippetNumbersAreShownAndReportedAndChangeNothing) {
  for (SHORT slot : {10, -1, 32767, -32768}) {
    SCOPED_TRACE(slot);
    Forget();
    winplat::MessageBoxCapture boxes;
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetSnippetProperties, SnippetArgs(id, slot, &rv));
    EXPECT_EQ(rv, -1);
    ExpectNoDeviceCall();
    ASSERT_EQ(boxes.entries().size(), 1u);
    EXPECT_EQ(boxes.entries()[0].text, "Not Valid Snippet Number. Allowed range: 0..9");
    EXPECT_EQ(boxes.entries()[0].type & 0xF, static_cast<UINT>(MB_OK));

    boxes.clear();
    SnippetOuts out;
    Invoke(brellix_dispid::XGetSnippetProperties, out.ArgsFor(id, slot));
    EXPECT_EQ(out.rv, -1);
    EXPECT_TRUE(out.Untouched());
    ASSERT_EQ(boxes.entries().size(), 1u);
    EXPECT_EQ(boxes.entries()[0].text, "Not Valid Snippet Number. Allowed range: 0..9");
    ExpectNoDeviceCall();
  }
  EXPECT_TRUE(SameRecord(CopyAsSent(), DefaultRecord()));
}

// ---- Images ----

struct ImageCase {
  DISPID set, get;
  const char* side;
  SHORT image;
  size_t offset;
};

const ImageCase kImages[] = {
    {brellix_dispid::XSetImagePropertiesFront, brellix_dispid::XGetImagePropertiesFront, "Front", 1,
     28},
    {brellix_dispid::XSetImagePropertiesFront, brellix_dispid::XGetImagePropertiesFront, "Front", 2,
     48},
    {brellix_dispid::XSetImagePropertiesRear, brellix_dispid::XGetImagePropertiesRear, "Rear", 1,
     68},
    {brellix_dispid::XSetImagePropertiesRear, brellix_dispid::XGetImagePropertiesRear, "Rear", 2,
     88},
};

Args ImageArgs(LONG id, SHORT image, SHORT* rv) {
  return {Host::I4(id),  Host::I2(image), Host::I4(0x10003), Host::I2(-1),
          Host::I2(300), Host::I2(1),     Host::I2(-32768),  Host::RefI2(rv)};
}

TEST_F(ImageAndSnippetParameterTest, ImageSettersFillTheirSideAndNumberAndTheGettersHandThemOut) {
  for (const ImageCase& c : kImages) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.image);
    Forget();
    SHORT rv = kCallerI2;
    Invoke(c.set, ImageArgs(id, c.image, &rv));
    EXPECT_EQ(rv, 0);
    ExpectLog((std::string("CBrellixCtrl: XSetImageProperties") + c.side + "\n").c_str());
    const _DeviceParameters sent = OnlySentRecord();
    const LONG expected[] = {0x10003, -1, 300, 1, -32768};
    for (size_t f = 0; f < 5; ++f) EXPECT_EQ(FieldAt(sent, c.offset + 4 * f), expected[f]) << f;
    // Nothing else changes.
    _DeviceParameters rest = sent;
    std::memset(reinterpret_cast<BYTE*>(&rest) + c.offset, 0, sizeof(ImageProperties));
    _DeviceParameters defaults = DefaultRecord();
    for (const ImageCase& earlier : kImages) {
      if (&earlier == &c) break;
      std::memset(reinterpret_cast<BYTE*>(&rest) + earlier.offset, 0, sizeof(ImageProperties));
    }
    EXPECT_TRUE(SameRecord(rest, defaults));

    Forget();
    ImageOuts out;
    Invoke(c.get, out.ArgsFor(id, c.image));
    EXPECT_EQ(out.rv, 0);
    EXPECT_EQ(out.format, 0x10003);
    EXPECT_EQ(std::vector<SHORT>(out.v, out.v + 4), (std::vector<SHORT>{-1, 300, 1, -32768}));
    ExpectNoDeviceCall();
    ExpectLog((std::string("CBrellixCtrl: XGetImageProperties") + c.side + "\n").c_str());
  }
}

TEST_F(ImageAndSnippetParameterTest, ImageGettersHandOutTheFormatWholeAndTheOthersLow16Bits) {
  _DeviceParameters record = DefaultRecord();
  record.RearImage2 = {0x7FFFFFFF, 0x10001, 0x123456, -2, 0x180};
  ASSERT_EQ(SetWhole(record), 0);
  ImageOuts out;
  Invoke(brellix_dispid::XGetImagePropertiesRear, out.ArgsFor(id, 2));
  EXPECT_EQ(out.format, 0x7FFFFFFF);
  EXPECT_EQ(std::vector<SHORT>(out.v, out.v + 4), (std::vector<SHORT>{1, 0x3456, -2, 0x180}));
}

TEST_F(ImageAndSnippetParameterTest, OtherImageNumbersChangeSendAndHandOutNothing) {
  for (const ImageCase& c : kImages) {
    for (SHORT image : {0, 3, -1, 257}) {
      SCOPED_TRACE(testing::Message() << c.side << " " << image);
      Forget();
      SHORT rv = kCallerI2;
      Invoke(c.set, ImageArgs(id, image, &rv));
      EXPECT_EQ(rv, 0);
      ExpectNoDeviceCall();
      ImageOuts out;
      Invoke(c.get, out.ArgsFor(id, image));
      EXPECT_EQ(out.rv, 0);
      EXPECT_TRUE(out.Untouched());
    }
  }
  EXPECT_TRUE(SameRecord(CopyAsSent(), DefaultRecord()));
}

TEST_F(ImageAndSnippetParameterTest, ImageSettersDoNotReportARefusedRecord) {
  RaveloTest_SetResult("SetDeviceParameters", 0);
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetImagePropertiesRear, ImageArgs(id, 1, &rv));
  EXPECT_EQ(rv, 0);
  ImageOuts out;
  Invoke(brellix_dispid::XGetImagePropertiesRear, out.ArgsFor(id, 1));
  EXPECT_EQ(out.format, 0x10003);
}

// ---- The road of a check with the formats set through the parameter methods ----

std::string Bytes(DWORD address, size_t count) {
  return std::string(winplat::FromAddress32<const char>(address), count);
}

// The images of a document record handed out by an image or snippet event.
std::vector<std::string> ImagesOf(DWORD record_address) {
  const auto* record = winplat::FromAddress32<const _ImagesStruct>(record_address);
  const auto* table = winplat::FromAddress32<const ImageEntry>(record->ImageTable);
  std::vector<std::string> images;
  for (DWORD i = 0; i < record->ImageCount; ++i)
    images.push_back(Bytes(table[i].pImage, table[i].Len));
  return images;
}

TEST_F(ImageAndSnippetParameterTest, ACheckIsScannedInTheFormatsSetThroughTheParameterMethods) {
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetImagePropertiesFront,
         {Host::I4(id), Host::I2(1), Host::I4(RAVELO_FORMAT_BMP), Host::I2(0), Host::I2(100),
          Host::I2(8), Host::I2(0), Host::RefI2(&rv)});
  ASSERT_EQ(rv, 0);
  Invoke(brellix_dispid::XSetImagePropertiesRear,
         {Host::I4(id), Host::I2(1), Host::I4(RAVELO_FORMAT_TIFF_G4), Host::I2(0), Host::I2(100),
          Host::I2(1), Host::I2(128), Host::RefI2(&rv)});
  ASSERT_EQ(rv, 0);
  Invoke(brellix_dispid::XSetSnippetProperties,
         {Host::I4(id), Host::I2(0), Host::I4(1), BoolArg(VARIANT_TRUE), Host::I2(5), Host::I2(5),
          Host::I2(40), Host::I2(20), Host::I2(0), Host::I2(8), Host::I2(RAVELO_FORMAT_JPEG),
          BoolArg(VARIANT_TRUE), Host::RefI2(&rv)});
  ASSERT_EQ(rv, 0);
  const _DeviceParameters last_sent = SentRecords().back();
  EXPECT_EQ(last_sent.FrontImage1.Format, RAVELO_FORMAT_BMP);
  EXPECT_EQ(last_sent.RearImage1.Format, RAVELO_FORMAT_TIFF_G4);
  EXPECT_EQ(last_sent.Snippets[0].Compression, RAVELO_FORMAT_JPEG);
  EXPECT_EQ(last_sent.Snippets[0].Enable, 1);
  EXPECT_EQ(last_sent.OneDocMode, 1);

  ASSERT_TRUE(RaveloTest_LoadDeck(id, 11, 3));
  host.Connect();
  Forget();
  Invoke(brellix_dispid::XOnLine, {Host::I4(id), Host::RefI2(&rv)});
  ASSERT_EQ(rv, 0);
  Invoke(brellix_dispid::XStartFeeding, {Host::I4(id), Host::RefI2(&rv)});
  ASSERT_EQ(rv, 0);
  ASSERT_TRUE(RaveloTest_WaitFeedingDone(id, 20000));
  host.Pump();

  // The device fed with the record the setters sent last, and nothing sent another.
  EXPECT_TRUE(SentRecords().empty());
  RaveloDeviceReport report{};
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &report));
  EXPECT_TRUE(SameRecord(report.params, last_sent));
  EXPECT_EQ(report.documents_fed, 1) << "one-document mode";

  std::vector<DWORD> image_records, snippet_records;
  for (const Event& e : host.sink.events) {
    if (e.dispid == brellix_dispid::XEventImageReady) image_records.push_back(e.values[0]);
    if (e.dispid == brellix_dispid::XEventSnippetReady) snippet_records.push_back(e.values[0]);
  }
  ASSERT_EQ(image_records.size(), 1u);
  const std::vector<std::string> images = ImagesOf(image_records[0]);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].substr(0, 2), "BM");
  const std::string tiff = images[1].substr(0, 4);
  EXPECT_TRUE(tiff == std::string("II*\0", 4) || tiff == std::string("MM\0*", 4));
  ASSERT_EQ(snippet_records.size(), 1u);
  const std::vector<std::string> snippets = ImagesOf(snippet_records[0]);
  ASSERT_EQ(snippets.size(), 1u);
  EXPECT_EQ(snippets[0].substr(0, 3), "\xFF\xD8\xFF");
}

}  // namespace
}  // namespace brellix_test
