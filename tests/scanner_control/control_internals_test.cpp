// The control's cached record and print font, read from inside: the record and font
// defaults and the font setters' edge cases. (What the document lists hold is checked as a
// container sees it, through XGetImage, in document_buffers_test.cpp.)
#include <cstring>
#include "brellix_ctrl.h"
#include "brellix_dispids.h"
#include "brellix_host.h"

namespace {

class Probe : public CBrellixCtrl {
 public:
  using CBrellixCtrl::m_DeviceParams;
  using CBrellixCtrl::m_PrintFont;
  ~Probe() override = default;

  HRESULT Call(DISPID dispid, std::vector<VARIANT> args) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS dp = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr);
  }
  SHORT SetLogFont(SHORT id, LONG value) {
    SHORT rv = 77;
    EXPECT_EQ(Call(brellix_dispid::XSetLogFont,
                   {brellix_test::Host::I4(0), brellix_test::Host::I2(id),
                    brellix_test::Host::RefI4(&value), brellix_test::Host::RefI2(&rv)}),
              S_OK);
    return rv;
  }
  SHORT SetLogFontFace(const char16_t* name) {
    SHORT rv = 77;
    BSTR b = name ? SysAllocString(name) : nullptr;
    EXPECT_EQ(Call(brellix_dispid::XSetLogFontFace,
                   {brellix_test::Host::I4(0), brellix_test::Host::Bstr(b),
                    brellix_test::Host::RefI2(&rv)}),
              S_OK);
    SysFreeString(b);
    return rv;
  }
  LONG StartUp() {
    LONG id = 0;
    SHORT rv = 77;
    EXPECT_EQ(Call(brellix_dispid::XStartUp,
                   {brellix_test::Host::RefI4(&id), brellix_test::Host::RefI2(&rv)}),
              S_OK);
    EXPECT_EQ(rv, 0);
    return id;
  }
};

struct ProbeDeleter {
  void operator()(Probe* p) const { p->InternalRelease(); }
};
using ProbePtr = std::unique_ptr<Probe, ProbeDeleter>;

ProbePtr NewProbe() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return ProbePtr(new Probe);
}

// The default record byte by byte: only these bytes are nonzero.
std::vector<BYTE> DefaultRecordBytes() {
  std::vector<BYTE> b(520, 0);
  b[0] = 1;
  b[4] = 1;
  b[16] = 0x3F;
  for (int n = 0; n < 10; ++n) b[108 + 40 * n + 36] = 1;
  b[512] = 1;
  b[516] = 1;
  return b;
}

std::vector<BYTE> Bytes(const _DeviceParameters& p) {
  const BYTE* raw = reinterpret_cast<const BYTE*>(&p);
  return std::vector<BYTE>(raw, raw + sizeof(p));
}

void ExpectDefaultFont(const LOGFONTA& f) {
  EXPECT_EQ(f.lfHeight, -16);
  EXPECT_EQ(f.lfWidth, 0);
  EXPECT_EQ(f.lfEscapement, 0);
  EXPECT_EQ(f.lfOrientation, 0);
  EXPECT_EQ(f.lfWeight, 400);
  EXPECT_EQ(f.lfItalic, 0);
  EXPECT_EQ(f.lfUnderline, 0);
  EXPECT_EQ(f.lfStrikeOut, 0);
  EXPECT_EQ(f.lfCharSet, 1);
  EXPECT_EQ(f.lfOutPrecision, 5);
  EXPECT_EQ(f.lfClipPrecision, 5);
  EXPECT_EQ(f.lfQuality, 0);
  EXPECT_EQ(f.lfPitchAndFamily, 0);
  EXPECT_STREQ(f.lfFaceName, "Arial");
}

class Internals : public ::testing::Test {
 protected:
  void SetUp() override { RaveloTest_Reset(); }
  void TearDown() override {
    probe.reset();
    RaveloTest_Reset();
  }
  ProbePtr probe = NewProbe();
};

