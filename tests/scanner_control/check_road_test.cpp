// The whole road of a deck of checks through the control, as a container drives it: on line,
// feed, answer each document's events with its code line and its image files, release each
// document, and end with empty lists. The files are opened with the image libraries.
#include <filesystem>
#include <map>
#include "brellix_dispids.h"
#include "buffers_fixture.h"
#include "ravelo_device/check.h"
#include "ravelo_device/check_render.h"
#include "ravelo_device/deck.h"

// basetsd.h (through windows.h) defines INT32, which libjpeg would define again.
#ifndef _BASETSD_H_
#define _BASETSD_H_
#endif
#include <jpeglib.h>
#include <tiffio.h>

#include "tiff_fields.h"

namespace brellix_test {
namespace {

constexpr uint64_t kSeed = 41;
constexpr int kChecks = 6;

struct Size {
  int width = 0, height = 0, bits = 0;
  bool operator==(const Size&) const = default;
};

uint32_t Le32(const unsigned char* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

// A Windows bitmap file: its header, palette and rows must account for every byte.
Size OpenBmp(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::vector<unsigned char> b(std::filesystem::file_size(path));
  const size_t n = std::fread(b.data(), 1, b.size(), f);
  std::fclose(f);
  if (n != b.size() || n < 54 || b[0] != 'B' || b[1] != 'M' || Le32(&b[2]) != n) return {};
  Size s{static_cast<int>(Le32(&b[18])), static_cast<int>(Le32(&b[22])), b[28]};
  const uint64_t stride = ((static_cast<uint64_t>(s.width) * s.bits + 31) / 32) * 4;
  if (Le32(&b[10]) + stride * static_cast<uint64_t>(s.height) != n) return {};
  return s;
}

// A bitonal TIFF compressed with CCITT Group 4, decoded whole.
Size OpenTiffG4(const std::filesystem::path& path) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t) return {};
  const TiffFields f = ReadTiffFields(t);
  bool read = f.compression == COMPRESSION_CCITTFAX4;
  std::vector<unsigned char> strip(static_cast<size_t>(TIFFStripSize(t)));
  for (tstrip_t i = 0; read && i < TIFFNumberOfStrips(t); ++i)
    read = TIFFReadEncodedStrip(t, i, strip.data(), static_cast<tmsize_t>(strip.size())) >= 0;
  TIFFClose(t);
  if (!read) return {};
  return {static_cast<int>(f.width), static_cast<int>(f.height), f.bits};
}

// A JPEG, decoded to its last scan line.
Size OpenJpeg(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  Size s;
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && jpeg_start_decompress(&cinfo)) {
    std::vector<JSAMPLE> row(cinfo.output_width * static_cast<size_t>(cinfo.output_components));
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW r = row.data();
      jpeg_read_scanlines(&cinfo, &r, 1);
    }
    s = {static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
         8 * cinfo.output_components};
    if (!jpeg_finish_decompress(&cinfo)) s = {};
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return s;
}

struct Format {
  const char* name;
  LONG format, dpi, bits;
  const char* extension;
  Size (*open)(const std::filesystem::path&);
  int decoded_bits;
};

void PrintTo(const Format& p, std::ostream* os) {
  *os << p.name;
}

class CheckRoad : public ControlTest, public ::testing::WithParamInterface<Format> {
 protected:
  // What the host saw of each document.
  struct Document {
    std::u16string code_line;
    std::vector<SHORT> write_results;
    int snippet_records = 0;
  };

  // The host's answers to the events, made from inside them as a container's would be.
  void Answer(const Event& e) {
    const LONG doc = static_cast<LONG>(e.values.empty() ? 0 : e.values[0]);
    switch (e.dispid) {
      case 8: {  // XEventMicrAvailable
        BSTR line = nullptr;
        SHORT rv = 0x5A5A;
        EXPECT_EQ(host.Call(brellix_dispid::XGetMicrCodeline,
                            {Host::I4(id), RefBstr(&line), Host::I4(0), Host::RefI2(&rv)}),
                  S_OK);
        EXPECT_EQ(rv, 0);
        documents[doc].code_line = Text(line);
        SysFreeString(line);
        order.push_back(doc);
        break;
      }
      case 12:  // XEventDocImageReady: front image 1, rear image 1
        for (SHORT image : {1, 2}) {
          SHORT rv = 0x5A5A;
          BSTR path = SysAllocString(Wide(PathOf(doc, image)).c_str());
          EXPECT_EQ(host.Call(brellix_dispid::XWriteImageFile,
                              {Host::I4(id), Host::I2(static_cast<SHORT>(doc)), Host::I2(image),
                               Host::Bstr(path), Host::RefI2(&rv)}),
                    S_OK);
          SysFreeString(path);
          documents[doc].write_results.push_back(rv);
        }
        break;
      case 13:  // XEventDocSnippetReady
        ++documents[doc].snippet_records;
        break;
      case 6: {  // XEventDocCompleted: release the document
        SHORT images = 0x5A5A, snippets = 0x5A5A;
        EXPECT_EQ(
            host.Call(brellix_dispid::XFreeImages,
                      {Host::I4(id), Host::I2(static_cast<SHORT>(doc)), Host::RefI2(&images)}),
            S_OK);
        EXPECT_EQ(
            host.Call(brellix_dispid::XFreeSnippets,
                      {Host::I4(id), Host::I2(static_cast<SHORT>(doc)), Host::RefI2(&snippets)}),
            S_OK);
        EXPECT_EQ(images, 0);
        EXPECT_EQ(snippets, 0);
        break;
      }
      case 11:  // XEventStandBy
        stand_by = true;
        break;
    }
  }

