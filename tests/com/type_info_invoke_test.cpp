// ITypeInfo::GetIDsOfNames and ITypeInfo::Invoke on a dual interface, driven as a container
// drives an object through IDispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../fixtures/calc_type_library/calc_object.h"
#include "variant_values.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

namespace {

using com_test::ByRef;
using com_test::I2;
using com_test::I4;
using com_test::R8;
using com_test::Str;
using com_test::Typed;

// A null IUnknown, and an omitted optional argument.
VARIANT Unknown() {
  return Typed(VT_UNKNOWN, 0);
}
VARIANT Missing() {
  return Typed(VT_ERROR, static_cast<uint32_t>(DISP_E_PARAMNOTFOUND));
}
std::u16string Text(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

class InvokeTest : public testing::Test {
 protected:
  void SetUp() override {
    bstrs_ = winplat::LiveBstrCount();
    ASSERT_EQ(S_OK, WinplatCreateTypeLib(&calc::kTypeLib, &lib_));
    ASSERT_EQ(S_OK, lib_->GetTypeInfoOfGuid(IID_ICalc, &info_));
    object_ = new calc::CalcObject(info_);
  }
  void TearDown() override {
    delete object_;
    info_->Release();
    lib_->Release();
    // Every BSTR that conversion, results or error information made was released.
    EXPECT_EQ(bstrs_, winplat::LiveBstrCount());
  }

  // Calls through IDispatch with the arguments in declaration order (DISPPARAMS holds them
  // in reverse); named arguments come first in rgvarg, as callers lay them out.
  HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr,
               std::vector<DISPID> named = {}) {
    std::vector<VARIANT> reversed;
    for (size_t i = 0; i < named.size(); ++i) reversed.push_back(args[i]);
    for (size_t i = args.size(); i > named.size(); --i) reversed.push_back(args[i - 1]);
    DISPPARAMS dp = {reversed.data(), named.empty() ? nullptr : named.data(),
                     static_cast<UINT>(reversed.size()), static_cast<UINT>(named.size())};
    arg_err_ = 12345;
    excep_ = {};
    HRESULT hr = object_->Invoke(id, IID_NULL, 0, flags, &dp, result, &excep_, &arg_err_);
    for (VARIANT& v : args) VariantClear(&v);
    return hr;
  }

  int64_t bstrs_ = 0;
  ITypeLib* lib_ = nullptr;
  ITypeInfo* info_ = nullptr;
  calc::CalcObject* object_ = nullptr;
  UINT arg_err_ = 0;
  EXCEPINFO excep_{};
};

TEST_F(InvokeTest, GetIDsOfNamesIgnoresCaseAndNamesParameters) {
  struct Case {
    std::vector<const char16_t*> names;
    HRESULT hr;
    std::vector<DISPID> ids;
  };
  const Case cases[] = {
      {{u"Add"}, S_OK, {1}},
      {{u"aDD"}, S_OK, {1}},
      {{u"add", u"B", u"a"}, S_OK, {1, 1, 0}},
      {{u"SUBTRACT", u"subtrahend"}, S_OK, {2, 1}},
      {{u"name"}, S_OK, {4}},
      {{u"Name", u"value"}, S_OK, {4, 0}},
      {{u"Nope"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}},
      {{u"Add", u"c", u"a"}, DISP_E_UNKNOWNNAME, {1, DISPID_UNKNOWN, 0}},
      {{u"Nope", u"a"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN, DISPID_UNKNOWN}},
      {{u"Ad"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}},
  };
  for (const Case& c : cases) {
    std::vector<LPOLESTR> names;
    for (const char16_t* n : c.names) names.push_back(const_cast<LPOLESTR>(n));
    std::vector<DISPID> ids(names.size(), 777);
    EXPECT_EQ(c.hr, object_->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()),
                                           0, ids.data()));
    EXPECT_EQ(c.ids, ids);
  }
}

