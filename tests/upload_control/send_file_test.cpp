// SendFile against the HTTPS test service.
#include <gtest/gtest.h>

#include "remitra_host.h"

namespace upload_test {
namespace {

using ATL::CComBSTR;
using ATL::CComVariant;

class RemitraSendFileTest : public UploadTest {
 protected:
  HRESULT Send(const CComVariant& path, const CComVariant& cookie) {
    return disp_->Method(u"SendFile", {path, cookie});
  }
};

TEST_F(RemitraSendFileTest, TwoPartsWithByteExactFileAndFormDefaults) {
  const std::u16string path = U16(MakeFile("upload.dat", 123457).string());
  service().Configure({200, "file stored"});
  ASSERT_EQ(Send(Text(path.c_str()), Text(u"session=77")), S_OK);
  EXPECT_EQ(LastResult(), u"file stored");

  RecordedRequest r = service().LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/admin/transaction/checkacceptor.taf");
  EXPECT_EQ(r.parse_error, "");
  EXPECT_EQ(r.PartNames(), (std::vector<std::string>{"check_filename", "check_file"}));
  EXPECT_EQ(r.Part("check_filename")->data, "upload.dat");
  // No file name or type of its own: the form builder's defaults (the path's base name and
  // the generic binary type).
  EXPECT_EQ(r.Part("check_file")->filename, "upload.dat");
  EXPECT_EQ(r.Part("check_file")->content_type, "application/octet-stream");
  EXPECT_EQ(r.Part("check_file")->data, ReadAll(dir_ / "upload.dat"));
  EXPECT_EQ(r.Header("Cookie"), "session=77");
  EXPECT_EQ(r.Header("Expect"), std::nullopt);
}

TEST_F(RemitraSendFileTest, NullCookieSendsNoCookieHeader) {
  const std::u16string path = U16(MakeFile("a.bin", 10).string());
  ASSERT_EQ(Send(Text(path.c_str()), NullText()), S_OK);
  EXPECT_EQ(service().LastRequest().Header("Cookie"), std::nullopt);
  EXPECT_EQ(service().LastRequest().Header("Expect"), std::nullopt);
}

TEST_F(RemitraSendFileTest, EmptyPathGivesInvalidArgLeavesResultAndOpensNoConnection) {
  const std::u16string path = U16(MakeFile("a.bin", 10).string());
  service().Configure({200, "first"});
  ASSERT_EQ(Send(Text(path.c_str()), NullText()), S_OK);
  const int connections = service().ConnectionCount();
  for (const CComVariant& empty : {NullText(), Text(u"")}) {
    EXPECT_EQ(Send(empty, Text(u"c")), DISP_E_EXCEPTION);
    EXPECT_EQ(disp_->exception_scode(), E_INVALIDARG);
  }
  // A cookie with a line break would add headers of the caller's own to the request.
  for (const char16_t* cookie : {u"c=1\r\nX-Injected: yes", u"c=1\nHost: elsewhere", u"\r"}) {
    EXPECT_EQ(Send(Text(path.c_str()), Text(cookie)), DISP_E_EXCEPTION);
    EXPECT_EQ(disp_->exception_scode(), E_INVALIDARG);
  }
  EXPECT_EQ(ctl_->SendFile(nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(LastResult(), u"first");
  EXPECT_EQ(service().ConnectionCount(), connections);
}

TEST_F(RemitraSendFileTest, MissingFileFailsWithTheLibraryText) {
  CComBSTR path(U16((dir_ / "absent.bin").string()).c_str());
  EXPECT_EQ(ctl_->SendFile(path, nullptr), S_FALSE);
  EXPECT_EQ(LastResult(), u"Failed to open/read local data from file/application");
}

TEST_F(RemitraSendFileTest, AnswersOfEveryKindBecomeTheResult) {
  const std::u16string path = U16(MakeFile("a.bin", 2000).string());
  std::string many;
  for (int i = 0; i < 300; ++i) many += std::to_string(i) + ",";
  struct Case {
    Answer answer;
    std::u16string expected;
    std::string location = "";
  };
  const Case cases[] = {
      {{500, "server failed"}, u"server failed"},
      {{404, ""}, u""},
      {{200, std::string("ab\0cd", 5)}, u"ab"},
      {{200, many, true, 30}, U16(many)},
      // No redirect is followed: the service sees one request, and the body is the result.
      {{302, "moved"}, u"moved", "/admin/transaction/elsewhere.taf"},
      {{307, "kept"}, u"kept", "/admin/transaction/checkacceptor.taf"},
  };
  for (const Case& c : cases) {
    service().Configure(c.answer, c.location);
    const int before = service().RequestCount();
    ASSERT_EQ(Send(Text(path.c_str()), Text(u"c")), S_OK);
    EXPECT_EQ(LastResult(), c.expected) << c.answer.status;
    EXPECT_EQ(service().RequestCount(), before + 1) << c.answer.status;
  }
}

TEST_F(RemitraSendFileTest, DualInterfaceMainPath) {
  const std::u16string path = U16(MakeFile("dual.bin", 4096).string());
  service().Configure({200, "dual"});
  CComBSTR p(path.c_str()), cookie(u"x=1");
  ASSERT_EQ(ctl_->SendFile(p, cookie), S_OK);
  EXPECT_EQ(LastResult(), u"dual");
  EXPECT_EQ(service().LastRequest().Part("check_file")->data, ReadAll(dir_ / "dual.bin"));
}

}  // namespace
}  // namespace upload_test
