// The buffered image and snippet records: releasing them by document number and all at once.
#include <cstdio>
#include "brellix_ctrl.h"

namespace {

// One list with its release function and log texts.
struct BufferKind {
  BOOL(WINAPI* release)(_ImagesStruct*);
  const char* free_line;
  const char* count_format;
  const char* free_all_format;
};

constexpr BufferKind kImages = {
    &FreeImagesBuffer, "CBrellixCtrl: XFreeImages\n", "\t%d documents worth of images buffered.\n",
    "CBrellixCtrl: Freeing All Local Images.\n\tNumber of documents buffered: %d.\n"};
constexpr BufferKind kSnippets = {
    &FreeSnippetBuffer, "CBrellixCtrl: XFreeSnippets\n",
    "\t%d documents worth of snippets buffered.\n",
    "CBrellixCtrl: Freeing All Local Snippets.\n\tNumber of documents buffered: %d.\n"};

void LogCount(const char* format, INT_PTR count) {
  char line[128];
  std::snprintf(line, sizeof(line), format, static_cast<int>(count));
  OutputDebugStringA(line);
}

// The free-by-number walk: releases every record of docNumber in list order and removes its
// entry, also when the device library refuses the release.
bool FreeDocument(const BufferKind& kind, CPtrList& list, LONG docNumber) {
  OutputDebugStringA(kind.free_line);
  bool ok = true;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION current = pos;
    auto* record = static_cast<_ImagesStruct*>(list.GetNext(pos));
    if (record->DocNumber != docNumber) continue;
    if (!kind.release(record)) ok = false;
    list.RemoveAt(current);
  }
  LogCount(kind.count_format, list.GetCount());
  return ok;
}

void FreeAll(const BufferKind& kind, CPtrList& list) {
  LogCount(kind.free_all_format, list.GetCount());
  while (!list.IsEmpty())
    FreeDocument(kind, list, static_cast<_ImagesStruct*>(list.GetHead())->DocNumber);
}

}  // namespace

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
