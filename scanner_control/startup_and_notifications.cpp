// Start-up of the device and the handling of its notifications as events.
#include <cstdio>
#include "brellix_ctrl.h"
#include "one_dlg.h"
#include "out_argument.h"
#include "winplat/address32.h"

void CBrellixCtrl::XStartUp(LONG* ID, SHORT* ResultVal) {
  InitDeviceParameters();
  HWND hWnd = m_pMessageWnd ? m_pMessageWnd->GetSafeHwnd() : nullptr;
  char line[96];
  std::snprintf(line, sizeof(line),
                "CBrellixCtrl: Starting the device using hWnd: 0x%x for messages.\n",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(hWnd)));
  OutputDebugStringA(line);
  brellix::StoreOut(ID, StartUp(hWnd, WM_DEVICE_NOTIFY));
  brellix::StoreOut(ResultVal, 0);
}

namespace {

// Lists a document record; a list that cannot grow leaves the record out and says why.
// A notification without a record (value 0) lists nothing.
void ListRecord(CPtrList& list, _ImagesStruct* record) {
  if (!record) return;
  try {
    list.AddTail(record);
  } catch (CException* e) {
    char message[256];
    e->GetErrorMessage(message, 256);
    e->Delete();
    OutputDebugStringA(message);
  }
}

}  // namespace

void CBrellixCtrl::OnDeviceMessage(UINT kind, DWORD value) {
  // The event receives a variable of its own: what a sink writes there reaches nothing.
  ULONG arg = value;
  switch (kind) {
    case RAVELO_NOTIFY_SORTER_CONNECTED:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSorterConnected event.\n");
      FireXEventSorterConnected();
      break;
    case RAVELO_NOTIFY_SORTER_DISCONNECTED:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSorterDisconnected event.\n");
      FireXEventSorterDisconnected();
      break;
    case RAVELO_NOTIFY_NEW_DOCUMENT:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSorterNewDocument event.\n");
      FireXEventSorterNewDocument(&arg);
      break;
    case RAVELO_NOTIFY_MICR_AVAILABLE:
      OutputDebugStringA("CBrellixCtrl: Firing XEventMicrAvailable event.\n");
      FireXEventMicrAvailable(&arg);
      break;
    case RAVELO_NOTIFY_SET_ITEM_OUTPUT:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSorterSetItemOutput event.\n");
      FireXEventSorterSetItemOutput(&arg);
      break;
    case RAVELO_NOTIFY_DOC_INSIDE_POCKET:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSorterDocInsidePocket event.\n");
      FireXEventSorterDocInsidePocket(&arg);
      break;
    case RAVELO_NOTIFY_EXCEPTION:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSorterException event.\n");
      FireXEventSorterException(&arg);
      break;
    case RAVELO_NOTIFY_IMAGES: {
      auto* record = winplat::FromAddress32<_ImagesStruct>(value);
      ListRecord(m_ImageList, record);
      ULONG docNumber = record ? static_cast<ULONG>(record->DocNumber) : 0;
      OutputDebugStringA("CBrellixCtrl: Firing XEventDocImageReady.\n");
      FireXEventDocImageReady(&docNumber);
      OutputDebugStringA("CBrellixCtrl: Firing XEventImageReady.\n");
      FireXEventImageReady(&arg);
      break;
    }
    case RAVELO_NOTIFY_SNIPPETS: {
      auto* record = winplat::FromAddress32<_ImagesStruct>(value);
      ListRecord(m_SnippetList, record);
      ULONG docNumber = record ? static_cast<ULONG>(record->DocNumber) : 0;
      BOOL isFront = (record && record->isFront != 0) ? TRUE : FALSE;
      OutputDebugStringA("CBrellixCtrl: Firing XEventDocSnippetReady event.\n");
      FireXEventDocSnippetReady(&docNumber, isFront);
      OutputDebugStringA("CBrellixCtrl: Firing XEventSnippetReady event.\n");
      FireXEventSnippetReady(&arg);
      break;
    }
    case RAVELO_NOTIFY_DOC_COMPLETED:
      OutputDebugStringA("CBrellixCtrl: Firing XEventDocCompleted event.\n");
      FireXEventDocCompleted(&arg);
      break;
    case RAVELO_NOTIFY_STAND_BY:
      OutputDebugStringA("CBrellixCtrl: Firing XEventStandBy event.\n");
      FireXEventStandBy(&arg);
      break;
    case RAVELO_NOTIFY_MAG_CARD:
      OutputDebugStringA("CBrellixCtrl: Firing XEventMagCard event.\n");
      FireXEventMagCard(value);
      break;
    case RAVELO_NOTIFY_DOWNSTREAM_OPTIONS:
      OutputDebugStringA("CBrellixCtrl: Firing XEventSetDownStreamOptions event.\n");
      FireXEventSetDownStreamOptions(static_cast<LONG>(value));
      break;
    default:
      break;
  }
}
