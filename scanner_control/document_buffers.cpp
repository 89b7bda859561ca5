// The buffered image and snippet records: finding an image by document number, writing it
// to a file, and releasing records by record, by document number and all at once. Every
// operation is written once and run on either list with that list's release function and
// log texts.
#include <cstdint>
#include <cstdio>
#include <new>
#include <unordered_map>
#include <vector>
#include "brellix_ctrl.h"
#include "device_operation_rule.h"
#include "winplat/address32.h"

using brellix::StoreOut;

namespace {

// One list's release function and log texts.
struct BufferKind {
  BOOL(WINAPI* release)(_ImagesStruct*);
  const char* get_line;
  const char* get_failure;
  const char* write_line;
  const char* free_buffer_line;
  const char* free_buffer_count;
  const char* free_line;
  const char* free_count;
  const char* free_all_format;
};

constexpr BufferKind kImages = {
    &FreeImagesBuffer,
    "CBrellixCtrl: XGetImage\n",
    "Exception caught in XGetImage.",
    "CBrellixCtrl: XWriteImageFile\n",
    "CBrellixCtrl: XFreeImageBuffer\n",
    "\t%d documents worth of images buffered.",
    "CBrellixCtrl: XFreeImages\n",
    "\t%d documents worth of images buffered.\n",
    "CBrellixCtrl: Freeing All Local Images.\n\tNumber of documents buffered: %d.\n"};
constexpr BufferKind kSnippets = {
    &FreeSnippetBuffer,
    "CBrellixCtrl: XGetSnippet\n",
    "Exception caught in XGetSnippet.",
    "CBrellixCtrl: XWriteSnippetFile\n",
    "CBrellixCtrl: XFreeSnippetBuffer\n",
    "\t%d documents worth of snippets buffered.",
    "CBrellixCtrl: XFreeSnippets\n",
    "\t%d documents worth of snippets buffered.\n",
    "CBrellixCtrl: Freeing All Local Snippets.\n\tNumber of documents buffered: %d.\n"};

void LogCount(const char* format, INT_PTR count) {
  char line[128];
  std::snprintf(line, sizeof(line), format, static_cast<int>(count));
  OutputDebugStringA(line);
}

_ImagesStruct* RecordAt(CPtrList& list, POSITION pos) {
  return static_cast<_ImagesStruct*>(list.GetAt(pos));
}

// Element `number` (from 1) of a record's table, or null when the table has no such
// element. The device library gives each record's table length.
const ImageEntry* EntryOf(const _ImagesStruct* record, LONG number) {
  if (number < 1 || static_cast<DWORD>(number) > record->ImageCount || !record->ImageTable)
    return nullptr;
  return winplat::FromAddress32<const ImageEntry>(record->ImageTable) + (number - 1);
}

// Runs f on every record of the list whose document number is docNumber, in list order.
template <class F>
void ForEachOfDocument(CPtrList& list, LONG docNumber, F&& f) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* record = static_cast<_ImagesStruct*>(list.GetNext(pos));
    if (record->DocNumber == docNumber) f(record);
  }
}

// Hands every record of docNumber to the device library in list order and removes its
// entry, also when the device library refuses the release; false when one was refused.
bool ReleaseDocument(const BufferKind& kind, CPtrList& list, LONG docNumber) {
  bool ok = true;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION current = pos;
    auto* record = static_cast<_ImagesStruct*>(list.GetNext(pos));
    if (record->DocNumber != docNumber) continue;
    if (!kind.release(record)) ok = false;
    list.RemoveAt(current);
  }
  return ok;
}

// The free-by-number walk with its log lines.
bool FreeDocument(const BufferKind& kind, CPtrList& list, LONG docNumber) {
  OutputDebugStringA(kind.free_line);
  const bool ok = ReleaseDocument(kind, list, docNumber);
  LogCount(kind.free_count, list.GetCount());
  return ok;
}

