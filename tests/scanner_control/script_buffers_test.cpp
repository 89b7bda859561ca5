// Script twins of the document-buffer methods through IDispatch: the address and length of
// an image or snippet in the caller's variables with their script types, files written from
// a path given as any VARIANT, records released by the number an event delivered or all at
// once, the log lines, and each twin's type-library entry.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "brellix_dispids.h"
#include "buffers_fixture.h"
#include "oleauto_type_library.h"
#include "dispatch_type_info.h"
#include "webx_call_fixture.h"
#include "winplat/testing/live_objects.h"

namespace brellix_test {
namespace {

constexpr const char* kUnwrap = webx_test::kU;
constexpr const char* kCoerce = webx_test::kC;

constexpr DISPID kWebXFreeImageBuffer = 112;
constexpr DISPID kWebXFreeSnippetBuffer = 113;
constexpr DISPID kWebXGetImage = 132;
constexpr DISPID kWebXGetSnippet = 133;
constexpr DISPID kWebXWriteImageFile = 139;
constexpr DISPID kWebXWriteSnippetFile = 140;
constexpr DISPID kWebXFreeAllImages = 159;
constexpr DISPID kWebXFreeAllSnippets = 161;
constexpr DISPID kXGetImage = 58;
constexpr DISPID kXGetSnippet = 59;

using webx_test::Num;
using webx_test::Real;
using webx_test::Ref;
using webx_test::Str;

VARIANT Empty() {
  VARIANT v;
  VariantInit(&v);
  return v;
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / name).string();
}
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The image entry n (from 1) of a record the simulated device made.
const ImageEntry& EntryOf(DWORD record, int n) {
  const auto* r = reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(record));
  return reinterpret_cast<const ImageEntry*>(static_cast<uintptr_t>(r->ImageTable))[n - 1];
}

// The two members of a pair: dispids, release function and log lines.
struct Pair {
  const char* name;
  bool snippet;
  DISPID get, typed_get, write, free_buffer, free_all;
  VARTYPE address_type;
  const char* release;
  const char* get_line;
  const char* typed_get_line;
  const char* write_line;
  const char* typed_write_line;
  const char* free_buffer_line;
  const char* typed_free_buffer_line;
  const char* free_all_start;
  const char* free_line;
};

const Pair kPairs[] = {
    {"images", false, kWebXGetImage, kXGetImage, kWebXWriteImageFile, kWebXFreeImageBuffer,
     kWebXFreeAllImages, VT_I4, "FreeImagesBuffer", "CBrellixCtrl: WebXGetImage",
     "CBrellixCtrl: XGetImage\n", "CBrellixCtrl: WebXWriteImageFile",
     "CBrellixCtrl: XWriteImageFile\n", "CBrellixCtrl: WebXFreeImageBuffer",
     "CBrellixCtrl: XFreeImageBuffer\n", "CBrellixCtrl: Freeing All Local Images.\n",
     "CBrellixCtrl: XFreeImages\n"},
    {"snippets", true, kWebXGetSnippet, kXGetSnippet, kWebXWriteSnippetFile, kWebXFreeSnippetBuffer,
     kWebXFreeAllSnippets, VT_UI4, "FreeSnippetBuffer", "CBrellixCtrl: WebXGetSnippet",
     "CBrellixCtrl: XGetSnippet\n", "CBrellixCtrl: WebXWriteSnippetFile",
     "CBrellixCtrl: XWriteSnippetFile\n", "CBrellixCtrl: WebXFreeSnippetBuffer",
     "CBrellixCtrl: XFreeSnippetBuffer\n", "CBrellixCtrl: Freeing All Local Snippets.\n",
     "CBrellixCtrl: XFreeSnippets\n"},
};

class BufferTwinTest : public ControlTest {
 protected:
  // Calls a method with args in declaration order; `sent` holds them afterwards, in that
  // order, so that a test can see what the control did to them.
  HRESULT Send(DISPID dispid, std::vector<VARIANT> args, EXCEPINFO* excep = nullptr) {
    return webx_test::SendKeeping(host.control, dispid, std::move(args), sent, excep);
  }

  std::vector<VARIANT> sent;
};

// ---- WebXGetImage / WebXGetSnippet ----

