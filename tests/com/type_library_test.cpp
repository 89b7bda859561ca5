// Type libraries as data: LoadTypeLib from a module's TYPELIB resource, the library and type
// descriptions served over it, and the loader's refusals of bad data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../fixtures/calc_type_library/calc_module_path.h"
#include "../fixtures/calc_type_library/calc_type_library.h"
#include "libloaderapi.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

namespace {

using calc::ModulePath;

std::u16string Text(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

// Name and help string of a member (MEMBERID_NIL: the type), freed here.
std::pair<std::u16string, std::u16string> Doc(ITypeInfo* info, MEMBERID memid) {
  BSTR name = nullptr, help = nullptr;
  EXPECT_EQ(S_OK, info->GetDocumentation(memid, &name, &help, nullptr, nullptr));
  std::pair<std::u16string, std::u16string> result{Text(name), Text(help)};
  SysFreeString(name);
  SysFreeString(help);
  return result;
}

std::vector<std::u16string> Names(ITypeInfo* info, MEMBERID memid, UINT max = 8) {
  BSTR names[8] = {};
  UINT count = 0;
  EXPECT_EQ(S_OK, info->GetNames(memid, names, max, &count));
  std::vector<std::u16string> result;
  for (UINT i = 0; i < count; ++i) {
    result.push_back(Text(names[i]));
    SysFreeString(names[i]);
  }
  return result;
}

class TypeLibTest : public testing::Test {
 protected:
  void SetUp() override {
    bstrs_ = winplat::LiveBstrCount();
    ASSERT_EQ(S_OK, LoadTypeLib(ModulePath().c_str(), &lib_));
  }
  void TearDown() override {
    if (lib_) lib_->Release();
    EXPECT_EQ(bstrs_, winplat::LiveBstrCount());
  }
  ITypeInfo* Info(REFGUID guid) {
    ITypeInfo* info = nullptr;
    EXPECT_EQ(S_OK, lib_->GetTypeInfoOfGuid(guid, &info));
    return info;
  }

  int64_t bstrs_ = 0;
  ITypeLib* lib_ = nullptr;
};

TEST_F(TypeLibTest, LibraryAttributesAndDocumentation) {
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(S_OK, lib_->GetLibAttr(&attr));
  EXPECT_TRUE(IsEqualGUID(LIBID_CalcLib, attr->guid));
  EXPECT_EQ(0x409u, attr->lcid);
  EXPECT_EQ(SYS_WIN64, attr->syskind);
  EXPECT_EQ(1, attr->wMajorVerNum);
  EXPECT_EQ(0, attr->wMinorVerNum);
  lib_->ReleaseTLibAttr(attr);

  ASSERT_EQ(4u, lib_->GetTypeInfoCount());
  const TYPEKIND kinds[] = {TKIND_DISPATCH, TKIND_DISPATCH, TKIND_DISPATCH, TKIND_COCLASS};
  const char16_t* names[] = {u"ICalc", u"_ICalcEvents", u"_DCalcScript", u"Calc"};
  for (UINT i = 0; i < 4; ++i) {
    TYPEKIND kind;
    ASSERT_EQ(S_OK, lib_->GetTypeInfoType(i, &kind));
    EXPECT_EQ(kinds[i], kind);
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, lib_->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr));
    EXPECT_EQ(names[i], Text(name));
    SysFreeString(name);
  }
  BSTR name = nullptr, help = nullptr;
  ASSERT_EQ(S_OK, lib_->GetDocumentation(-1, &name, &help, nullptr, nullptr));
  EXPECT_EQ(u"CalcLib", Text(name));
  EXPECT_EQ(u"Calc 1.0 Type Library", Text(help));
  SysFreeString(name);
  SysFreeString(help);
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, lib_->GetDocumentation(4, &name, nullptr, nullptr, nullptr));
  TYPEKIND kind;
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, lib_->GetTypeInfoType(4, &kind));
  ITypeInfo* none = nullptr;
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, lib_->GetTypeInfoOfGuid(IID_IDispatch, &none));
}

TEST_F(TypeLibTest, LoadingOneModuleTwiceSharesTheLibrary) {
  ITypeLib* again = nullptr;
  ASSERT_EQ(S_OK, LoadTypeLib(ModulePath().c_str(), &again));
  EXPECT_EQ(lib_, again);
  again->Release();
  ASSERT_EQ(S_OK, LoadTypeLib((ModulePath() + u"\\1").c_str(), &again));
  EXPECT_EQ(lib_, again);
  again->Release();
}

