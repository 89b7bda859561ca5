// One upload of each kind through the upload control, against the HTTPS test service, with
// each fallible allocation failing in turn: the control made, Host set, SendCheck or SendFile
// called through IDispatch, LastResult read, the control released. A call reports success
// only when the service got the request; otherwise it reports the failure (S_FALSE with
// libcurl's text, or out of memory directly or as the dispatch exception).
#include <string>
#include <tuple>

#include "remitra_host.h"
#include "sweep.h"

namespace {

using oom_sweep::Mode;
using upload_test::Dispatch;

enum class Kind { Check, File };

class UploadSweep : public upload_test::UploadTest,
                    public ::testing::WithParamInterface<std::tuple<Kind, Mode>> {
 protected:
  void Road(Kind kind) {
    IRemitraCtl* ctl = nullptr;
    const HRESULT made = CoCreateInstance(CLSID_RemitraCtl, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IRemitraCtl, reinterpret_cast<void**>(&ctl));
    if (made != S_OK) {
      EXPECT_EQ(made, E_OUTOFMEMORY);
      return;
    }
    const HRESULT put = ctl->put_Host(host_.bstrVal);
    if (put != S_OK) {
      // Host kept the default, which must not be called: the host gives up.
      EXPECT_EQ(put, E_OUTOFMEMORY);
      ctl->Release();
      return;
    }
    const int requests = service().RequestCount();
    Dispatch d(ctl);
    const HRESULT hr = kind == Kind::Check
                           ? d.Call(DISPID_REMITRA_SENDCHECK, DISPATCH_METHOD,
                                    {account_, routing_, number_, micr_, front_, back_, cookie_})
                           : d.Call(DISPID_REMITRA_SENDFILE, DISPATCH_METHOD, {front_, cookie_});
    BSTR result = nullptr;
    const HRESULT got = ctl->get_LastResult(&result);
    EXPECT_TRUE(got == S_OK || got == E_OUTOFMEMORY) << std::hex << got;
    if (hr == S_OK) {
      EXPECT_EQ(service().RequestCount(), requests + 1) << "success without a request";
      if (got == S_OK) {
        EXPECT_EQ(upload_test::Str(result), u"OK");
      }
    } else if (hr == DISP_E_EXCEPTION) {
      EXPECT_EQ(d.exception_scode(), E_OUTOFMEMORY);
    } else {
      EXPECT_TRUE(hr == S_FALSE || hr == E_OUTOFMEMORY) << std::hex << hr;
    }
    SysFreeString(result);
    ctl->Release();
  }

  void MakeArguments() {
    const std::string front = MakeFile("front.tif", 3000).string();
    const std::string back = MakeFile("back.tif", 2000).string();
    front_ = upload_test::Text(upload_test::U16(front).c_str());
    back_ = upload_test::Text(upload_test::U16(back).c_str());
    host_ = upload_test::Text(service().Host().c_str());
  }

  ATL::CComVariant account_ = upload_test::Text(u"000123456789");
  ATL::CComVariant routing_ = upload_test::Text(u"011000015");
  ATL::CComVariant number_ = upload_test::Text(u"1042");
  ATL::CComVariant micr_ = upload_test::Text(u"T011000015T 000123456789U 1042");
  ATL::CComVariant cookie_ = upload_test::Text(u"session=sweep");
  ATL::CComVariant front_, back_, host_;
};

TEST_P(UploadSweep, EveryAllocationFailureEndsInADefinedResult) {
  const auto [kind, mode] = GetParam();
  MakeArguments();
  // The fixture's own control goes first, so that only the road's objects are counted.
  disp_.reset();
  ctl_.Release();
  oom_sweep::Sweep(kind == Kind::Check ? "SendCheck" : "SendFile", mode, [&] { Road(kind); });
}

INSTANTIATE_TEST_SUITE_P(KindsAndModes, UploadSweep,
                         ::testing::Combine(::testing::Values(Kind::Check, Kind::File),
                                            ::testing::Values(Mode::Once, Mode::Sticky)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Kind::Check ? "SendCheck"
                                                                                     : "SendFile") +
                                  "_" + oom_sweep::NameOf(std::get<1>(info.param));
                         });

}  // namespace
