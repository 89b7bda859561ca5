// The control object as a container sees it: creation and destruction, framework operations,
// the dispatch rules and the release of buffered records at destruction.
#include <cstring>
#include "brellix_dispids.h"
#include "brellix_host.h"

using brellix_test::Calls;
using brellix_test::Host;

namespace {

const std::vector<std::string> kDestructionTail = {
    "CBrellixCtrl: Freeing All Local Images.\n\tNumber of documents buffered: 0.\n",
    "CBrellixCtrl: Freeing All Local Snippets.\n\tNumber of documents buffered: 0.\n",
    "BrellixCtrl: Message Window Destructor"};

TEST(ControlObject, CreateAndDestroyWritesTheLifecycleLinesAndCallsNoDevice) {
  winplat::DebugCapture debug;
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  EXPECT_EQ(host.CanUnloadNow(), S_FALSE);
  host.Destroy();
  std::vector<std::string> expected = {"CBrellixCtrl: Performing initialization.\n",
                                       "BrellixCtrl: Message Window Constructor",
                                       "CBrellixCtrl: Performing clean up.\n"};
  expected.insert(expected.end(), kDestructionTail.begin(), kDestructionTail.end());
  EXPECT_EQ(debug.entries(), expected);
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
  EXPECT_EQ(host.CanUnloadNow(), S_OK);
}

TEST(ControlObject, AnswersItsMiscStatusUserTypeAndOnePropertyPage) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  IOleObject* ole = nullptr;
  ASSERT_EQ(host.control->QueryInterface(__uuidof(IOleObject), reinterpret_cast<void**>(&ole)),
            S_OK);
  DWORD status = 0;
  EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 0x20491u);
  LPOLESTR type = nullptr;
  ASSERT_EQ(ole->GetUserType(USERCLASSTYPE_FULL, &type), S_OK);
  EXPECT_EQ(std::u16string(type), u"Brellix Control");
  CoTaskMemFree(type);
  CLSID clsid{};
  EXPECT_EQ(ole->GetUserClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, brellix_test::CLSID_Brellix);
  ole->Release();

  ISpecifyPropertyPages* pages = nullptr;
  ASSERT_EQ(host.control->QueryInterface(__uuidof(ISpecifyPropertyPages),
                                         reinterpret_cast<void**>(&pages)),
            S_OK);
  CAUUID ids{};
  ASSERT_EQ(pages->GetPages(&ids), S_OK);
  ASSERT_EQ(ids.cElems, 1u);
  EXPECT_EQ(ids.pElems[0], brellix_test::CLSID_BrellixPropPage);
  CoTaskMemFree(ids.pElems);
  pages->Release();

  IProvideClassInfo2* info = nullptr;
  ASSERT_EQ(
      host.control->QueryInterface(__uuidof(IProvideClassInfo2), reinterpret_cast<void**>(&info)),
      S_OK);
  GUID events{};
  EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
  EXPECT_EQ(events, brellix_test::DIID__DBrellixEvents);
  info->Release();
}

TEST(ControlObject, DestructionReleasesEveryRecordImagesBeforeSnippets) {
  winplat::DebugCapture debug;
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  host.StartUp();
  const char bytes[] = "image";
  RaveloImageData image{bytes, sizeof(bytes)};
  DWORD snippet1 = RaveloTest_MakeRecord(TRUE, 4, 1, &image, 1);
  DWORD image1 = RaveloTest_MakeRecord(FALSE, 4, 0, &image, 1);
  DWORD image2 = RaveloTest_MakeRecord(FALSE, 70000, 0, &image, 1);
  DWORD image3 = RaveloTest_MakeRecord(FALSE, 4, 0, &image, 1);
  UINT kinds[] = {RAVELO_NOTIFY_SNIPPETS, RAVELO_NOTIFY_IMAGES, RAVELO_NOTIFY_IMAGES,
                  RAVELO_NOTIFY_IMAGES};
  DWORD values[] = {snippet1, image1, image2, image3};
  ASSERT_TRUE(RaveloTest_PostNotifications(kinds, values, 4));
  host.Pump();
  ASSERT_EQ(RaveloTest_LiveRecords(), 4u);
  RaveloTest_ClearCalls();
  debug.clear();

  host.Destroy();
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  std::vector<std::pair<std::string, uint64_t>> released;
  for (const RaveloCall& c : Calls()) released.emplace_back(c.function, c.args[0]);
  // Documents one number at a time, in the order their first record arrived.
  std::vector<std::pair<std::string, uint64_t>> expected = {{"FreeImagesBuffer", image1},
                                                            {"FreeImagesBuffer", image3},
                                                            {"FreeImagesBuffer", image2},
                                                            {"FreeSnippetBuffer", snippet1}};
  EXPECT_EQ(released, expected);
  std::vector<std::string> lines = debug.entries();
  std::vector<std::string> expected_lines = {
      "CBrellixCtrl: Performing clean up.\n",
      "CBrellixCtrl: Freeing All Local Images.\n\tNumber of documents buffered: 3.\n",
      "CBrellixCtrl: XFreeImages\n",
      "\t1 documents worth of images buffered.\n",
      "CBrellixCtrl: XFreeImages\n",
      "\t0 documents worth of images buffered.\n",
      "CBrellixCtrl: Freeing All Local Snippets.\n\tNumber of documents buffered: 1.\n",
      "CBrellixCtrl: XFreeSnippets\n",
      "\t0 documents worth of snippets buffered.\n",
      "BrellixCtrl: Message Window Destructor"};
  EXPECT_EQ(lines, expected_lines);
}