TEST(TypeLibLoad, RefusalsOfTheLoader) {
  const std::u16string no_resources = calc::BinFilePath("libwinplat.so");
  struct Case {
    std::u16string path;
    HRESULT hr;
  };
  const Case cases[] = {
      {ModulePath() + u"\\2", TYPE_E_INVDATAREAD},  // record of the wrong size
      {ModulePath() + u"\\3", TYPE_E_UNSUPFORMAT},  // another format
      {ModulePath() + u"\\4", TYPE_E_CANTLOADLIBRARY},
      {ModulePath() + u"\\x", TYPE_E_CANTLOADLIBRARY},
      {u"/nonexistent/Nothing.dll", TYPE_E_CANTLOADLIBRARY},
      {no_resources, TYPE_E_CANTLOADLIBRARY},
      {u"", TYPE_E_CANTLOADLIBRARY},
  };
  for (const Case& c : cases) {
    ITypeLib* lib = reinterpret_cast<ITypeLib*>(1);
    EXPECT_EQ(c.hr, LoadTypeLib(c.path.c_str(), &lib));
    EXPECT_EQ(nullptr, lib);
  }
  ITypeLib* lib = nullptr;
  EXPECT_EQ(E_INVALIDARG, LoadTypeLib(nullptr, &lib));
}

TEST(TypeLibLoad, DescriptionsKeepTheModuleLoaded) {
  ITypeLib* lib = nullptr;
  ASSERT_EQ(S_OK, LoadTypeLib(ModulePath().c_str(), &lib));
  ITypeInfo* info = nullptr;
  ASSERT_EQ(S_OK, lib->GetTypeInfo(0, &info));
  lib->Release();
  // The library and the module live while a description is held.
  EXPECT_NE(nullptr, GetModuleHandleW(ModulePath().c_str()));
  EXPECT_EQ(u"ICalc", Doc(info, MEMBERID_NIL).first);
  ITypeLib* containing = nullptr;
  UINT index = 99;
  ASSERT_EQ(S_OK, info->GetContainingTypeLib(&containing, &index));
  EXPECT_EQ(0u, index);
  containing->Release();
  info->Release();
  EXPECT_EQ(nullptr, GetModuleHandleW(ModulePath().c_str()));
}

