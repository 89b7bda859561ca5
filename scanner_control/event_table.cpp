// The event table of _DBrellixEvents and its firing operations. Entries 1 to 13 take their
// dispid from their position; 14 and 15 name theirs.
#include "brellix_ctrl.h"

BEGIN_EVENT_MAP(CBrellixCtrl, COleControl)
EVENT_CUSTOM("XEventSorterConnected", FireXEventSorterConnected, VTS_NONE)
EVENT_CUSTOM("XEventSorterDisconnected", FireXEventSorterDisconnected, VTS_NONE)
EVENT_CUSTOM("XEventSorterNewDocument", FireXEventSorterNewDocument, VTS_PUI4)
EVENT_CUSTOM("XEventSorterSetItemOutput", FireXEventSorterSetItemOutput, VTS_PUI4)
EVENT_CUSTOM("XEventSorterDocInsidePocket", FireXEventSorterDocInsidePocket, VTS_PUI4)
EVENT_CUSTOM("XEventDocCompleted", FireXEventDocCompleted, VTS_PUI4)
EVENT_CUSTOM("XEventSorterException", FireXEventSorterException, VTS_PUI4)
EVENT_CUSTOM("XEventMicrAvailable", FireXEventMicrAvailable, VTS_PUI4)
EVENT_CUSTOM("XEventSnippetReady", FireXEventSnippetReady, VTS_PUI4)
EVENT_CUSTOM("XEventImageReady", FireXEventImageReady, VTS_PUI4)
EVENT_CUSTOM("XEventStandBy", FireXEventStandBy, VTS_PBOOL)
EVENT_CUSTOM("XEventDocImageReady", FireXEventDocImageReady, VTS_PUI4)
EVENT_CUSTOM("XEventDocSnippetReady", FireXEventDocSnippetReady, VTS_PUI4 VTS_BOOL)
EVENT_CUSTOM_ID("XEventMagCard", 14, FireXEventMagCard, VTS_UI4)
EVENT_CUSTOM_ID("XEventSetDownStreamOptions", 15, FireXEventSetDownStreamOptions, VTS_I4)
END_EVENT_MAP()

void CBrellixCtrl::FireXEventSorterConnected() {
  FireEvent(1);
}
void CBrellixCtrl::FireXEventSorterDisconnected() {
  FireEvent(2);
}
void CBrellixCtrl::FireXEventSorterNewDocument(ULONG* ID) {
  FireEvent(3, ID);
}
void CBrellixCtrl::FireXEventSorterSetItemOutput(ULONG* ID) {
  FireEvent(4, ID);
}
void CBrellixCtrl::FireXEventSorterDocInsidePocket(ULONG* ID) {
  FireEvent(5, ID);
}
void CBrellixCtrl::FireXEventDocCompleted(ULONG* ID) {
  FireEvent(6, ID);
}
void CBrellixCtrl::FireXEventSorterException(ULONG* Excp) {
  FireEvent(7, Excp);
}
void CBrellixCtrl::FireXEventMicrAvailable(ULONG* ID) {
  FireEvent(8, ID);
}
void CBrellixCtrl::FireXEventSnippetReady(ULONG* ImageStruct) {
  FireEvent(9, ImageStruct);
}
void CBrellixCtrl::FireXEventImageReady(ULONG* ImageStruct) {
  FireEvent(10, ImageStruct);
}
void CBrellixCtrl::FireXEventStandBy(ULONG* Mode) {
  FireEvent(11, Mode);
}
void CBrellixCtrl::FireXEventDocImageReady(ULONG* DocNumber) {
  FireEvent(12, DocNumber);
}
void CBrellixCtrl::FireXEventDocSnippetReady(ULONG* DocNumber, BOOL isFront) {
  FireEvent(13, DocNumber, isFront);
}
void CBrellixCtrl::FireXEventMagCard(ULONG result) {
  FireEvent(14, result);
}
void CBrellixCtrl::FireXEventSetDownStreamOptions(LONG DocNumber) {
  FireEvent(15, DocNumber);
}
