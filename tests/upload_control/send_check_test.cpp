// SendCheck against the HTTPS test service, through IDispatch and through the dual interface.
#include <gtest/gtest.h>

#include "remitra_host.h"

namespace upload_test {
namespace {

using ATL::CComBSTR;
using ATL::CComVariant;

class RemitraSendCheckTest : public UploadTest {
 protected:
  // SendCheck through IDispatch by name, with VARIANT arguments.
  HRESULT Send(const CComVariant& acct, const CComVariant& rout, const CComVariant& num,
               const CComVariant& micr, const CComVariant& front, const CComVariant& back,
               const CComVariant& cookie) {
    return disp_->Method(u"SendCheck", {acct, rout, num, micr, front, back, cookie});
  }
  HRESULT SendWithBack(const CComVariant& back) {
    return Send(Text(u"1234"), Text(u"011000015"), Text(u"101"), Text(u"T011000015T1234O"),
                Text(front_.c_str()), back, Text(u"sid=abc"));
  }
  void SetUp() override {
    UploadTest::SetUp();
    front_ = U16(MakeFile("front.tif", 70000).string());
    back_ = U16(MakeFile("back.tif", 50000).string());
  }
  std::u16string front_;
  std::u16string back_;
};

TEST_F(RemitraSendCheckTest, SixPartsInOrderWithByteExactFrontImage) {
  service().Configure({200, "accepted 42"});
  ASSERT_EQ(SendWithBack(NullText()), S_OK);
  EXPECT_EQ(LastResult(), u"accepted 42");

  RecordedRequest r = service().LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/admin/transaction/batchcheckacceptor.taf");
  EXPECT_EQ(r.parse_error, "");
  EXPECT_TRUE(r.content_type.starts_with("multipart/form-data"));
  EXPECT_EQ(r.PartNames(), (std::vector<std::string>{"acctnum", "routnum", "checknum", "micr",
                                                     "check_front_filename", "check_front_file"}));
  EXPECT_EQ(r.Part("acctnum")->data, "1234");
  EXPECT_EQ(r.Part("routnum")->data, "011000015");
  EXPECT_EQ(r.Part("checknum")->data, "101");
  EXPECT_EQ(r.Part("micr")->data, "T011000015T1234O");
  EXPECT_EQ(r.Part("check_front_filename")->data, "front.tif");
  const RecordedPart* file = r.Part("check_front_file");
  EXPECT_EQ(file->filename, "front.tif");
  EXPECT_EQ(file->content_type, "application/binary");
  EXPECT_EQ(file->data, ReadAll(dir_ / "front.tif"));
  EXPECT_EQ(r.Header("Cookie"), "sid=abc");
  EXPECT_EQ(r.Header("Expect"), std::nullopt);
}

TEST_F(RemitraSendCheckTest, EightPartsWithByteExactBackImage) {
  ASSERT_EQ(SendWithBack(Text(back_.c_str())), S_OK);
  RecordedRequest r = service().LastRequest();
  EXPECT_EQ(r.PartNames(), (std::vector<std::string>{"acctnum", "routnum", "checknum", "micr",
                                                     "check_front_filename", "check_front_file",
                                                     "check_back_filename", "check_back_file"}));
  EXPECT_EQ(r.Part("check_back_filename")->data, "back.tif");
  EXPECT_EQ(r.Part("check_back_file")->filename, "back.tif");
  EXPECT_EQ(r.Part("check_back_file")->content_type, "application/binary");
  EXPECT_EQ(r.Part("check_back_file")->data, ReadAll(dir_ / "back.tif"));
  EXPECT_EQ(r.Part("check_front_file")->data, ReadAll(dir_ / "front.tif"));
}

TEST_F(RemitraSendCheckTest, NoBackImageForEmptyNullOrTheWordNull) {
  // Only the text up to the first NUL counts: "null" followed by a NUL and more is "null",
  // and a string that starts with NUL is empty.
  for (const CComVariant& back : {NullText(), Text(u""), Text(u"null"), TextOfLength(u"null\0x", 6),
                                  TextOfLength(u"\0back.tif", 9)}) {
    const int before = service().RequestCount();
    ASSERT_EQ(SendWithBack(back), S_OK);
    ASSERT_EQ(service().RequestCount(), before + 1);
    EXPECT_EQ(service().LastRequest().parts.size(), 6u);
  }
}

TEST_F(RemitraSendCheckTest, CapitalisedNullIsABackImagePath) {
  // "NULL" names a file that does not exist: the form has eight parts, so reading it fails.
  for (const char16_t* word : {u"NULL", u"Null"}) {
    const int before = service().RequestCount();
    ASSERT_EQ(SendWithBack(Text(word)), S_OK);  // S_FALSE reaches a script as success
    EXPECT_EQ(LastResult(), u"Failed to open/read local data from file/application");
    EXPECT_EQ(service().RequestCount(), before);  // nothing complete reached the service
  }
  // Once a file of that name exists, it is sent as the back image.
  std::filesystem::current_path(dir_);
  MakeFile("NULL", 300);
  ASSERT_EQ(SendWithBack(Text(u"NULL")), S_OK);
  RecordedRequest r = service().LastRequest();
  ASSERT_EQ(r.parts.size(), 8u);
  EXPECT_EQ(r.Part("check_back_filename")->data, "NULL");
  EXPECT_EQ(r.Part("check_back_file")->filename, "NULL");
  EXPECT_EQ(r.Part("check_back_file")->data, ReadAll(dir_ / "NULL"));
}

TEST_F(RemitraSendCheckTest, NullNumbersAreLeftOutAndEmptyOnesSentEmpty) {
  ASSERT_EQ(Send(NullText(), NullText(), NullText(), Text(u"M"), Text(front_.c_str()), NullText(),
                 Text(u"c=1")),
            S_OK);
  EXPECT_EQ(service().LastRequest().PartNames(),
            (std::vector<std::string>{"micr", "check_front_filename", "check_front_file"}));

  ASSERT_EQ(Send(Text(u""), Text(u""), Text(u""), Text(u"M"), Text(front_.c_str()), NullText(),
                 Text(u"c=1")),
            S_OK);
  RecordedRequest r = service().LastRequest();
  ASSERT_EQ(r.parts.size(), 6u);
  for (const char* name : {"acctnum", "routnum", "checknum"}) EXPECT_EQ(r.Part(name)->data, "");

  // A value is its text up to the first NUL; a required one that starts with NUL is not
  // empty (it has characters), so it is sent, with empty content.
  ASSERT_EQ(Send(TextOfLength(u"12\0"
                              u"34",
                              5),
                 Text(u"2"), Text(u"3"), TextOfLength(u"\0M", 2), Text(front_.c_str()), NullText(),
                 TextOfLength(u"c=1\0d=2", 7)),
            S_OK);
  r = service().LastRequest();
  ASSERT_EQ(r.parts.size(), 6u);
  EXPECT_EQ(r.Part("acctnum")->data, "12");
  EXPECT_EQ(r.Part("micr")->data, "");
  EXPECT_EQ(r.Header("Cookie"), "c=1");
}

TEST_F(RemitraSendCheckTest, RequiredArgumentMissingGivesInvalidArgAndOpensNoConnection) {
  ASSERT_EQ(SendWithBack(NullText()), S_OK);  // LastResult "OK"
  const int connections = service().ConnectionCount();
  const CComVariant front = Text(front_.c_str());
  struct Case {
    CComVariant micr, front, cookie;
  };
  const Case cases[] = {
      {NullText(), front, Text(u"c")},
      {Text(u""), front, Text(u"c")},
      {Text(u"M"), NullText(), Text(u"c")},
      {Text(u"M"), Text(u""), Text(u"c")},
      {Text(u"M"), front, NullText()},
      {Text(u"M"), front, Text(u"")},
      // A line break would end the Cookie header and start headers of the caller's own.
      {Text(u"M"), front, Text(u"c=1\r\nX-Injected: yes")},
      {Text(u"M"), front, Text(u"c=1\nX-Injected: yes")},
      {Text(u"M"), front, Text(u"c=1\r")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(Text(u"1"), Text(u"2"), Text(u"3"), c.micr, c.front, NullText(), c.cookie),
              DISP_E_EXCEPTION);
    EXPECT_EQ(disp_->exception_scode(), E_INVALIDARG);
  }
  // Through the dual interface too.
  EXPECT_EQ(ctl_->SendCheck(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            E_INVALIDARG);
  EXPECT_EQ(LastResult(), u"OK");
  EXPECT_EQ(service().ConnectionCount(), connections);
}

TEST_F(RemitraSendCheckTest, WindowsStyleAndLinuxPathsGiveTheirFileNames) {
  std::filesystem::current_path(dir_);
  struct Case {
    std::string file;     // created in the current folder
    std::u16string path;  // as passed
    std::string name;     // expected file name
  };
  MakeFile("C:\\scans\\front.tif", 100);  // one file whose name holds backslashes
  MakeFile("\\lead.tif", 100);
  MakeFile("ends\\", 100);
  const Case cases[] = {
      {"C:\\scans\\front.tif", u"C:\\scans\\front.tif", "front.tif"},
      {"front.tif", u"front.tif", "front.tif"},
      {"\\lead.tif", u"\\lead.tif", "\\lead.tif"},
      {"front.tif", front_, "front.tif"},
      {"ends\\", u"ends\\", ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Send(Text(u"1"), Text(u"2"), Text(u"3"), Text(u"M"), Text(c.path.c_str()), NullText(),
                   Text(u"c")),
              S_OK)
        << c.file;
    RecordedRequest r = service().LastRequest();
    EXPECT_EQ(r.Part("check_front_filename")->data, c.name);
    EXPECT_NE(r.Part("check_front_file")->disposition.find("filename=\"" + c.name + "\""),
              std::string::npos)
        << r.Part("check_front_file")->disposition;
    EXPECT_EQ(r.Part("check_front_file")->data, ReadAll(dir_ / c.file));
  }
}

TEST_F(RemitraSendCheckTest, ServerErrorBodyIsTheResultWithSOk) {
  service().Configure({500, "internal trouble"});
  ASSERT_EQ(SendWithBack(NullText()), S_OK);
  EXPECT_EQ(LastResult(), u"internal trouble");
  service().Configure({500, ""});
  ASSERT_EQ(SendWithBack(NullText()), S_OK);
  EXPECT_EQ(LastResult(), u"");
}

TEST_F(RemitraSendCheckTest, BodyIsKeptUpToItsFirstNulByte) {
  service().Configure({200, std::string("before\0after", 12)});
  ASSERT_EQ(SendWithBack(NullText()), S_OK);
  EXPECT_EQ(LastResult(), u"before");
}

TEST_F(RemitraSendCheckTest, BodyInManyChunksIsJoinedInOrder) {
  std::string body;
  for (int i = 0; i < 400; ++i) body += "piece" + std::to_string(i) + ";";
  service().Configure({200, body, true, 40});
  ASSERT_EQ(SendWithBack(NullText()), S_OK);
  EXPECT_EQ(LastResult(), U16(body));
  service().Configure({200, body, false, 25});
  ASSERT_EQ(SendWithBack(NullText()), S_OK);
  EXPECT_EQ(LastResult(), U16(body));
}

TEST_F(RemitraSendCheckTest, DualInterfaceMainPath) {
  service().Configure({200, "dual ok"});
  CComBSTR acct(u"9"), rout(u"8"), num(u"7"), micr(u"M7"), front(front_.c_str()),
      back(back_.c_str()), cookie(u"k=v");
  ASSERT_EQ(ctl_->SendCheck(acct, rout, num, micr, front, back, cookie), S_OK);
  EXPECT_EQ(LastResult(), u"dual ok");
  RecordedRequest r = service().LastRequest();
  EXPECT_EQ(r.parts.size(), 8u);
  EXPECT_EQ(r.Part("acctnum")->data, "9");
  EXPECT_EQ(r.Header("Cookie"), "k=v");
}

TEST_F(RemitraSendCheckTest, ThroughDispidsWithTheResultReadByDispid) {
  service().Configure({200, "by dispid"});
  ASSERT_EQ(disp_->Call(DISPID_REMITRA_SENDCHECK, DISPATCH_METHOD,
                        {Text(u"1"), Text(u"2"), Text(u"3"), Text(u"M"), Text(front_.c_str()),
                         Text(u""), Text(u"c")}),
            S_OK);
  CComVariant result;
  ASSERT_EQ(disp_->Call(DISPID_REMITRA_LASTRESULT, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(Str(result.bstrVal), u"by dispid");
}

TEST_F(RemitraSendCheckTest, CharactersTheCodePageLacksBecomeItsDefaultCharacter) {
  // The thread's ANSI code page (1252 by default) has no U+0416; it goes out as '?'.
  ASSERT_EQ(Send(Text(u"\u0416\u00e9"), Text(u"2"), Text(u"3"), Text(u"M"), Text(front_.c_str()),
                 NullText(), Text(u"c")),
            S_OK);
  EXPECT_EQ(service().LastRequest().Part("acctnum")->data, "?\xe9");
}

}  // namespace
}  // namespace upload_test