TEST_F(TypeLibTest, DualInterfaceHasDispatchAndVtableHalves) {
  ITypeInfo* disp = Info(IID_ICalc);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(S_OK, disp->GetTypeAttr(&attr));
  EXPECT_EQ(TKIND_DISPATCH, attr->typekind);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FDUAL);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FDISPATCHABLE);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FNONEXTENSIBLE);
  EXPECT_EQ(10, attr->cFuncs);
  EXPECT_EQ(1, attr->cImplTypes);
  EXPECT_EQ(7 * 8, attr->cbSizeVft);
  disp->ReleaseTypeAttr(attr);

  // The dispatch half shows the retval as the result.
  FUNCDESC* fd = nullptr;
  ASSERT_EQ(S_OK, disp->GetFuncDesc(0, &fd));
  EXPECT_EQ(1, fd->memid);
  EXPECT_EQ(FUNC_DISPATCH, fd->funckind);
  EXPECT_EQ(INVOKE_FUNC, fd->invkind);
  EXPECT_EQ(2, fd->cParams);
  EXPECT_EQ(VT_I4, fd->elemdescFunc.tdesc.vt);
  EXPECT_EQ(VT_I4, fd->lprgelemdescParam[1].tdesc.vt);
  EXPECT_EQ(PARAMFLAG_FIN, fd->lprgelemdescParam[1].paramdesc.wParamFlags);
  disp->ReleaseFuncDesc(fd);
  EXPECT_EQ((std::vector<std::u16string>{u"Add", u"a", u"b"}), Names(disp, 1));
  EXPECT_EQ((std::vector<std::u16string>{u"Add", u"a"}), Names(disp, 1, 2));
  EXPECT_EQ((std::vector<std::u16string>{u"Name"}), Names(disp, 4));
  EXPECT_EQ((std::vector<std::u16string>{u"Add", u"adds"}),
            (std::vector<std::u16string>{Doc(disp, 1).first, Doc(disp, 1).second}));

  HREFTYPE ref = 0;
  ASSERT_EQ(S_OK, disp->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref));
  ITypeInfo* vtbl = nullptr;
  ASSERT_EQ(S_OK, disp->GetRefTypeInfo(ref, &vtbl));
  ASSERT_EQ(S_OK, vtbl->GetTypeAttr(&attr));
  EXPECT_EQ(TKIND_INTERFACE, attr->typekind);
  EXPECT_TRUE(IsEqualGUID(IID_ICalc, attr->guid));
  EXPECT_EQ(17 * 8, attr->cbSizeVft);
  vtbl->ReleaseTypeAttr(attr);
  ASSERT_EQ(S_OK, vtbl->GetFuncDesc(1, &fd));
  EXPECT_EQ(FUNC_PUREVIRTUAL, fd->funckind);
  EXPECT_EQ(8 * 8, fd->oVft);
  EXPECT_EQ(3, fd->cParams);
  EXPECT_EQ(VT_HRESULT, fd->elemdescFunc.tdesc.vt);
  EXPECT_EQ(VT_PTR, fd->lprgelemdescParam[2].tdesc.vt);
  EXPECT_EQ(VT_I4, fd->lprgelemdescParam[2].tdesc.lptdesc->vt);
  EXPECT_EQ(PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, fd->lprgelemdescParam[2].paramdesc.wParamFlags);
  vtbl->ReleaseFuncDesc(fd);
  EXPECT_EQ((std::vector<std::u16string>{u"Subtract", u"minuend", u"subtrahend", u"result"}),
            Names(vtbl, 2));
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, vtbl->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref));

  // Both halves derive from IDispatch, which derives from IUnknown.
  ASSERT_EQ(S_OK, vtbl->GetRefTypeOfImplType(0, &ref));
  ITypeInfo* base = nullptr;
  ASSERT_EQ(S_OK, vtbl->GetRefTypeInfo(ref, &base));
  EXPECT_EQ(u"IDispatch", Doc(base, MEMBERID_NIL).first);
  ASSERT_EQ(S_OK, base->GetRefTypeOfImplType(0, &ref));
  ITypeInfo* root = nullptr;
  ASSERT_EQ(S_OK, base->GetRefTypeInfo(ref, &root));
  EXPECT_EQ(u"IUnknown", Doc(root, MEMBERID_NIL).first);
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, root->GetRefTypeOfImplType(0, &ref));
  root->Release();
  base->Release();
  vtbl->Release();

  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, disp->GetFuncDesc(10, &fd));
  BSTR names[2];
  UINT count = 0;
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, disp->GetNames(99, names, 2, &count));
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, disp->GetDocumentation(99, nullptr, nullptr, nullptr, nullptr));
  disp->Release();
}

TEST_F(TypeLibTest, DispatchOnlyInterfaceCarriesNamesAndHelp) {
  ITypeInfo* script = Info(DIID__DCalcScript);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(S_OK, script->GetTypeAttr(&attr));
  EXPECT_EQ(TKIND_DISPATCH, attr->typekind);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FHIDDEN);
  EXPECT_FALSE(attr->wTypeFlags & TYPEFLAG_FDUAL);
  EXPECT_EQ(2, attr->cFuncs);
  script->ReleaseTypeAttr(attr);
  EXPECT_EQ(u"Dispatch interface for Calc", Doc(script, MEMBERID_NIL).second);
  EXPECT_EQ(u"method WebStart", Doc(script, 84).second);
  EXPECT_EQ(u"", Doc(script, 1).second);
  FUNCDESC* fd = nullptr;
  ASSERT_EQ(S_OK, script->GetFuncDesc(0, &fd));
  EXPECT_EQ(VT_I4, fd->elemdescFunc.tdesc.vt);
  EXPECT_EQ(VT_I2, fd->lprgelemdescParam[0].tdesc.vt);
  script->ReleaseFuncDesc(fd);
  ASSERT_EQ(S_OK, script->GetFuncDesc(1, &fd));
  EXPECT_EQ(VT_VOID, fd->elemdescFunc.tdesc.vt);
  script->ReleaseFuncDesc(fd);
  LPOLESTR name = const_cast<LPOLESTR>(u"webSTART");
  DISPID id = 0;
  EXPECT_EQ(S_OK, script->GetIDsOfNames(&name, 1, &id));
  EXPECT_EQ(84, id);
  HREFTYPE ref;
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, script->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref));
  script->Release();
}

