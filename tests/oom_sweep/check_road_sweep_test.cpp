// The road of one check through the scanner control with each fallible allocation failing
// in turn: start-up, code line and image parameters, on line, one document fed, its code line
// read and both images written from the document's events, its buffers freed, off line,
// shut down. Every call must end in a defined result, and the control must give back every
// document record it listed and release every BSTR.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "brellix_host.h"
#include "ravelo_test_device.h"
#include "sweep.h"

namespace {

using brellix_test::Event;
using brellix_test::Host;
using oom_sweep::Mode;

constexpr SHORT kUnset = 0x5A5A;
constexpr LONG kFormatBmp = RAVELO_FORMAT_BMP;

class CheckRoadSweep : public ::testing::TestWithParam<Mode> {
 protected:
  // One method call as a container makes it; the result must be one the rules allow: the
  // call done (ResultVal 0, or -1 for a device call that failed), or refused as out of memory
  // through the call's own result or the dispatch exception.
  void Call(DISPID dispid, std::vector<VARIANT> args, SHORT* rv) {
    *rv = kUnset;
    args.push_back(Host::RefI2(rv));
    EXCEPINFO excep{};
    UINT arg_err = 0;
    const HRESULT hr = host_.Call(dispid, std::move(args), nullptr, &arg_err, &excep);
    if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    if (hr == S_OK) {
      EXPECT_TRUE(*rv == 0 || *rv == -1) << "dispid " << dispid << ": ResultVal " << *rv;
    } else if (hr == DISP_E_EXCEPTION) {
      EXPECT_EQ(excep.scode, E_OUTOFMEMORY) << "dispid " << dispid;
    } else {
      EXPECT_EQ(hr, E_OUTOFMEMORY) << "dispid " << dispid;
    }
  }

  // The host's answers to the document's events.
  void Answer(const Event& e) {
    const LONG doc = static_cast<LONG>(e.values.empty() ? 0 : e.values[0]);
    SHORT rv = kUnset;
    switch (e.dispid) {
      case brellix_dispid::XEventMicrAvailable: {  // read the code line
        BSTR line = nullptr;
        Call(brellix_dispid::XGetMicrCodeline, {Host::I4(id_), Host::RefBstr(&line), Host::I4(0)},
             &rv);
        SysFreeString(line);
        break;
      }
      case brellix_dispid::XEventDocImageReady:  // write front and rear image
        for (SHORT image : {1, 2}) {
          const std::string path =
              (dir_ / (std::to_string(doc) + "_" + std::to_string(image) + ".bmp")).string();
          const std::u16string wide(path.begin(), path.end());
          BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
          if (text == nullptr) break;  // the host's own allocation failed: it gives up
          Call(brellix_dispid::XWriteImageFile,
               {
                   Host::I4(id_),
                   Host::I2(static_cast<SHORT>(doc)),
                   Host::I2(image),
                   Host::Bstr(text),
               },
               &rv);
          SysFreeString(text);
        }
        break;
      case brellix_dispid::XEventDocCompleted:  // free the document's images and snippets
        Call(brellix_dispid::XFreeImages, {Host::I4(id_), Host::I2(static_cast<SHORT>(doc))}, &rv);
        Call(brellix_dispid::XFreeSnippets, {Host::I4(id_), Host::I2(static_cast<SHORT>(doc))},
             &rv);
        break;
    }
  }

  bool Connect() {
    IConnectionPointContainer* cpc = nullptr;
    if (FAILED(host_.control->QueryInterface(__uuidof(IConnectionPointContainer),
                                             reinterpret_cast<void**>(&cpc))))
      return false;
    const HRESULT found = cpc->FindConnectionPoint(brellix_test::DIID__DBrellixEvents, &point_);
    cpc->Release();
    if (FAILED(found)) return false;
    if (FAILED(point_->Advise(&host_.sink, &cookie_))) {
      point_->Release();
      point_ = nullptr;
      return false;
    }
    return true;
  }

  void Road() {
    winplat::DebugCapture log;
    RaveloTest_Reset();
    id_ = 0;
    if (FAILED(host_.Create())) {
      EXPECT_EQ(host_.control, nullptr);
      return;
    }
    const bool connected = Connect();
    host_.sink.on_event = [this](const Event& e, DISPPARAMS*) { Answer(e); };
    SHORT rv = kUnset;
    {
      std::vector<VARIANT> args{Host::RefI4(&id_)};
      Call(brellix_dispid::XStartUp, args, &rv);
    }
    if (rv == 0) RaveloTest_LoadDeck(id_, 7, 1);
    Call(brellix_dispid::XSetMICREnabling, {Host::I4(id_), Host::Bool(VARIANT_TRUE)}, &rv);
    for (DISPID side :
         {brellix_dispid::XSetImagePropertiesFront, brellix_dispid::XSetImagePropertiesRear}) {
      Call(side,
           {Host::I4(id_), Host::I2(1), Host::I4(kFormatBmp), Host::I2(0), Host::I2(100),
            Host::I2(8), Host::I2(0)},
           &rv);
    }
    Call(brellix_dispid::XSetOneDocMode, {Host::I4(id_), Host::I4(FALSE)}, &rv);
    Call(brellix_dispid::XOnLine, {Host::I4(id_)}, &rv);
    Call(brellix_dispid::XStartFeeding, {Host::I4(id_)}, &rv);
    RaveloTest_WaitFeedingDone(id_, 10000);
    host_.Pump();
    Call(brellix_dispid::XOffLine, {Host::I4(id_)}, &rv);
    Call(brellix_dispid::XShutDown, {Host::I4(id_)}, &rv);
    host_.Pump();
    if (connected) {
      point_->Unadvise(cookie_);
      point_->Release();
      point_ = nullptr;
    }
    host_.sink.on_event = nullptr;
    host_.control->Release();
    host_.control = nullptr;
    // A record the control could not list ("Out of memory." before its events) stays with
    // the device; every other one went back.
    const std::vector<std::string> lines = log.entries();
    uint32_t unlisted = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] == "Out of memory." &&
          lines[i + 1].starts_with("CBrellixCtrl: Firing XEventDoc"))
        ++unlisted;
    }
    EXPECT_EQ(RaveloTest_LiveRecords(), unlisted) << "a document record was not given back";
    EXPECT_EQ(host_.sink.refs, 0u);
    host_.sink.events.clear();
  }

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / "check-road-sweep";
    std::filesystem::create_directories(dir_);
  }

  Host host_;
  LONG id_ = 0;
  std::filesystem::path dir_;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
};

TEST_P(CheckRoadSweep, EveryAllocationFailureEndsInADefinedResult) {
  oom_sweep::Sweep("check road", GetParam(), [this] { Road(); });
}

INSTANTIATE_TEST_SUITE_P(Modes, CheckRoadSweep, ::testing::Values(Mode::Once, Mode::Sticky),
                         oom_sweep::ModeName);

}  // namespace