TEST(ControlObject, ARefusedReleaseStillEmptiesTheList) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  host.StartUp();
  DWORD record = RaveloTest_MakeRecord(FALSE, 1, 0, nullptr, 0);
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record));
  host.Pump();
  RaveloTest_SetResult("FreeImagesBuffer", 0);
  RaveloTest_ClearCalls();
  host.Destroy();
  ASSERT_EQ(RaveloTest_CallCount(), 1u);
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
}

// ---- Dispatch rules --------------------------------------------------------------------

TEST(Dispatch, NamesMatchWithoutRegardToCase) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  struct Case {
    const char16_t* name;
    DISPID dispid;
    HRESULT hr;
  } cases[] = {{u"XStartUp", brellix_dispid::XStartUp, S_OK},
               {u"xstartup", brellix_dispid::XStartUp, S_OK},
               {u"XSETLOGFONTFACE", brellix_dispid::XSetLogFontFace, S_OK},
               {u"XOffLine", brellix_dispid::XOffLine, S_OK},
               {u"XNoSuchMethod", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME}};
  for (const Case& c : cases) {
    LPOLESTR name = const_cast<LPOLESTR>(c.name);
    DISPID id = 0;
    EXPECT_EQ(host.control->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), c.hr);
    EXPECT_EQ(id, c.dispid);
  }
}

TEST(Dispatch, UnassignedDispidsAreUnknownMembers) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  winplat::DebugCapture debug;
  SHORT rv = 5;
  for (DISPID id : {0, 6, 8, 89, 90, 204, -1})
    EXPECT_EQ(host.Call(id, {Host::I4(0), Host::RefI2(&rv)}), DISP_E_MEMBERNOTFOUND) << id;
  EXPECT_TRUE(debug.entries().empty());
  EXPECT_EQ(rv, 5);
}

TEST(Dispatch, WrongArgumentCountIsRefusedBeforeTheMethodRuns) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  SHORT rv = 5;
  EXPECT_EQ(host.Call(brellix_dispid::XOffLine, {Host::RefI2(&rv)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(host.Call(brellix_dispid::XOffLine, {Host::I4(1), Host::RefI2(&rv), Host::I4(2)}),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(rv, 5);
}

TEST(Dispatch, ByValueArgumentsAreConvertedToTheTablesType) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  SHORT rv = 5;
  BSTR text = SysAllocString(u"12");
  // IdDev given as text and as a 16-bit number: both convert to I4.
  EXPECT_EQ(host.Call(brellix_dispid::XOffLine, {Host::Bstr(text), Host::RefI2(&rv)}), S_OK);
  EXPECT_EQ(rv, 0);
  rv = 5;
  EXPECT_EQ(host.Call(brellix_dispid::XOffLine, {Host::I2(3), Host::RefI2(&rv)}), S_OK);
  EXPECT_EQ(rv, 0);
  SysFreeString(text);
  BSTR word = SysAllocString(u"abc");
  UINT arg_err = 99;
  EXPECT_EQ(
      host.Call(brellix_dispid::XOffLine, {Host::Bstr(word), Host::RefI2(&rv)}, nullptr, &arg_err),
      DISP_E_TYPEMISMATCH);
  EXPECT_EQ(arg_err, 1u);  // rgvarg index of the first argument
  SysFreeString(word);
}

TEST(Dispatch, ByReferenceArgumentOfAnotherTypeIsRefused) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  winplat::DebugCapture debug;
  LONG wide = 5;
  SHORT rv = 5;
  UINT arg_err = 99;
  EXPECT_EQ(
      host.Call(brellix_dispid::XOffLine, {Host::I4(0), Host::RefI4(&wide)}, nullptr, &arg_err),
      DISP_E_TYPEMISMATCH);
  EXPECT_EQ(arg_err, 0u);
  EXPECT_EQ(host.Call(brellix_dispid::XOffLine, {Host::I4(0), Host::I2(0)}, nullptr, &arg_err),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(wide, 5);
  LONG id = 0;
  EXPECT_EQ(host.Call(brellix_dispid::XStartUp, {Host::RefI4(&id), Host::RefI4(&wide)}, nullptr,
                      &arg_err),
            DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(debug.entries().empty());  // XStartUp never ran
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
  (void)rv;
}

TEST(Dispatch, TextArgumentThatCannotBeConvertedIsAnOutOfMemoryException) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  winplat::DebugCapture debug;
  std::u16string longName(300, u'x');
  BSTR name = SysAllocString(longName.c_str());
  SHORT rv = 5;
  EXCEPINFO excep{};
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
    EXPECT_EQ(
        host.Call(brellix_dispid::XSetLogFontFace,
                  {Host::I4(0), Host::Bstr(name), Host::RefI2(&rv)}, nullptr, nullptr, &excep),
        DISP_E_EXCEPTION);
  }
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  SysFreeString(excep.bstrDescription);
  EXPECT_TRUE(debug.entries().empty());
  EXPECT_EQ(rv, 5);
  SysFreeString(name);
}

}  // namespace