TEST_F(TypeLibTest, CoclassNamesItsInterfaces) {
  ITypeInfo* coclass = Info(CLSID_Calc);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(S_OK, coclass->GetTypeAttr(&attr));
  EXPECT_EQ(TKIND_COCLASS, attr->typekind);
  EXPECT_EQ(2, attr->cImplTypes);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCANCREATE);
  coclass->ReleaseTypeAttr(attr);
  struct Case {
    const GUID* iid;
    INT flags;
  };
  const Case cases[] = {{&IID_ICalc, IMPLTYPEFLAG_FDEFAULT},
                        {&DIID__ICalcEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}};
  for (UINT i = 0; i < 2; ++i) {
    INT flags = -1;
    ASSERT_EQ(S_OK, coclass->GetImplTypeFlags(i, &flags));
    EXPECT_EQ(cases[i].flags, flags);
    HREFTYPE ref;
    ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(i, &ref));
    ITypeInfo* info = nullptr;
    ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(ref, &info));
    ITypeInfo* by_guid = Info(*cases[i].iid);
    EXPECT_EQ(by_guid, info);
    by_guid->Release();
    info->Release();
  }
  INT flags;
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, coclass->GetImplTypeFlags(2, &flags));
  EXPECT_EQ(E_INVALIDARG, coclass->GetRefTypeInfo(0, nullptr));
  ITypeInfo* info = nullptr;
  EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, coclass->GetRefTypeInfo(0x7FFE, &info));
  void* object = nullptr;
  ITypeInfo* calc = Info(IID_ICalc);
  EXPECT_EQ(TYPE_E_WRONGTYPEKIND, calc->CreateInstance(nullptr, IID_IUnknown, &object));
  calc->Release();
  coclass->Release();
}

TEST_F(TypeLibTest, IsNameAndFindName) {
  struct Case {
    std::u16string name;
    BOOL found;
    std::u16string stored;
  };
  const Case cases[] = {
      {u"icalc", TRUE, u"ICalc"},       {u"WEBSTART", TRUE, u"WebStart"},
      {u"subtract", TRUE, u"Subtract"}, {u"minuend", FALSE, u"minuend"},
      {u"Nothing", FALSE, u"Nothing"},
  };
  for (const Case& c : cases) {
    std::u16string buf = c.name;
    BOOL found = -1;
    ASSERT_EQ(S_OK, lib_->IsName(buf.data(), 0, &found));
    EXPECT_EQ(c.found, found);
    EXPECT_EQ(c.stored, buf);
  }
  std::u16string name = u"done";
  ITypeInfo* infos[2] = {};
  MEMBERID ids[2] = {};
  USHORT count = 2;
  ASSERT_EQ(S_OK, lib_->FindName(name.data(), 0, infos, ids, &count));
  ASSERT_EQ(1, count);
  EXPECT_EQ(1, ids[0]);
  EXPECT_EQ(u"_ICalcEvents", Doc(infos[0], MEMBERID_NIL).first);
  infos[0]->Release();
  name = u"Calc";
  count = 2;
  ASSERT_EQ(S_OK, lib_->FindName(name.data(), 0, infos, ids, &count));
  ASSERT_EQ(1, count);
  EXPECT_EQ(MEMBERID_NIL, ids[0]);
  infos[0]->Release();
}

TEST_F(TypeLibTest, OutOfMemoryIsReported) {
  ITypeInfo* info = Info(IID_ICalc);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
    TYPEATTR* attr = reinterpret_cast<TYPEATTR*>(1);
    EXPECT_EQ(E_OUTOFMEMORY, info->GetTypeAttr(&attr));
    EXPECT_EQ(nullptr, attr);
  }
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
    FUNCDESC* fd = nullptr;
    EXPECT_EQ(E_OUTOFMEMORY, info->GetFuncDesc(0, &fd));
  }
  {
    // The second of the names fails: the first is released again.
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 1);
    BSTR names[3];
    UINT count = 7;
    EXPECT_EQ(E_OUTOFMEMORY, info->GetNames(1, names, 3, &count));
    EXPECT_EQ(0u, count);
  }
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 1);
    BSTR name = nullptr, help = nullptr;
    EXPECT_EQ(E_OUTOFMEMORY, info->GetDocumentation(1, &name, &help, nullptr, nullptr));
    EXPECT_EQ(nullptr, name);
  }
  info->Release();
}

