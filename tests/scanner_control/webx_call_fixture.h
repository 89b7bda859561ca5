// A container calling the script twins through IDispatch with VARIANT arguments: builds the
// arguments a script engine passes (values, and its variables by reference), reads the
// frame's log lines, and checks the twins' type-library entries and names.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "buffers_fixture.h"
#include "oleauto_type_library.h"

namespace webx_test {

using brellix_test::Calls;
using brellix_test::CallsOf;
using brellix_test::Host;

constexpr const char* kU = "CBrellixCtrl: unWrapping reference type variant parameter.";
constexpr const char* kC = "CBrellixCtrl: Initializing variant parameter to proper type.";

// What a caller that does not clear its VARIANTs leaves in the bytes past the type and the
// value, so that a twin reading more than the value's own bytes shows.
constexpr BYTE kFill = 0xAB;

// A VARIANT of type vt whose data area holds `bits` (the other bytes kFill).
inline VARIANT Num(VARTYPE vt, uint64_t bits) {
  VARIANT v;
  std::memset(static_cast<void*>(&v), kFill, sizeof(v));
  v.vt = vt;
  v.ullVal = bits;
  return v;
}
inline VARIANT I4(LONG value) {
  return Num(VT_I4, static_cast<uint32_t>(value));
}
inline VARIANT I2(SHORT value) {
  return Num(VT_I2, static_cast<uint16_t>(value));
}
inline VARIANT Real(double d) {
  VARIANT v = Num(VT_R8, 0);
  v.dblVal = d;
  return v;
}
inline VARIANT Bool(VARIANT_BOOL b) {
  return Num(VT_BOOL, static_cast<uint16_t>(b));
}
inline VARIANT Empty() {
  return Num(VT_EMPTY, 0);
}
// A new string; the test releases it (VariantClear).
inline VARIANT Str(const char16_t* text) {
  VARIANT v = Num(VT_BSTR, 0);
  v.bstrVal = SysAllocString(text);
  return v;
}
// The caller's variable passed by reference, as a script engine passes it.
inline VARIANT Ref(VARIANT* variable) {
  VARIANT v = Num(VT_BYREF | VT_VARIANT, 0);
  v.pvarVal = variable;
  return v;
}

// Invokes a twin with args in declaration order; `sent` holds them afterwards, in that
// order, so that a test can see what the control did to them.
inline HRESULT SendKeeping(IDispatch* control, DISPID dispid, std::vector<VARIANT> args,
                           std::vector<VARIANT>& sent, EXCEPINFO* excep = nullptr) {
  sent.assign(args.rbegin(), args.rend());
  DISPPARAMS dp = {sent.data(), nullptr, static_cast<UINT>(sent.size()), 0};
  HRESULT hr = control->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, excep, nullptr);
  std::reverse(sent.begin(), sent.end());
  return hr;
}

inline std::u16string TextOf(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}
inline std::u16string TextOf(const VARIANT& v) {
  return v.vt == VT_BSTR ? TextOf(v.bstrVal) : u"<not a string>";
}

// The log lines a twin writes: its own line, then one line per unwrapping or coercion.
inline std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
  return std::vector<std::string>(lines.begin(), lines.end());
}

// The address a device call was told for a variable's data area.
inline uint64_t AddressOf(const VARIANT& v) {
  return reinterpret_cast<uintptr_t>(&v.lVal);
}

class WebXTest : public brellix_test::ControlTest {
 protected:
  ~WebXTest() override {
    for (BSTR b : owned_) SysFreeString(b);
  }

  // A by-value text argument that the test keeps until it ends.
  VARIANT Text(const char16_t* text) {
    VARIANT v = Str(text);
    owned_.push_back(v.bstrVal);
    return v;
  }

  // Invokes a twin with args in declaration order.
  HRESULT Send(DISPID dispid, std::vector<VARIANT> args, VARIANT* result = nullptr,
               EXCEPINFO* excep = nullptr, UINT* arg_err = nullptr) {
    return host.Call(dispid, std::move(args), result, arg_err, excep);
  }

  // Invokes a twin that must be accepted; returns its result.
  VARIANT Run(DISPID dispid, std::vector<VARIANT> args) {
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(Send(dispid, std::move(args), &result), S_OK) << "dispid " << dispid;
    return result;
  }