TEST_F(BufferTwinTest, GetHandsBackTheLastMatchingRecordsAddressAndLengthInScriptTypes) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.name);
    List(p.snippet, 5, {"first"});
    const DWORD second = List(p.snippet, 5, {"second one", "tail"});
    List(p.snippet, 6, {"other"});
    Forget();
    VARIANT doc = Str(u"5");  // a script variable holding text, passed by reference
    VARIANT address = Str(u"old");
    VARIANT len = Empty();
    VARIANT rv = Num(VT_I4, 0x12345678);
    const int64_t strings = winplat::LiveBstrCount();
    ASSERT_EQ(Send(p.get, {Ref(&doc), Real(1.75), Ref(&address), Ref(&len), Ref(&rv)}), S_OK);
    const ImageEntry& entry = EntryOf(second, 1);
    EXPECT_EQ(address.vt, p.address_type);
    EXPECT_EQ(address.ulVal, entry.pImage);
    EXPECT_EQ(len.vt, VT_I4);
    EXPECT_EQ(len.lVal, 10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(address.ulVal)),
                          static_cast<size_t>(len.lVal)),
              "second one");
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_EQ(winplat::LiveBstrCount(), strings - 1);  // "old" was released
    EXPECT_EQ(Text(doc.bstrVal), u"5");                // the [in] variable is the caller's
    EXPECT_EQ(debug.entries(),
              (std::vector<std::string>{p.get_line, kUnwrap, kCoerce, kCoerce, kUnwrap, kCoerce,
                                        kCoerce, kCoerce, p.typed_get_line}));

    // The typed method answers the same.
    LONG typed_address = 0, typed_len = 0;
    SHORT typed_rv = 7;
    Invoke(p.typed_get, {Host::I2(5), Host::I2(1), Host::RefI4(&typed_address),
                         Host::RefI4(&typed_len), Host::RefI2(&typed_rv)});
    EXPECT_EQ(static_cast<DWORD>(typed_address), address.ulVal);
    EXPECT_EQ(typed_len, len.lVal);
    VariantClear(&doc);
    Invoke(p.free_all, {});
  }
}

TEST_F(BufferTwinTest, GetWithoutAMatchGivesThePriorValuesTheirScriptTypes) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.name);
    List(p.snippet, 5, {"x"});
    struct Case {
      const char* name;
      VARIANT doc, number;
      VARIANT address_before, len_before;
      uint32_t address, len;
      SHORT rv;
    };
    const Case cases[] = {
        {"empty variables, no record", Num(VT_I2, 4), Num(VT_I2, 1), Empty(), Empty(), 0, 0, 0},
        {"prior numbers converted", Num(VT_I4, 9), Num(VT_I2, 1), Num(VT_I2, 0xFFFF), Real(-3.9),
         0xFFFFFFFFu, 0xFFFFFFFDu, 0},
        {"image number 0", Num(VT_I2, 5), Num(VT_I2, 0), Num(VT_I2, 7), Num(VT_I2, 8), 7, 8, 0},
        {"image number past the table", Num(VT_I2, 5), Num(VT_I4, 2), Num(VT_I2, 7), Num(VT_I2, 8),
         7, 8, -1},
        {"image number below 1", Num(VT_I2, 5), Num(VT_I2, 0xFFFF), Num(VT_I2, 7), Num(VT_I2, 8), 7,
         8, -1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      VARIANT address = c.address_before, len = c.len_before;
      VARIANT rv = Str(u"r");
      ASSERT_EQ(Send(p.get, {c.doc, c.number, Ref(&address), Ref(&len), Ref(&rv)}), S_OK);
      EXPECT_EQ(address.vt, p.address_type);
      EXPECT_EQ(address.ulVal, c.address);
      EXPECT_EQ(len.vt, VT_I4);
      EXPECT_EQ(static_cast<uint32_t>(len.lVal), c.len);
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, c.rv);
    }
    Invoke(p.free_all, {});
  }
}