TEST_F(InvokeTest, PositionalArgumentsArriveInDeclarationOrder) {
  VARIANT r;
  VariantInit(&r);
  ASSERT_EQ(S_OK, Call(1, DISPATCH_METHOD, {I4(7), I4(5)}, &r));
  EXPECT_EQ(7, object_->last_a);
  EXPECT_EQ(5, object_->last_b);
  EXPECT_EQ(VT_I4, r.vt);
  EXPECT_EQ(12, r.lVal);
  ASSERT_EQ(S_OK, Call(2, DISPATCH_METHOD, {I4(10), I4(3)}, &r));
  EXPECT_EQ(7, r.lVal);
}

TEST_F(InvokeTest, NamedArgumentsGoToTheirParameters) {
  VARIANT r;
  VariantInit(&r);
  // Both named, in the reverse of declaration order.
  ASSERT_EQ(S_OK, Call(2, DISPATCH_METHOD, {I4(3), I4(10)}, &r, {1, 0}));
  EXPECT_EQ(7, r.lVal);
  // One positional (minuend), one named.
  ASSERT_EQ(S_OK, Call(2, DISPATCH_METHOD, {I4(3), I4(10)}, &r, {1}));
  EXPECT_EQ(7, r.lVal);
}

TEST_F(InvokeTest, ByValueArgumentsAreConvertedToTheDeclaredType) {
  struct Case {
    const char* what;
    DISPID id;
    std::vector<VARIANT> args;
    HRESULT hr;
    VARIANT expected;  // on success
    UINT arg_err;      // on DISP_E_TYPEMISMATCH: index in rgvarg
  };
  std::vector<Case> cases;
  cases.push_back({"I2 and BSTR to I4", 1, {I2(12), Str(u"30")}, S_OK, I4(42), 0});
  cases.push_back({"BSTR to UI1, I4 to R8", 9, {Str(u"3"), I4(2)}, S_OK, R8(6.0), 0});
  cases.push_back({"numbers to BSTR", 3, {I4(12), R8(2.5)}, S_OK, Str(u"122.5"), 0});
  cases.push_back({"first not a number", 1, {Str(u"abc"), I4(1)}, DISP_E_TYPEMISMATCH, {}, 1});
  cases.push_back({"second not a number", 1, {I4(1), Str(u"x")}, DISP_E_TYPEMISMATCH, {}, 0});
  cases.push_back({"UI1 overflow", 9, {I4(300), R8(1)}, DISP_E_TYPEMISMATCH, {}, 1});
  cases.push_back({"object to BSTR", 3, {I4(5), Unknown()}, DISP_E_TYPEMISMATCH, {}, 0});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    VARIANT r;
    VariantInit(&r);
    const int calls = object_->calls;
    ASSERT_EQ(c.hr, Call(c.id, DISPATCH_METHOD, c.args, &r));
    if (c.hr == S_OK) {
      ASSERT_EQ(c.expected.vt, r.vt);
      if (r.vt == VT_I4) {
        EXPECT_EQ(c.expected.lVal, r.lVal);
      } else if (r.vt == VT_R8) {
        EXPECT_EQ(c.expected.dblVal, r.dblVal);
      } else {
        EXPECT_EQ(Text(c.expected.bstrVal), Text(r.bstrVal));
      }
      EXPECT_EQ(calls + 1, object_->calls);
    } else {
      EXPECT_EQ(c.arg_err, arg_err_);
      EXPECT_EQ(VT_EMPTY, r.vt);
      EXPECT_EQ(calls, object_->calls);  // the method did not run
    }
    VariantClear(&r);
    VariantClear(&c.expected);
  }
}

TEST_F(InvokeTest, ByReferenceArgumentMustHaveTheDeclaredType) {
  SHORT s = 21;
  ASSERT_EQ(S_OK, Call(5, DISPATCH_METHOD, {ByRef(VT_I2, &s)}));
  EXPECT_EQ(42, s);

  LONG l = 21;
  EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(5, DISPATCH_METHOD, {ByRef(VT_I4, &l)}));
  EXPECT_EQ(0u, arg_err_);
  EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(5, DISPATCH_METHOD, {I2(21)}));
  EXPECT_EQ(0u, arg_err_);
  EXPECT_EQ(21, l);
  EXPECT_EQ(1, object_->calls);
}