// The free-all routine releases one document number at a time, in the order in which each
// document's first record arrived, and within a document in list order, logging each
// document as the free-by-number walk does. One pass over the list indexes the records by
// document, so that the whole list is released in linear time.
void FreeAllIndexed(const BufferKind& kind, CPtrList& list) {
  constexpr uint32_t kEnd = UINT32_MAX;
  const size_t count = static_cast<size_t>(list.GetCount());
  std::vector<POSITION> positions;
  std::vector<uint32_t> next(count, kEnd);  // the next record of the same document
  std::vector<uint32_t> firsts;             // each document's first record, in arrival order
  std::unordered_map<LONG, uint32_t> last;  // each document's last record so far
  positions.reserve(count);
  last.reserve(count);
  for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos)) {
    const auto index = static_cast<uint32_t>(positions.size());
    positions.push_back(pos);
    auto [it, fresh] = last.try_emplace(RecordAt(list, pos)->DocNumber, index);
    if (fresh) {
      firsts.push_back(index);
    } else {
      next[it->second] = index;
      it->second = index;
    }
  }
  // Nothing is released until the index is whole, so a failure above leaves the list as
  // it was.
  for (uint32_t first : firsts) {
    OutputDebugStringA(kind.free_line);
    for (uint32_t i = first; i != kEnd; i = next[i]) {
      kind.release(RecordAt(list, positions[i]));
      list.RemoveAt(positions[i]);
    }
    LogCount(kind.free_count, list.GetCount());
  }
}

void FreeAll(const BufferKind& kind, CPtrList& list) {
  LogCount(kind.free_all_format, list.GetCount());
  try {
    FreeAllIndexed(kind, list);
  } catch (const std::bad_alloc&) {
    // Without room for the index the documents are released by repeated walks.
  }
  while (!list.IsEmpty())
    FreeDocument(kind, list, RecordAt(list, list.GetHeadPosition())->DocNumber);
}

void GetImage(const BufferKind& kind, CPtrList& list, SHORT DocNum, SHORT NumImage, LONG* pImage,
              LONG* Len, SHORT* ResultVal) {
  OutputDebugStringA(kind.get_line);
  StoreOut(ResultVal, 0);
  if (NumImage == 0) return;
  ForEachOfDocument(list, DocNum, [&](const _ImagesStruct* record) {
    const ImageEntry* entry = EntryOf(record, NumImage);
    if (!entry) {
      OutputDebugStringA(kind.get_failure);
      StoreOut(ResultVal, -1);
      return;
    }
    StoreOut(pImage, entry->pImage);
    StoreOut(Len, entry->Len);
  });
}

// Writes the image's bytes with one write call; a short write or a failing close (the
// data not reaching the disk) is a failure.
bool WriteEntry(const ImageEntry& entry, LPCSTR path) {
  if (entry.Len && !entry.pImage) return false;
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  bool ok = true;
  if (entry.Len)
    ok = std::fwrite(winplat::FromAddress32<const void>(entry.pImage), 1, entry.Len, file) ==
         entry.Len;
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

void WriteImageFile(const BufferKind& kind, CPtrList& list, SHORT DocNumber, SHORT ImageNum,
                    LPCSTR FullFilePath, SHORT* ResultVal) {
  OutputDebugStringA(kind.write_line);
  StoreOut(ResultVal, 0);
  ForEachOfDocument(list, DocNumber, [&](const _ImagesStruct* record) {
    const ImageEntry* entry = EntryOf(record, ImageNum);
    if (!entry || !WriteEntry(*entry, FullFilePath)) StoreOut(ResultVal, -1);
  });
}

// The number names a record only by identity: nothing is read at it unless a listed
// record has that address.
void FreeBuffer(const BufferKind& kind, CPtrList& list, const LONG* ImageStruct, SHORT* ResultVal) {
  OutputDebugStringA(kind.free_buffer_line);
  StoreOut(ResultVal, 0);
  if (ImageStruct) {
    const auto address = static_cast<uintptr_t>(static_cast<DWORD>(*ImageStruct));
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* record = static_cast<_ImagesStruct*>(list.GetNext(pos));
      if (reinterpret_cast<uintptr_t>(record) != address) continue;
      if (!ReleaseDocument(kind, list, record->DocNumber)) StoreOut(ResultVal, -1);
      break;
    }
  }
  LogCount(kind.free_buffer_count, list.GetCount());
}