TEST_F(Internals, RecordAndFontHoldTheirDefaultsBeforeAndAfterStartUp) {
  EXPECT_EQ(Bytes(probe->m_DeviceParams), DefaultRecordBytes());
  ExpectDefaultFont(probe->m_PrintFont);
  probe->m_DeviceParams.PrintEnable = 0x10001;
  probe->m_DeviceParams.Snippets[9].Millimiters = 0;
  probe->m_DeviceParams.Reserved[1] = 0x55;
  EXPECT_EQ(probe->SetLogFontFace(u"Courier"), 0);
  EXPECT_EQ(probe->SetLogFont(1, -24), 0);
  probe->StartUp();
  std::vector<BYTE> expected = DefaultRecordBytes();
  expected[18] = 0x55;  // the reserved bytes are left as they are
  EXPECT_EQ(Bytes(probe->m_DeviceParams), expected);
  ExpectDefaultFont(probe->m_PrintFont);
}

TEST_F(Internals, SetLogFontStoresEachMemberAndIgnoresUnknownIds) {
  struct Case {
    SHORT id;
    LONG value;
    LONG LOGFONTA::*wide;
    BYTE LOGFONTA::*narrow;
    LONG expected;
  } cases[] = {{1, -24, &LOGFONTA::lfHeight, nullptr, -24},
               {2, 7, &LOGFONTA::lfWidth, nullptr, 7},
               {3, 900, &LOGFONTA::lfEscapement, nullptr, 900},
               {4, -900, &LOGFONTA::lfOrientation, nullptr, -900},
               {5, 700, &LOGFONTA::lfWeight, nullptr, 700},
               {6, 0x1FF, nullptr, &LOGFONTA::lfItalic, 0xFF},
               {7, 1, nullptr, &LOGFONTA::lfUnderline, 1},
               {8, 0x101, nullptr, &LOGFONTA::lfStrikeOut, 1},
               {9, 0, nullptr, &LOGFONTA::lfCharSet, 0},
               {10, 3, nullptr, &LOGFONTA::lfOutPrecision, 3},
               {11, 2, nullptr, &LOGFONTA::lfClipPrecision, 2},
               {12, 0x302, nullptr, &LOGFONTA::lfQuality, 2},
               {13, 0x22, nullptr, &LOGFONTA::lfPitchAndFamily, 0x22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(probe->SetLogFont(c.id, c.value), 0);
    if (c.wide)
      EXPECT_EQ(probe->m_PrintFont.*c.wide, c.expected);
    else
      EXPECT_EQ(probe->m_PrintFont.*c.narrow, c.expected);
  }
  LOGFONTA before = probe->m_PrintFont;
  for (SHORT id : {0, 14, -1}) EXPECT_EQ(probe->SetLogFont(id, 5), 0);
  EXPECT_EQ(std::memcmp(&before, &probe->m_PrintFont, sizeof(before)), 0);
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
}

TEST_F(Internals, SetLogFontFaceCutsLongNamesTo31Characters) {
  const std::u16string forty(40, u'a');
  const std::u16string thirtyTwo(32, u'b');
  EXPECT_EQ(probe->SetLogFontFace(forty.c_str()), 0);
  EXPECT_EQ(std::string(probe->m_PrintFont.lfFaceName), std::string(31, 'a'));
  EXPECT_EQ(probe->SetLogFontFace(thirtyTwo.c_str()), 0);
  EXPECT_EQ(std::string(probe->m_PrintFont.lfFaceName), std::string(31, 'b'));
  EXPECT_EQ(probe->SetLogFontFace(u""), 0);
  EXPECT_STREQ(probe->m_PrintFont.lfFaceName, "");
  EXPECT_EQ(probe->SetLogFontFace(u"Times"), 0);
  EXPECT_EQ(probe->SetLogFontFace(nullptr), 0);
  EXPECT_STREQ(probe->m_PrintFont.lfFaceName, "");
  // ANSI text: a character of the code page arrives as its byte.
  EXPECT_EQ(probe->SetLogFontFace(u"Caf\u00e9"), 0);
  EXPECT_STREQ(probe->m_PrintFont.lfFaceName, "Caf\xe9");
}

}  // namespace
