// CoCreateInstance and CoGetClassObject of a test server module registered by the test, their
// failures, and CoFreeUnusedLibraries unloading the module once it can be unloaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "com_registry_helpers.h"
#include "objbase.h"
#include "../fixtures/com_server/test_server.h"

namespace {

using comtest::GuidString;
using comtest::Widen;

constexpr CLSID kOtherClass = {
    0x9E8D7C6B, 0x5A49, 0x3827, {0x16, 0x05, 0xF4, 0xE3, 0xD2, 0xC1, 0xB0, 0xA9}};

std::string ModulePath(const char* file) {
  const char* dir = std::getenv("CC_BIN_DIR");
  return std::string(dir != nullptr ? dir : ".") + "/" + file;
}
const std::string kServer = ModulePath("libcom_test_server.so");
const std::string kNoEntry = ModulePath("libcom_test_noentry.so");

bool ModuleLoaded(const std::string& path) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h == nullptr) return false;
  dlclose(h);
  return true;
}

void RegisterInproc(REFCLSID clsid, const std::string& path) {
  ASSERT_EQ(comtest::SetString(u"CLSID\\" + GuidString(clsid) + u"\\InprocServer32", nullptr,
                               Widen(path)),
            0);
}

class CoCreate : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    RegisterInproc(CLSID_ComTestObject, kServer);
  }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(CoCreate, CreatesObjectOfRegisteredServer) {
  ASSERT_FALSE(ModuleLoaded(kServer));
  IPersist* persist = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist,
                             reinterpret_cast<void**>(&persist)),
            S_OK);
  ASSERT_NE(persist, nullptr);
  EXPECT_TRUE(ModuleLoaded(kServer));
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_ComTestObject));

  IPersist* second = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_ALL, IID_IPersist,
                             reinterpret_cast<void**>(&second)),
            S_OK);
  EXPECT_NE(second, persist) << "each call creates a new object";
  second->Release();
  persist->Release();
}

TEST_F(CoCreate, ClassObjectCreatesInstances) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  IUnknown* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)),
            S_OK);
  object->Release();
  factory->Release();
}

struct FailureCase {
  const char* name;
  void (*setup)();
  CLSID clsid;
  DWORD context;
  IID iid;
  HRESULT expected;
};

const FailureCase kFailures[] = {
    {"class not registered", [] {}, kOtherClass, CLSCTX_INPROC_SERVER, IID_IUnknown,
     REGDB_E_CLASSNOTREG},
    {"no InprocServer32 key",
     [] { ASSERT_EQ(comtest::SetString(u"CLSID\\" + GuidString(kOtherClass), nullptr, u"x"), 0); },
     kOtherClass, CLSCTX_INPROC_SERVER, IID_IUnknown, REGDB_E_CLASSNOTREG},
    {"InprocServer32 without a path",
     [] {
       ASSERT_EQ(comtest::CreateKey(u"CLSID\\" + GuidString(kOtherClass) + u"\\InprocServer32"), 0);
     },
     kOtherClass, CLSCTX_INPROC_SERVER, IID_IUnknown, REGDB_E_CLASSNOTREG},
    {"module missing", [] { RegisterInproc(kOtherClass, ModulePath("libno_such_module.so")); },
     kOtherClass, CLSCTX_INPROC_SERVER, IID_IUnknown, CO_E_DLLNOTFOUND},
    {"module without DllGetClassObject", [] { RegisterInproc(kOtherClass, kNoEntry); }, kOtherClass,
     CLSCTX_INPROC_SERVER, IID_IUnknown, CO_E_ERRORINDLL},
    {"module does not serve the class", [] { RegisterInproc(kOtherClass, kServer); }, kOtherClass,
     CLSCTX_INPROC_SERVER, IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
    {"only an out-of-process server asked for", [] {}, CLSID_ComTestObject, CLSCTX_LOCAL_SERVER,
     IID_IUnknown, REGDB_E_CLASSNOTREG},
    {"object lacks the interface", [] {}, CLSID_ComTestObject, CLSCTX_INPROC_SERVER, IID_IDispatch,
     E_NOINTERFACE},
};

TEST_F(CoCreate, FailuresLeaveNoObject) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    c.setup();
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, c.context, c.iid, &object), c.expected);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_FALSE(ModuleLoaded(kNoEntry)) << "a module that is not a server is not kept";
  EXPECT_EQ(
      CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
      E_POINTER);
}

TEST_F(CoCreate, AggregationRefusedByTheServerReachesTheCaller) {
  IUnknown* outer = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer)),
            S_OK);
  void* inner = reinterpret_cast<void*>(1);
  EXPECT_EQ(
      CoCreateInstance(CLSID_ComTestObject, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, &inner),
      CLASS_E_NOAGGREGATION);
  EXPECT_EQ(inner, nullptr);
  outer->Release();
}

TEST_F(CoCreate, FreeUnusedLibrariesUnloadsOnlyIdleModules) {
  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(ModuleLoaded(kServer)) << "an object is alive";
  object->Release();

  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  factory->Release();
  CoFreeUnusedLibrariesEx(0, 0);
  EXPECT_TRUE(ModuleLoaded(kServer)) << "the server is locked";

  ASSERT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  factory->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(ModuleLoaded(kServer)) << "DllCanUnloadNow said S_OK";

  // The module is loaded again on demand.
  ASSERT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  EXPECT_TRUE(ModuleLoaded(kServer));
  object->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(ModuleLoaded(kServer));
}

void ExpectNotInitialized() {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(
      CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
      CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
}

TEST(CoCreateUninitialized, ThreadMustInitialize) {
  RegisterInproc(CLSID_ComTestObject, kServer);
  ExpectNotInitialized();
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
  ExpectNotInitialized();  // balanced again

  // A single-threaded apartment on another thread does not admit this one.
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  std::thread(ExpectNotInitialized).join();
  CoUninitialize();
  EXPECT_FALSE(ModuleLoaded(kServer));
}

TEST(CoCreateUninitialized, ThreadsJoinAnExistingMultithreadedApartment) {
  RegisterInproc(CLSID_ComTestObject, kServer);
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  std::thread([] {
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    if (object != nullptr) object->Release();
  }).join();
  CoUninitialize();
  std::thread(ExpectNotInitialized).join();
}

}  // namespace