TEST_F(InvokeTest, WrongArgumentCountsAndMembersAreRefused) {
  struct Case {
    const char* what;
    DISPID id;
    WORD flags;
    std::vector<VARIANT> args;
    std::vector<DISPID> named;
    HRESULT hr;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"too many", 1, DISPATCH_METHOD, {I4(1), I4(2), I4(3)}, {}, DISP_E_BADPARAMCOUNT});
  cases.push_back({"too few", 1, DISPATCH_METHOD, {I4(1)}, {}, DISP_E_BADPARAMCOUNT});
  cases.push_back(
      {"none for a getter", 4, DISPATCH_PROPERTYGET, {I4(1)}, {}, DISP_E_BADPARAMCOUNT});
  cases.push_back({"unknown dispid", 99, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND});
  cases.push_back({"property called as method", 4, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND});
  cases.push_back({"method put",
                   1,
                   DISPATCH_PROPERTYPUT,
                   {I4(1), I4(2)},
                   {DISPID_PROPERTYPUT},
                   DISP_E_MEMBERNOTFOUND});
  cases.push_back({"required named parameter missing",
                   2,
                   DISPATCH_METHOD,
                   {I4(1)},
                   {0},
                   DISP_E_PARAMNOTOPTIONAL});
  cases.push_back(
      {"named parameter unknown", 2, DISPATCH_METHOD, {I4(1), I4(2)}, {7}, DISP_E_PARAMNOTFOUND});
  cases.push_back(
      {"named parameter twice", 2, DISPATCH_METHOD, {I4(1), I4(2)}, {0, 0}, DISP_E_PARAMNOTFOUND});
  cases.push_back({"required parameter marked missing",
                   1,
                   DISPATCH_METHOD,
                   {Missing(), I4(2)},
                   {},
                   DISP_E_PARAMNOTOPTIONAL});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    VARIANT r;
    VariantInit(&r);
    EXPECT_EQ(c.hr, Call(c.id, c.flags, c.args, &r, c.named));
    EXPECT_EQ(VT_EMPTY, r.vt);
  }
  EXPECT_EQ(0, object_->calls);
}

TEST_F(InvokeTest, PropertyPutThenGet) {
  VARIANT r;
  VariantInit(&r);
  ASSERT_EQ(S_OK, Call(4, DISPATCH_PROPERTYPUT, {Str(u"Scanner")}, nullptr, {DISPID_PROPERTYPUT}));
  ASSERT_EQ(S_OK, Call(4, DISPATCH_PROPERTYGET, {}, &r));
  ASSERT_EQ(VT_BSTR, r.vt);
  EXPECT_EQ(u"Scanner", Text(r.bstrVal));
  VariantClear(&r);
  // A put without the named argument, a number converted to the BSTR the put takes, and a
  // get as script engines ask for it (method or property get).
  ASSERT_EQ(S_OK, Call(4, DISPATCH_PROPERTYPUT, {I4(17)}));
  ASSERT_EQ(S_OK, Call(4, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &r));
  EXPECT_EQ(u"17", Text(r.bstrVal));
  VariantClear(&r);
}

TEST_F(InvokeTest, RetvalWithoutResultIsReleased) {
  ASSERT_EQ(S_OK, Call(3, DISPATCH_METHOD, {Str(u"a"), Str(u"b")}, nullptr));
  ASSERT_EQ(S_OK, Call(4, DISPATCH_PROPERTYGET, {}, nullptr));
  EXPECT_EQ(2, object_->calls);
}