TEST_F(BufferTwinTest, TheSnippetAddressIsUnsignedAndTheImageAddressSigned) {
  // Same bits, two script types: a VT_UI4 above 2 GB reads positive, a VT_I4 negative.
  for (const Pair& p : kPairs) {
    VARIANT address = Num(VT_I4, 0x90000000u), len = Empty(), rv = Empty();
    ASSERT_EQ(Send(p.get, {Num(VT_I2, 1), Num(VT_I2, 1), Ref(&address), Ref(&len), Ref(&rv)}),
              S_OK);
    EXPECT_EQ(address.vt, p.address_type) << p.name;
    if (p.address_type == VT_UI4)
      EXPECT_GT(static_cast<int64_t>(address.ulVal), 0x80000000ll);
    else
      EXPECT_LT(address.lVal, 0);
  }
}

// ---- WebXWriteImageFile / WebXWriteSnippetFile ----

TEST_F(BufferTwinTest, WriteTakesItsPathFromAnyStringVariantAndOnlyFromOne) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.name);
    List(p.snippet, 3, {"old bytes"});
    List(p.snippet, 3, {std::string("new\0bytes", 9)});
    const std::string path = TempPath(std::string("twin_") + p.name + ".bin");
    std::filesystem::remove(path);
    const std::u16string wide(path.begin(), path.end());
    VARIANT path_var = Str(wide.c_str());
    Forget();
    VARIANT rv = Num(VT_I4, 0x12345678);
    // IdDev is ignored; the path variable is passed by reference and left as it was.
    ASSERT_EQ(Send(p.write, {Str(u"junk"), Real(3.2), Num(VT_I4, 1), Ref(&path_var), Ref(&rv)}),
              S_OK);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_EQ(ReadFile(path), std::string("new\0bytes", 9));
    EXPECT_EQ(Text(path_var.bstrVal), wide);
    EXPECT_EQ(debug.entries(),
              (std::vector<std::string>{p.write_line, kUnwrap, kCoerce, kCoerce, kUnwrap, kCoerce,
                                        kUnwrap, kCoerce, kUnwrap, p.typed_write_line}));
    VariantClear(&sent[0]);

    // A path that is no string is an empty path: nothing can be opened there.
    const struct {
      const char* name;
      VARIANT path;
    } not_text[] = {{"number", Num(VT_I4, 42)}, {"empty", Empty()}, {"null string", Str(nullptr)}};
    for (const auto& c : not_text) {
      SCOPED_TRACE(c.name);
      std::filesystem::remove(path);
      ASSERT_EQ(Send(p.write, {Num(VT_I4, 0), Num(VT_I2, 3), Num(VT_I2, 1), c.path, Ref(&rv)}),
                S_OK);
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, -1);
      EXPECT_FALSE(std::filesystem::exists(path));
    }
    // No matching record: no file, ResultVal 0.
    ASSERT_EQ(Send(p.write, {Num(VT_I4, 0), Num(VT_I2, 4), Num(VT_I2, 1), path_var, Ref(&rv)}),
              S_OK);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    VariantClear(&path_var);
    Invoke(p.free_all, {});
  }
}

TEST_F(BufferTwinTest, WriteWithoutMemoryForThePathRaisesAndWritesNothing) {
  List(false, 3, {"bytes"});
  const std::string path = TempPath("twin_oom.bin");
  std::filesystem::remove(path);
  const std::u16string wide(path.begin(), path.end());
  VARIANT path_var = Str(wide.c_str());
  VARIANT rv = Num(VT_I2, 7);
  const int64_t strings = winplat::LiveBstrCount();
  EXCEPINFO excep;
  std::memset(&excep, 0, sizeof(excep));
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    hr = Send(kWebXWriteImageFile,
              {Num(VT_I4, 0), Num(VT_I2, 3), Num(VT_I2, 1), path_var, Ref(&rv)}, &excep);
  }
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrHelpFile);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(rv.vt, VT_I2);  // coerced before the path, never stored
  EXPECT_EQ(rv.iVal, 7);
  EXPECT_EQ(winplat::LiveBstrCount(), strings);
  // The guard was released: the next call runs normally.
  ASSERT_EQ(
      Send(kWebXWriteImageFile, {Num(VT_I4, 0), Num(VT_I2, 3), Num(VT_I2, 1), path_var, Ref(&rv)}),
      S_OK);
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(ReadFile(path), "bytes");
  VariantClear(&path_var);
}

// ---- WebXFreeImageBuffer / WebXFreeSnippetBuffer ----