  static std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  std::string PathOf(LONG doc, SHORT image) const {
    return (dir /
            (std::to_string(doc) + (image == 1 ? "_front." : "_rear.") + GetParam().extension))
        .string();
  }

  std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::map<LONG, Document> documents;
  std::vector<LONG> order;
  bool stand_by = false;
};

TEST_P(CheckRoad, ADeckIsFedImagedWrittenAndReleasedThroughTheControl) {
  const Format& f = GetParam();
  ASSERT_TRUE(RaveloTest_LoadDeck(id, kSeed, kChecks));
  // The host sets the record up through the control: code lines (on by default), front and
  // rear image in the format under test, one front snippet (the code-line band), and the
  // whole deck fed at once (one-document mode off).
  SHORT rv = 0x5A5A;
  for (DISPID side : {brellix_dispid::XSetImagePropertiesFront,
                      brellix_dispid::XSetImagePropertiesRear}) {  // XSetImagePropertiesFront,
                                                                   // XSetImagePropertiesRear
    Invoke(side, {Host::I4(id), Host::I2(1), Host::I4(f.format), Host::I2(0),
                  Host::I2(static_cast<SHORT>(f.dpi)), Host::I2(static_cast<SHORT>(f.bits)),
                  Host::I2(0), Host::RefI2(&rv)});
    ASSERT_EQ(rv, 0);
  }
  Invoke(brellix_dispid::XSetSnippetProperties,
         {Host::I4(id), Host::I2(0), Host::I4(1), Host::I4(TRUE), Host::I2(0), Host::I2(54),
          Host::I2(152), Host::I2(16), Host::I2(0), Host::I2(8), Host::I2(RAVELO_FORMAT_BMP),
          Host::I4(TRUE), Host::RefI2(&rv)});  // snippet 0
  ASSERT_EQ(rv, 0);
  Invoke(brellix_dispid::XSetOneDocMode,
         {Host::I4(id), Host::I4(FALSE), Host::RefI2(&rv)});  // XSetOneDocMode
  ASSERT_EQ(rv, 0);

  host.sink.on_event = [this](const Event& e, DISPPARAMS*) { Answer(e); };
  Invoke(brellix_dispid::XOnLine, {Host::I4(id), Host::RefI2(&rv)});  // XOnLine
  ASSERT_EQ(rv, 0);
  Invoke(brellix_dispid::XStartFeeding, {Host::I4(id), Host::RefI2(&rv)});  // XStartFeeding
  ASSERT_EQ(rv, 0);
  // The host's message loop, until the sorter stands by.
  for (int i = 0; i < 2000 && !stand_by; ++i) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    else
      Sleep(5);
  }
  ASSERT_TRUE(stand_by);

  // Every check's code line, in deck order.
  const std::vector<ravelo::device::Check> deck = ravelo::device::GenerateDeck(kSeed, kChecks);
  ASSERT_EQ(order.size(), deck.size());
  for (size_t i = 0; i < deck.size(); ++i)
    EXPECT_EQ(documents[order[i]].code_line, Wide(ravelo::device::MicrCodeLine(deck[i])));

  // Every image file opens with its library at the check's size.
  const Size expected{ravelo::device::CheckWidthPixels(f.dpi),
                      ravelo::device::CheckHeightPixels(f.dpi), f.decoded_bits};
  for (LONG doc : order) {
    SCOPED_TRACE(doc);
    EXPECT_EQ(documents[doc].write_results, (std::vector<SHORT>{0, 0}));
    EXPECT_EQ(documents[doc].snippet_records, 1);
    for (SHORT image : {1, 2}) EXPECT_EQ(f.open(PathOf(doc, image)), expected) << image;
  }

  // Both lists are empty and every record went back to the device.
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  debug.clear();
  Invoke(brellix_dispid::XFreeAllImages, {});
  Invoke(brellix_dispid::XFreeAllSnippets, {});
  std::vector<std::string> lines = {
      "CBrellixCtrl: Freeing All Local Images.\n\tNumber of documents buffered: 0.\n",
      "CBrellixCtrl: Freeing All Local Snippets.\n\tNumber of documents buffered: 0.\n"};
  EXPECT_EQ(debug.entries(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CheckRoad,
    ::testing::Values(Format{"Bmp", RAVELO_FORMAT_BMP, 200, 8, "bmp", &OpenBmp, 8},
                      Format{"BitonalBmp", RAVELO_FORMAT_BMP, 100, 1, "bmp", &OpenBmp, 1},
                      Format{"TiffG4", RAVELO_FORMAT_TIFF_G4, 200, 1, "tif", &OpenTiffG4, 1},
                      Format{"Jpeg", RAVELO_FORMAT_JPEG, 150, 8, "jpg", &OpenJpeg, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brellix_test