  // Each twin is found by its name, in any letter case.
  void ExpectNamesFound(const std::vector<std::pair<const char16_t*, DISPID>>& names) {
    for (const auto& [name, dispid] : names) {
      std::u16string upper(name);
      for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      for (const std::u16string& n : {std::u16string(name), upper}) {
        LPOLESTR p = const_cast<LPOLESTR>(n.c_str());
        DISPID found = 0;
        EXPECT_EQ(host.control->GetIDsOfNames(IID_NULL, &p, 1, 0, &found), S_OK);
        EXPECT_EQ(found, dispid);
      }
    }
  }

 private:
  std::vector<BSTR> owned_;
};

// ---- The type library's entries of the twins ----

inline constexpr const IID& DIID__DBrellix_Twins = brellix_test::DIID__DBrellix;

struct TwinParam {
  const char16_t* name;
  bool pointer;  // VARIANT* rather than VARIANT
  USHORT flags;  // PARAMFLAG_FIN / PARAMFLAG_FOUT
};
struct TwinMember {
  MEMBERID dispid;
  const char16_t* name;
  VARTYPE result;
  std::vector<TwinParam> params;
};

inline TwinParam In(const char16_t* name) {
  return {name, false, PARAMFLAG_FIN};
}
inline TwinParam Out(const char16_t* name) {
  return {name, true, PARAMFLAG_FOUT};
}
inline TwinParam InOut(const char16_t* name) {
  return {name, true, PARAMFLAG_FIN | PARAMFLAG_FOUT};
}
inline TwinParam InPtr(const char16_t* name) {
  return {name, true, PARAMFLAG_FIN};
}

// Every member as listed: its name, result type, parameter names, types and directions, and
// the help string "method " and its name.
inline void ExpectTwinsInTypeLib(const std::vector<TwinMember>& members) {
  const std::string path = brellix_test::OcxPath();
  ITypeLib* lib = nullptr;
  ASSERT_EQ(LoadTypeLib(std::u16string(path.begin(), path.end()).c_str(), &lib), S_OK);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(DIID__DBrellix_Twins, &info), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  std::vector<BSTR> owned;  // the names read, freed when the check ends on any path
  struct FreeNames {
    std::vector<BSTR>& names;
    ~FreeNames() {
      for (BSTR b : names) SysFreeString(b);
    }
  } free_names{owned};
  for (const TwinMember& m : members) {
    SCOPED_TRACE(m.dispid);
    // Room for one name more than expected, so that an entry with too many is seen.
    std::vector<BSTR> names(m.params.size() + 2, nullptr);
    UINT count = 0;
    ASSERT_EQ(info->GetNames(m.dispid, names.data(), static_cast<UINT>(names.size()), &count),
              S_OK);
    for (UINT n = 0; n < count; ++n) owned.push_back(names[n]);
    ASSERT_EQ(count, m.params.size() + 1);
    EXPECT_EQ(TextOf(names[0]), m.name);
    for (size_t p = 0; p < m.params.size(); ++p) EXPECT_EQ(TextOf(names[p + 1]), m.params[p].name);
    BSTR help = nullptr;
    ASSERT_EQ(info->GetDocumentation(m.dispid, nullptr, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(TextOf(help), u"method " + std::u16string(m.name));
    SysFreeString(help);
    bool found = false;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
      FUNCDESC* fd = nullptr;
      ASSERT_EQ(info->GetFuncDesc(i, &fd), S_OK);
      if (fd->memid == m.dispid) {
        found = true;
        const VARTYPE result = fd->elemdescFunc.tdesc.vt;
        EXPECT_TRUE(result == m.result || (m.result == VT_EMPTY && result == VT_VOID)) << result;
        ASSERT_EQ(static_cast<size_t>(fd->cParams), m.params.size());
        for (size_t p = 0; p < m.params.size(); ++p) {
          const TYPEDESC& t = fd->lprgelemdescParam[p].tdesc;
          EXPECT_EQ(t.vt, m.params[p].pointer ? VT_PTR : VT_VARIANT) << p;
          if (m.params[p].pointer) {
            EXPECT_EQ(t.lptdesc->vt, VT_VARIANT) << p;
          }
          EXPECT_EQ(fd->lprgelemdescParam[p].paramdesc.wParamFlags, m.params[p].flags) << p;
        }
      }
      info->ReleaseFuncDesc(fd);
    }
    EXPECT_TRUE(found);
  }
  info->ReleaseTypeAttr(attr);
  info->Release();
  lib->Release();
}

}  // namespace webx_test