// Data that breaks a rule of the format is refused as a whole.
const winplat::TypeLibParam kAddParams[] = {
    {u"a", VT_I4, PARAMFLAG_FIN},
    {u"b", VT_I4, PARAMFLAG_FIN},
    {u"r", VT_I4 | VT_BYREF, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};

const winplat::TypeLibFunc kAdd = {1,
                                   u"Add",
                                   INVOKE_FUNC,
                                   VT_HRESULT,
                                   {kAddParams[0], kAddParams[1], kAddParams[2]},
                                   nullptr,
                                   0,
                                   7,
                                   &winplat::Thunk<&ICalc::Add>};

// Members of a dual ICalc that the loader refuses.
const std::initializer_list<winplat::TypeLibFunc> kBadDualCalcMembers[] = {
    // a dual member without a thunk
    {{1, u"Add", INVOKE_FUNC, VT_HRESULT, {}, nullptr, 0, 7}},
    // declared parameters that do not match the thunk's C++ parameters
    {{1,
      u"Add",
      INVOKE_FUNC,
      VT_HRESULT,
      {{u"a", VT_BSTR, PARAMFLAG_FIN}, kAddParams[1], kAddParams[2]},
      nullptr,
      0,
      7,
      &winplat::Thunk<&ICalc::Add>}},
    // one dispid twice with the same invoke kind
    {kAdd, kAdd},
    // a vtable slot inside IDispatch's
    {{1,
      u"Add",
      INVOKE_FUNC,
      VT_HRESULT,
      {kAddParams[0], kAddParams[1], kAddParams[2]},
      nullptr,
      0,
      6,
      &winplat::Thunk<&ICalc::Add>}},
};

// Members of a dispatch interface _D that the loader refuses.
const std::initializer_list<winplat::TypeLibFunc> kBadScriptMembers[] = {
    // [out, retval] not last
    {{1,
      u"M",
      INVOKE_FUNC,
      VT_EMPTY,
      {{u"r", VT_I4 | VT_BYREF, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL},
       {u"a", VT_I4, PARAMFLAG_FIN}}}},
    // a parameter type that automation cannot carry
    {{1, u"M", INVOKE_FUNC, VT_EMPTY, {{u"p", VT_LPSTR, PARAMFLAG_FIN}}}},
};

// Types that the loader refuses whatever their members.
const winplat::TypeLibType kBadTypes[] = {
    // a coclass implementing an interface the library does not know
    {TKIND_COCLASS,
     &CLSID_Calc,
     u"Calc",
     nullptr,
     0,
     nullptr,
     {},
     {{&IID_ICalc, IMPLTYPEFLAG_FDEFAULT}}},
    // a type without a name
    {TKIND_DISPATCH, &DIID__DCalcScript, nullptr, nullptr, 0, &IID_IDispatch},
    // a vtable interface whose base is itself
    {TKIND_INTERFACE, &IID_ICalc, u"ICalc", nullptr, 0, &IID_ICalc},
};

// A library of the one type is refused as a whole.
void ExpectRefused(const winplat::TypeLibType& type) {
  const winplat::TypeLibData data = {
      winplat::kTypeLibFormat, LIBID_CalcLib, 1, 0, 0, u"Bad", nullptr, 0, {type}};
  ITypeLib* lib = reinterpret_cast<ITypeLib*>(1);
  EXPECT_EQ(TYPE_E_INVDATAREAD, WinplatCreateTypeLib(&data, &lib));
  EXPECT_EQ(nullptr, lib);
}

TEST(TypeLibData, BrokenDataIsRefused) {
  for (size_t i = 0; i < std::size(kBadDualCalcMembers); ++i) {
    SCOPED_TRACE(testing::Message() << "dual ICalc " << i);
    ExpectRefused({TKIND_DISPATCH, &IID_ICalc, u"ICalc", nullptr, TYPEFLAG_FDUAL, &IID_IDispatch,
                   kBadDualCalcMembers[i]});
  }
  for (size_t i = 0; i < std::size(kBadScriptMembers); ++i) {
    SCOPED_TRACE(testing::Message() << "_D " << i);
    ExpectRefused({TKIND_DISPATCH, &DIID__DCalcScript, u"_D", nullptr, 0, &IID_IDispatch,
                   kBadScriptMembers[i]});
  }
  for (size_t i = 0; i < std::size(kBadTypes); ++i) {
    SCOPED_TRACE(testing::Message() << "type " << i);
    ExpectRefused(kBadTypes[i]);
  }
}

TEST(TypeLibData, InProcessDataServesTheSameDescriptions) {
  ITypeLib* lib = nullptr;
  ASSERT_EQ(S_OK, WinplatCreateTypeLib(&calc::kTypeLib, &lib));
  ITypeLib* again = nullptr;
  ASSERT_EQ(S_OK, WinplatCreateTypeLib(&calc::kTypeLib, &again));
  EXPECT_EQ(lib, again);
  again->Release();
  EXPECT_EQ(4u, lib->GetTypeInfoCount());
  lib->Release();
}

}  // namespace