TEST_F(BufferTwinTest, FreeBufferReleasesTheDocumentOfTheNumberTheEventDelivered) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.name);
    const DWORD other = List(p.snippet, 1, {"a"});
    const DWORD first = List(p.snippet, 2, {"b"});
    List(p.snippet, 1, {"c"});
    const DWORD third = List(p.snippet, 2, {"d"});
    // The number the host got from XEventImageReady (10) / XEventSnippetReady (9).
    const DISPID ready = p.snippet ? 9 : 10;
    std::vector<uint32_t> delivered;
    for (const brellix_test::Event& e : host.sink.events)
      if (e.dispid == ready) delivered.push_back(e.values[0]);
    ASSERT_EQ(delivered.size(), 4u);
    ASSERT_EQ(delivered[3], third);
    Forget();
    VARIANT image_struct = Num(VT_R8, 0);
    image_struct.dblVal = static_cast<double>(delivered[3]);  // a script number is a double
    VARIANT rv = Num(VT_I4, 0x12345678);
    ASSERT_EQ(Send(p.free_buffer, {Ref(&image_struct), Ref(&rv)}), S_OK);
    std::vector<RaveloCall> calls = CallsOf(p.release);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0], first);
    EXPECT_EQ(calls[1].args[0], third);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    // The coerced number stays in the caller's variable.
    EXPECT_EQ(image_struct.vt, VT_UI4);
    EXPECT_EQ(image_struct.ulVal, third);
    char count[64];
    std::snprintf(count, sizeof(count), "\t%d documents worth of %s buffered.", 2, p.name);
    EXPECT_EQ(debug.entries(), (std::vector<std::string>{p.free_buffer_line, kCoerce, kCoerce,
                                                         p.typed_free_buffer_line, count}));

    // A reference in the variable reads as 0, a number that is no record names nothing, a
    // released record's address no longer matches: nothing is freed, ResultVal 0.
    VARIANT target = Num(VT_UI4, other);
    const struct {
      const char* name;
      VARIANT value;
      uint32_t after;
    } nothing[] = {
        {"reference", Ref(&target), 0},
        {"no record", Num(VT_I4, other + 4), other + 4},
        {"released record", Num(VT_UI4, third), third},
        {"text beyond 32 bits", Str(u"99999999999"), 2147483647u},
    };
    for (const auto& c : nothing) {
      SCOPED_TRACE(c.name);
      Forget();
      VARIANT value = c.value;
      rv = Num(VT_I2, 9);
      ASSERT_EQ(Send(p.free_buffer, {Ref(&value), Ref(&rv)}), S_OK);
      EXPECT_TRUE(CallsOf(p.release).empty());
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, 0);
      EXPECT_EQ(value.vt, VT_UI4);
      EXPECT_EQ(value.ulVal, c.after);
    }
    EXPECT_EQ(target.vt, VT_UI4);  // the referenced variable is not touched
    EXPECT_EQ(target.ulVal, other);

    // A refused release: ResultVal -1, the records gone all the same.
    Forget();
    RaveloTest_SetResult(p.release, 0);
    VARIANT number = Num(VT_I4, other);
    ASSERT_EQ(Send(p.free_buffer, {Ref(&number), Ref(&rv)}), S_OK);
    EXPECT_EQ(CallsOf(p.release).size(), 2u);
    EXPECT_EQ(rv.iVal, -1);
    Forget();
    ASSERT_EQ(Send(p.free_buffer, {Ref(&number), Ref(&rv)}), S_OK);
    EXPECT_TRUE(CallsOf(p.release).empty());
    EXPECT_EQ(rv.iVal, 0);
  }
}