TEST_F(InvokeTest, VariantParametersPassThrough) {
  VARIANT r;
  VariantInit(&r);
  ASSERT_EQ(S_OK, Call(7, DISPATCH_METHOD, {Str(u"hello")}, &r));
  ASSERT_EQ(VT_BSTR, r.vt);
  EXPECT_EQ(u"hello", Text(r.bstrVal));
  VariantClear(&r);

  // An omitted optional VARIANT arrives as "missing".
  ASSERT_EQ(S_OK, Call(8, DISPATCH_METHOD, {}, &r));
  EXPECT_EQ(VT_BOOL, r.vt);
  EXPECT_EQ(VARIANT_TRUE, r.boolVal);
  ASSERT_EQ(S_OK, Call(8, DISPATCH_METHOD, {I4(0)}, &r));
  EXPECT_EQ(VARIANT_FALSE, r.boolVal);
}

TEST_F(InvokeTest, FailingMethodGivesExceptionWithErrorInfo) {
  ASSERT_EQ(DISP_E_EXCEPTION, Call(6, DISPATCH_METHOD, {Str(u"Paper jam")}));
  EXPECT_EQ(calc::kFailCode, excep_.scode);
  EXPECT_EQ(u"Calc.Object", Text(excep_.bstrSource));
  EXPECT_EQ(u"Paper jam", Text(excep_.bstrDescription));
  EXPECT_EQ(nullptr, excep_.bstrHelpFile);
  SysFreeString(excep_.bstrSource);
  SysFreeString(excep_.bstrDescription);
  // The error object was handed over: the thread has none left.
  IErrorInfo* left = nullptr;
  EXPECT_EQ(S_FALSE, GetErrorInfo(0, &left));
}

TEST_F(InvokeTest, StaleErrorInfoIsNotReportedForAnotherFailure) {
  ICreateErrorInfo* create = nullptr;
  ASSERT_EQ(S_OK, CreateErrorInfo(&create));
  create->SetDescription(const_cast<LPOLESTR>(u"old failure"));
  IErrorInfo* info = nullptr;
  create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
  SetErrorInfo(0, info);
  info->Release();
  create->Release();

  // The method fails on its own (out of memory for its result) without error information.
  VARIANT a = Str(u"a"), b = Str(u"b");
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    hr = Call(3, DISPATCH_METHOD, {a, b});
  }
  ASSERT_EQ(DISP_E_EXCEPTION, hr);
  EXPECT_EQ(E_OUTOFMEMORY, excep_.scode);
  EXPECT_EQ(nullptr, excep_.bstrDescription);
}

TEST_F(InvokeTest, NoExcepInfoStillReportsException) {
  VARIANT arg = Str(u"x");
  DISPPARAMS dp = {&arg, nullptr, 1, 0};
  EXPECT_EQ(DISP_E_EXCEPTION, info_->Invoke(static_cast<ICalc*>(object_), 6, DISPATCH_METHOD, &dp,
                                            nullptr, nullptr, nullptr));
  VariantClear(&arg);
  IErrorInfo* left = nullptr;  // left for the caller to collect
  ASSERT_EQ(S_OK, GetErrorInfo(0, &left));
  left->Release();
}

TEST_F(InvokeTest, DispInvokeAndDispGetIDsOfNames) {
  LPOLESTR name = const_cast<LPOLESTR>(u"add");
  DISPID id = 0;
  ASSERT_EQ(S_OK, DispGetIDsOfNames(info_, &name, 1, &id));
  VARIANT args[2] = {I4(2), I4(40)};
  DISPPARAMS dp = {args, nullptr, 2, 0};
  VARIANT r;
  VariantInit(&r);
  ASSERT_EQ(S_OK, DispInvoke(static_cast<ICalc*>(object_), info_, id, DISPATCH_METHOD, &dp, &r,
                             nullptr, nullptr));
  EXPECT_EQ(42, r.lVal);
  EXPECT_EQ(40, object_->last_a);
}

