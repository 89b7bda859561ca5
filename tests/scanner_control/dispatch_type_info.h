// The control's dispatch interface as the type library in Brellix.OCX describes it, for the
// tests that compare its members with the names, types and help strings they expect.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>
#include "brellix_host.h"
#include "oleauto_type_library.h"

namespace brellix_test {

// Directions and pointer types of declared parameters.
constexpr USHORT kIn = PARAMFLAG_FIN;
constexpr USHORT kOut = PARAMFLAG_FOUT;
constexpr VARTYPE kPI2 = VT_I2 | VT_BYREF;
constexpr VARTYPE kPI4 = VT_I4 | VT_BYREF;

// A parameter as the type library declares it.
struct DeclaredParam {
  const char16_t* name;
  VARTYPE vt;  // with VT_BYREF for a pointer
  USHORT flags;
};

// A declared type with a pointer told as VT_BYREF on the type it points to.
inline VARTYPE TypeOf(const TYPEDESC& t) {
  return t.vt == VT_PTR ? static_cast<VARTYPE>(t.lptdesc->vt | VT_BYREF) : t.vt;
}

class DispatchTypeInfo {
  struct Releaser {
    void operator()(IUnknown* p) const { p->Release(); }
  };
  std::unique_ptr<ITypeLib, Releaser> lib_;  // declared before info: released after it

 public:
  // Loads the library and indexes the interface's functions and their results by member id.
  void Load(REFGUID iid) {
    const std::string path = OcxPath();
    ITypeLib* lib = nullptr;
    ASSERT_EQ(LoadTypeLib(std::u16string(path.begin(), path.end()).c_str(), &lib), S_OK);
    lib_.reset(lib);
    ITypeInfo* found = nullptr;
    ASSERT_EQ(lib_->GetTypeInfoOfGuid(iid, &found), S_OK);
    info.reset(found);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    for (UINT i = 0; i < attr->cFuncs; ++i) {
      FUNCDESC* fd = nullptr;
      ASSERT_EQ(info->GetFuncDesc(i, &fd), S_OK);
      index_of[fd->memid] = i;
      result_of[fd->memid] = fd->elemdescFunc.tdesc.vt;
      info->ReleaseFuncDesc(fd);
    }
    info->ReleaseTypeAttr(attr);
  }

  // The member's name and then its parameters' names, in declaration order.
  void ExpectNames(MEMBERID memid, const char16_t* name,
                   const std::vector<std::u16string>& params) const {
    BSTR names[16] = {};
    UINT count = 0;
    ASSERT_EQ(info->GetNames(memid, names, 16, &count), S_OK);
    EXPECT_EQ(count, params.size() + 1);
    if (count == params.size() + 1) {
      EXPECT_EQ(Text(names[0]), name);
      for (size_t p = 0; p < params.size(); ++p) EXPECT_EQ(Text(names[p + 1]), params[p]) << p;
    }
    for (UINT n = 0; n < count; ++n) SysFreeString(names[n]);
  }

  // The member's documentation: its name and help string.
  void ExpectHelp(MEMBERID memid, const char16_t* name, const std::u16string& help) const {
    BSTR doc_name = nullptr;
    BSTR doc_help = nullptr;
    ASSERT_EQ(info->GetDocumentation(memid, &doc_name, &doc_help, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(doc_name), name);
    EXPECT_EQ(Text(doc_help), help);
    SysFreeString(doc_name);
    SysFreeString(doc_help);
  }

  // A method whose result type is `result` (VT_EMPTY and VT_VOID alike) and whose parameters
  // are declared with these names, types and directions.
  void ExpectMethod(MEMBERID memid, const char16_t* name, VARTYPE result,
                    const std::vector<DeclaredParam>& params) const {
    ASSERT_EQ(index_of.count(memid), 1u);
    FUNCDESC* fd = nullptr;
    ASSERT_EQ(info->GetFuncDesc(index_of.at(memid), &fd), S_OK);
    EXPECT_EQ(fd->invkind, INVOKE_FUNC);
    EXPECT_TRUE(ResultIs(TypeOf(fd->elemdescFunc.tdesc), result));
    EXPECT_EQ(static_cast<size_t>(fd->cParams), params.size());
    if (static_cast<size_t>(fd->cParams) == params.size()) {
      for (size_t p = 0; p < params.size(); ++p) {
        EXPECT_EQ(TypeOf(fd->lprgelemdescParam[p].tdesc), params[p].vt) << p;
        EXPECT_EQ(fd->lprgelemdescParam[p].paramdesc.wParamFlags, params[p].flags) << p;
      }
    }
    info->ReleaseFuncDesc(fd);
    std::vector<std::u16string> names;
    for (const DeclaredParam& p : params) names.push_back(p.name);
    ExpectNames(memid, name, names);
  }

  // The declared result type of a member; VT_EMPTY and VT_VOID both mean none.
  static testing::AssertionResult ResultIs(VARTYPE declared, VARTYPE expected) {
    const bool none = expected == VT_EMPTY || expected == VT_VOID;
    if (declared == expected || (none && (declared == VT_EMPTY || declared == VT_VOID)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "declared " << declared << ", expected " << expected;
  }

  std::unique_ptr<ITypeInfo, Releaser> info;
  std::map<MEMBERID, UINT> index_of;
  std::map<MEMBERID, VARTYPE> result_of;  // as declared, a pointer as VT_PTR
};

// The control finds the member by this name.
inline void ExpectFoundByName(IDispatch* control, std::u16string name, DISPID dispid) {
  LPOLESTR names[] = {name.data()};
  DISPID found = DISPID_UNKNOWN;
  EXPECT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK) << dispid;
  EXPECT_EQ(found, dispid);
}

// A member's name, in the letter case a caller uses, and its dispid.
using NamedMember = std::pair<const char16_t*, DISPID>;

// The control finds each member by the name given with it.
inline void ExpectFoundByNames(IDispatch* control, std::span<const NamedMember> names) {
  for (const auto& [name, dispid] : names) ExpectFoundByName(control, name, dispid);
}

}  // namespace brellix_test