TEST_F(BufferTwinTest, FreeBufferRefusesAPlainValueBeforeTheMethodRuns) {
  const DWORD record = List(false, 1, {"a"});
  Forget();
  VARIANT rv = Empty();
  EXPECT_EQ(Send(kWebXFreeImageBuffer, {Num(VT_I4, record), Ref(&rv)}), DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(debug.entries().empty());
  EXPECT_TRUE(CallsOf("FreeImagesBuffer").empty());
}

// ---- WebXFreeAllImages / WebXFreeAllSnippets ----

TEST_F(BufferTwinTest, FreeAllReleasesEveryRecordInArrivalOrderWithoutALineOfItsOwn) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.name);
    const DWORD a = List(p.snippet, 1, {"a"});
    const DWORD b = List(p.snippet, 32768, {"b"});
    const DWORD c = List(p.snippet, 65536, {"c"});
    const DWORD d = List(p.snippet, 1, {"d"});
    List(!p.snippet, 1, {"kept"});  // the other list is left alone
    Forget();
    ASSERT_EQ(Send(p.free_all, {}), S_OK);
    std::vector<uint64_t> released;
    for (const RaveloCall& call : CallsOf(p.release)) released.push_back(call.args[0]);
    EXPECT_EQ(released, (std::vector<uint64_t>{a, d, b, c}));
    const std::vector<std::string> entries = debug.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], std::string(p.free_all_start) + "\tNumber of documents buffered: 4.\n");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), p.free_line), 3);
    // Empty now: a second call releases nothing.
    Forget();
    ASSERT_EQ(Send(p.free_all, {}), S_OK);
    EXPECT_TRUE(CallsOf(p.release).empty());
    EXPECT_EQ(debug.entries(), (std::vector<std::string>{std::string(p.free_all_start) +
                                                         "\tNumber of documents buffered: 0.\n"}));
    EXPECT_EQ(RaveloTest_LiveRecords(), 1u);
    Invoke(p.snippet ? kWebXFreeAllImages : kWebXFreeAllSnippets, {});
    EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  }
}

// ---- Names and type library ----

TEST_F(BufferTwinTest, TheTwinsAreFoundByName) {
  const NamedMember names[] = {
      {u"WebXFreeImageBuffer", brellix_dispid::WebXFreeImageBuffer},
      {u"webxfreesnippetbuffer", brellix_dispid::WebXFreeSnippetBuffer},
      {u"WebXGetImage", brellix_dispid::WebXGetImage},
      {u"WebXGetSnippet", brellix_dispid::WebXGetSnippet},
      {u"WebXWriteImageFile", brellix_dispid::WebXWriteImageFile},
      {u"WEBXWRITESNIPPETFILE", brellix_dispid::WebXWriteSnippetFile},
      {u"WebXFreeAllImages", brellix_dispid::WebXFreeAllImages},
      {u"WebXFreeAllSnippets", brellix_dispid::WebXFreeAllSnippets},
  };
  ExpectFoundByNames(host.control, names);
}

TEST(BufferTwinTypeLib, TheTwinsTakeVariantsAndVariantPointers) {
  using webx_test::In;
  using webx_test::InPtr;
  using webx_test::Out;
  const std::vector<webx_test::TwinMember> members = {
      {brellix_dispid::WebXFreeImageBuffer,
       u"WebXFreeImageBuffer",
       VT_EMPTY,
       {InPtr(u"ImageStruct"), Out(u"ResultVal")}},
      {brellix_dispid::WebXFreeSnippetBuffer,
       u"WebXFreeSnippetBuffer",
       VT_EMPTY,
       {InPtr(u"ImageStruct"), Out(u"ResultVal")}},
      {brellix_dispid::WebXGetImage,
       u"WebXGetImage",
       VT_EMPTY,
       {In(u"DocNum"), In(u"NumImage"), Out(u"pImage"), Out(u"Len"), Out(u"ResultVal")}},
      {brellix_dispid::WebXGetSnippet,
       u"WebXGetSnippet",
       VT_EMPTY,
       {In(u"DocNum"), In(u"SnippetNumber"), Out(u"pSnippet"), Out(u"Len"), Out(u"ResultVal")}},
      {brellix_dispid::WebXWriteImageFile,
       u"WebXWriteImageFile",
       VT_EMPTY,
       {In(u"IdDev"), In(u"DocNumber"), In(u"ImageNum"), In(u"FullFilePath"), Out(u"ResultVal")}},
      {brellix_dispid::WebXWriteSnippetFile,
       u"WebXWriteSnippetFile",
       VT_EMPTY,
       {In(u"IdDev"), In(u"DocNumber"), In(u"ImageNum"), In(u"FullFilePath"), Out(u"ResultVal")}},
      {brellix_dispid::WebXFreeAllImages, u"WebXFreeAllImages", VT_EMPTY, {}},
      {brellix_dispid::WebXFreeAllSnippets, u"WebXFreeAllSnippets", VT_EMPTY, {}},
  };
  webx_test::ExpectTwinsInTypeLib(members);
}

}  // namespace
}  // namespace brellix_test