TEST_F(InvokeTest, MalformedCallsAreRefused) {
  DISPPARAMS no_args = {nullptr, nullptr, 1, 0};
  EXPECT_EQ(E_INVALIDARG, info_->Invoke(static_cast<ICalc*>(object_), 1, DISPATCH_METHOD, &no_args,
                                        nullptr, nullptr, nullptr));
  DISPPARAMS ok = {nullptr, nullptr, 0, 0};
  EXPECT_EQ(E_INVALIDARG,
            info_->Invoke(nullptr, 1, DISPATCH_METHOD, &ok, nullptr, nullptr, nullptr));
  EXPECT_EQ(E_INVALIDARG, info_->Invoke(static_cast<ICalc*>(object_), 1, DISPATCH_METHOD, nullptr,
                                        nullptr, nullptr, nullptr));
  EXPECT_EQ(0, object_->calls);
}

// An object on the test's stack that answers no QueryInterface, keeps no count and has
// nothing of IDispatch but the Invoke its test gives it.
template <typename Interface>
class InvokeOnly : public Interface {
 public:
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

// A dispinterface's members are dispatched by the object itself: Invoke forwards to it.
class RecordingDispatch final : public InvokeOnly<IDispatch> {
 public:
  DISPID last_id = 0;
  WORD last_flags = 0;
  STDMETHOD(Invoke)
  (DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    last_id = id;
    last_flags = flags;
    if (result) *result = I4(5);
    return S_OK;
  }
};

TEST_F(InvokeTest, DispinterfaceInvokeForwardsToTheObject) {
  ITypeInfo* script = nullptr;
  ASSERT_EQ(S_OK, lib_->GetTypeInfoOfGuid(DIID__DCalcScript, &script));
  RecordingDispatch target;
  DISPPARAMS dp = {nullptr, nullptr, 0, 0};
  VARIANT r;
  VariantInit(&r);
  EXPECT_EQ(S_OK, script->Invoke(static_cast<IDispatch*>(&target), 84, DISPATCH_METHOD, &dp, &r,
                                 nullptr, nullptr));
  EXPECT_EQ(84, target.last_id);
  EXPECT_EQ(DISPATCH_METHOD, target.last_flags);
  EXPECT_EQ(5, r.lVal);
  script->Release();
}

// ---- The [out, retval] slot ------------------------------------------------------------

}  // namespace

DEFINE_GUID(LIBID_OutSlots, 0x6C1E2A20, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14, 0x77,
            0x02);

struct IOutSlots : public IDispatch {
  STDMETHOD(Half)(LONG value, DECIMAL* result) = 0;  // slot 7
  STDMETHOD(Refuse)(BSTR* result) = 0;               // 8
};
WINPLAT_INTERFACE_IID(IOutSlots, 0x6C1E2A21, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14,
                      0x77, 0x02);

namespace {

constexpr USHORT kRetval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;

const winplat::TypeLibData kOutSlotsLib = {
    winplat::kTypeLibFormat,
    LIBID_OutSlots,
    1,
    0,
    0,
    u"OutSlots",
    nullptr,
    0,
    {
        {TKIND_DISPATCH,
         &IID_IOutSlots,
         u"IOutSlots",
         nullptr,
         TYPEFLAG_FDUAL,
         &IID_IDispatch,
         {
             {1,
              u"Half",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"value", VT_I4, PARAMFLAG_FIN}, {u"result", VT_DECIMAL | VT_BYREF, kRetval}},
              nullptr,
              0,
              7,
              &winplat::Thunk<&IOutSlots::Half>},
             {2,
              u"Refuse",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"result", VT_BSTR | VT_BYREF, kRetval}},
              nullptr,
              0,
              8,
              &winplat::Thunk<&IOutSlots::Refuse>},
         }},
    }};

class OutSlots final : public InvokeOnly<IOutSlots> {
 public:
  explicit OutSlots(ITypeInfo* info) : info_(info) {}
  BSTR seen = reinterpret_cast<BSTR>(1);  // what Refuse found in its result slot