void FreeByNumber(const BufferKind& kind, CPtrList& list, SHORT DocNumber, SHORT* ResultVal) {
  StoreOut(ResultVal, 0);
  if (!FreeDocument(kind, list, DocNumber)) StoreOut(ResultVal, -1);
}

bool HoldsData(CPtrList& list, DWORD address) {
  if (!address) return false;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* record = static_cast<const _ImagesStruct*>(list.GetNext(pos));
    for (DWORD n = 1; n <= record->ImageCount; ++n) {
      const ImageEntry* entry = EntryOf(record, static_cast<LONG>(n));
      if (!entry) break;
      if (entry->pImage == address) return true;
    }
  }
  return false;
}

}  // namespace

void CBrellixCtrl::XGetImage(SHORT DocNum, SHORT NumImage, LONG* pImage, LONG* Len,
                             SHORT* ResultVal) {
  GetImage(kImages, m_ImageList, DocNum, NumImage, pImage, Len, ResultVal);
}
void CBrellixCtrl::XGetSnippet(SHORT DocNum, SHORT SnippetNumber, LONG* Snippet, LONG* Len,
                               SHORT* ResultVal) {
  GetImage(kSnippets, m_SnippetList, DocNum, SnippetNumber, Snippet, Len, ResultVal);
}

void CBrellixCtrl::XWriteImageFile(LONG, SHORT DocNumber, SHORT ImageNum, LPCSTR FullFilePath,
                                   SHORT* ResultVal) {
  WriteImageFile(kImages, m_ImageList, DocNumber, ImageNum, FullFilePath, ResultVal);
}
void CBrellixCtrl::XWriteSnippetFile(LONG, SHORT DocNumber, SHORT SnippetNum, LPCSTR FullFilePath,
                                     SHORT* ResultVal) {
  WriteImageFile(kSnippets, m_SnippetList, DocNumber, SnippetNum, FullFilePath, ResultVal);
}

void CBrellixCtrl::XFreeImageBuffer(LONG* ImageStruct, SHORT* ResultVal) {
  FreeBuffer(kImages, m_ImageList, ImageStruct, ResultVal);
}
void CBrellixCtrl::XFreeSnippetBuffer(LONG* ImageStruct, SHORT* ResultVal) {
  FreeBuffer(kSnippets, m_SnippetList, ImageStruct, ResultVal);
}

void CBrellixCtrl::XFreeImages(LONG, SHORT DocNumber, SHORT* ResultVal) {
  FreeByNumber(kImages, m_ImageList, DocNumber, ResultVal);
}
void CBrellixCtrl::XFreeSnippets(LONG, SHORT DocNumber, SHORT* ResultVal) {
  FreeByNumber(kSnippets, m_SnippetList, DocNumber, ResultVal);
}

void CBrellixCtrl::XFreeAllImages() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  FreeAllLocalImages();
}
void CBrellixCtrl::XFreeAllSnippets() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  FreeAllLocalSnippets();
}

bool CBrellixCtrl::FreeImagesOfDocument(LONG docNumber) {
  return FreeDocument(kImages, m_ImageList, docNumber);
}
bool CBrellixCtrl::FreeSnippetsOfDocument(LONG docNumber) {
  return FreeDocument(kSnippets, m_SnippetList, docNumber);
}

void CBrellixCtrl::FreeAllLocalImages() {
  FreeAll(kImages, m_ImageList);
}
void CBrellixCtrl::FreeAllLocalSnippets() {
  FreeAll(kSnippets, m_SnippetList);
}

bool CBrellixCtrl::HoldsImageData(DWORD address) {
  return HoldsData(m_ImageList, address) || HoldsData(m_SnippetList, address);
}
