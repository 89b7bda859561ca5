// Transfers that fail: no such host, no server, a certificate that does not verify, memory
// that runs out for the answer. Each leaves libcurl's text (or the old result) in LastResult.
#include <gtest/gtest.h>
#include <winplat/testing/alloc_faults.h>

#include "remitra_host.h"
#include "upload_transfer.h"

namespace upload_test {
namespace {

using ATL::CComBSTR;

class RemitraTransferFailureTest : public UploadTest {
 protected:
  void SetUp() override {
    UploadTest::SetUp();
    front_ = CComBSTR(U16(MakeFile("front.tif", 5000).string()).c_str());
  }
  void UseHost(const std::u16string& host) {
    ASSERT_EQ(ctl_->put_Host(CComBSTR(host.c_str())), S_OK);
  }
  HRESULT SendCheck() {
    return ctl_->SendCheck(CComBSTR(u"1"), CComBSTR(u"2"), CComBSTR(u"3"), CComBSTR(u"M"), front_,
                           nullptr, CComBSTR(u"c=1"));
  }
  HRESULT SendFile() { return ctl_->SendFile(front_, CComBSTR(u"c=1")); }
  CComBSTR front_;
};

struct FailureCase {
  const char* name;
  std::u16string (*host)(HttpsService&);
  const char16_t* text;  // curl_easy_strerror of the expected code
};

const FailureCase kFailures[] = {
    // A label longer than 63 characters cannot be looked up, so no query leaves the machine.
    {"unknown host", [](HttpsService&) { return std::u16string(64, u'a') + u".invalid"; },
     u"Couldn't resolve host name"},
    {"refused connection",
     [](HttpsService&) { return u"127.0.0.1:" + U16(std::to_string(UnusedPort())); },
     u"Couldn't connect to server"},
    {"certificate from an untrusted CA",
     [](HttpsService& s) { return s.Host(Listener::Untrusted); },
     u"SSL peer certificate or SSH remote key was not OK"},
    {"certificate for another host name",
     [](HttpsService& s) { return s.Host(Listener::OtherHost); },
     u"SSL peer certificate or SSH remote key was not OK"},
};

TEST_F(RemitraTransferFailureTest, EachFailureGivesSFalseAndTheLibraryText) {
  for (const FailureCase& c : kFailures) {
    service().Configure({200, "must not be read"});
    UseHost(c.host(service()));
    EXPECT_EQ(SendCheck(), S_FALSE) << c.name;
    EXPECT_EQ(LastResult(), c.text) << c.name;
    EXPECT_EQ(SendFile(), S_FALSE) << c.name;
    EXPECT_EQ(LastResult(), c.text) << c.name;
  }
}

TEST_F(RemitraTransferFailureTest, ThroughIDispatchAFailureIsSuccessWithTheTextInLastResult) {
  UseHost(service().Host(Listener::Untrusted));
  EXPECT_EQ(disp_->Method(u"SendFile", {Text(front_.m_str), Text(u"c")}), S_OK);
  EXPECT_EQ(disp_->Get(u"LastResult"), u"SSL peer certificate or SSH remote key was not OK");
}

TEST_F(RemitraTransferFailureTest, WithoutTheBundleSettingTheSystemStoreDoesNotTrustTheTestCa) {
  unsetenv(remitra::kCaBundleVariable);
  EXPECT_EQ(SendFile(), S_FALSE);
  EXPECT_EQ(LastResult(), u"SSL peer certificate or SSH remote key was not OK");
  setenv(remitra::kCaBundleVariable, service().ca_bundle().c_str(), 1);
  EXPECT_EQ(SendFile(), S_OK);
}

// A current server limited to TLS 1.2 offers only AEAD suites; the legacy cipher string
// "TLSv1" would leave none in common with it.
TEST_F(RemitraTransferFailureTest, ServerLimitedToTls12IsReachedWithVerification) {
  service().Configure({200, "tls 1.2"});
  UseHost(service().Host(Listener::Tls12));
  EXPECT_EQ(SendCheck(), S_OK);
  EXPECT_EQ(LastResult(), u"tls 1.2");
}

// Out of memory for the answer: the transfer stops, nothing of the body is kept, the call
// returns E_OUTOFMEMORY and LastResult keeps its value; the process goes on.
TEST_F(RemitraTransferFailureTest, NoMemoryForTheAnswerStopsTheTransferAndKeepsLastResult) {
  service().Configure({200, "before"});
  ASSERT_EQ(SendFile(), S_OK);
  std::string body(50000, 'x');
  service().Configure({200, body, true, 10});
  struct Case {
    const char* name;
    uint32_t skip;  // Heap allocations that succeed first: 0 fails the empty buffer
  };
  for (const Case& c :
       {Case{"initial buffer", 0}, Case{"first chunk", 1}, Case{"later chunk", 3}}) {
    const int requests = service().RequestCount();
    {
      winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap, c.skip);
      EXPECT_EQ(SendCheck(), E_OUTOFMEMORY) << c.name;
      EXPECT_EQ(winplat::InjectedFailures(winplat::AllocKind::Heap), 1u) << c.name;
    }
    EXPECT_EQ(LastResult(), u"before") << c.name;
    EXPECT_EQ(service().RequestCount(), requests + (c.skip == 0 ? 0 : 1)) << c.name;
  }
  // The control works on afterwards.
  EXPECT_EQ(SendCheck(), S_OK);
  EXPECT_EQ(LastResult(), U16(body));
}

}  // namespace
}  // namespace upload_test