  STDMETHOD(Invoke)
  (DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
   UINT* arg_err) override {
    return info_->Invoke(static_cast<IOutSlots*>(this), id, flags, params, result, excep, arg_err);
  }

  // value / 2 with one decimal place.
  STDMETHOD(Half)(LONG value, DECIMAL* result) override {
    DECIMAL d{};
    d.u.s.scale = 1;
    d.u.s.sign = value < 0 ? DECIMAL_NEG : 0;
    d.u2.Lo64 = static_cast<ULONGLONG>(value < 0 ? -int64_t{value} : value) * 5;
    *result = d;
    return S_OK;
  }
  // Gives a string, or fails before writing its result, as a method that checks its state
  // first does.
  STDMETHOD(Refuse)(BSTR* result) override {
    seen = *result;
    if (!refuse) {
      *result = SysAllocString(u"given");
      return *result ? S_OK : E_OUTOFMEMORY;
    }
    return E_FAIL;
  }
  bool refuse = false;

 private:
  ITypeInfo* info_;
};

class RetvalSlotTest : public testing::Test {
 protected:
  void SetUp() override {
    bstrs_ = winplat::LiveBstrCount();
    ASSERT_EQ(S_OK, WinplatCreateTypeLib(&kOutSlotsLib, &lib_));
    ASSERT_EQ(S_OK, lib_->GetTypeInfoOfGuid(IID_IOutSlots, &info_));
    object_ = std::make_unique<OutSlots>(info_);
  }
  void TearDown() override {
    object_.reset();
    info_->Release();
    lib_->Release();
    EXPECT_EQ(bstrs_, winplat::LiveBstrCount());
  }
  int64_t bstrs_ = 0;
  ITypeLib* lib_ = nullptr;
  ITypeInfo* info_ = nullptr;
  std::unique_ptr<OutSlots> object_;
};

TEST_F(RetvalSlotTest, DecimalResultFillsTheWholeResultVariant) {
  for (LONG value : {5, -7, 0}) {
    SCOPED_TRACE(value);
    VARIANT arg = I4(value);
    DISPPARAMS dp = {&arg, nullptr, 1, 0};
    VARIANT r;
    VariantInit(&r);
    ASSERT_EQ(S_OK, object_->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &dp, &r, nullptr, nullptr));
    ASSERT_EQ(VT_DECIMAL, r.vt);
    EXPECT_EQ(1, r.decVal.u.s.scale);
    EXPECT_EQ(value < 0 ? DECIMAL_NEG : 0, r.decVal.u.s.sign);
    EXPECT_EQ(0u, r.decVal.Hi32);
    EXPECT_EQ(static_cast<ULONGLONG>(value < 0 ? -value : value) * 5, r.decVal.u2.Lo64);
  }
}

TEST_F(RetvalSlotTest, AMethodThatFailsBeforeWritingItsResultLeavesNothingToRelease) {
  // The same call twice: the second one's result slot lies where the first one's string was.
  DISPPARAMS dp = {nullptr, nullptr, 0, 0};
  VARIANT r;
  VariantInit(&r);
  ASSERT_EQ(S_OK, object_->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &dp, &r, nullptr, nullptr));
  ASSERT_EQ(VT_BSTR, r.vt);
  EXPECT_EQ(u"given", Text(r.bstrVal));
  EXPECT_EQ(nullptr, object_->seen);

  object_->refuse = true;
  VARIANT r2;
  VariantInit(&r2);
  EXCEPINFO excep{};
  ASSERT_EQ(DISP_E_EXCEPTION,
            object_->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &dp, &r2, &excep, nullptr));
  EXPECT_EQ(nullptr, object_->seen);  // the slot reached the method empty
  EXPECT_EQ(E_FAIL, excep.scode);
  EXPECT_EQ(VT_EMPTY, r2.vt);
  // The first result is still the caller's, whole.
  EXPECT_EQ(u"given", Text(r.bstrVal));
  VariantClear(&r);
}

}  // namespace
