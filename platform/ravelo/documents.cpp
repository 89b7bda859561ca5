// Pockets and the documents the device fed: routing, length and type.
#include "ravelo_device_state.h"

using ravelo::ApiResult;
using ravelo::Device;
using Lock = std::unique_lock<std::mutex>;

RAVELOAPI BOOL WINAPI GetAvailablePockets(LONG DeviceID, BYTE* pPockets) {
  return ravelo::DeviceCall(
      "GetAvailablePockets",
      {static_cast<uint32_t>(DeviceID), reinterpret_cast<uintptr_t>(pPockets)}, DeviceID,
      [=](Device&, Lock&) {
        return ravelo::ReportTo("GetAvailablePockets", pPockets, RAVELO_POCKETS);
      });
}

RAVELOAPI BOOL WINAPI SetMaxPocket(LONG DeviceID, BYTE Pocket) {
  return ravelo::DeviceCall("SetMaxPocket", {static_cast<uint32_t>(DeviceID), Pocket}, DeviceID,
                            [=](Device& d, Lock&) -> ApiResult {
                              if (d.feeder->state() == ravelo::device::SorterState::Feeding)
                                return ravelo::SorterResult(
                                    d, ravelo::device::SorterError::WrongState);
                              if (Pocket < 1 || Pocket > RAVELO_POCKETS)
                                return RAVELO_API_INVALID_PARAMETER;
                              d.max_pocket = Pocket;
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL WINAPI SetPocket(LONG IdDev, LONG IdDoc, BYTE Pocket) {
  return ravelo::DeviceCall(
      "SetPocket", {static_cast<uint32_t>(IdDev), static_cast<uint32_t>(IdDoc), Pocket}, IdDev,
      [=](Device& d, Lock&) -> ApiResult {
        auto it = d.documents.find(IdDoc);
        if (it == d.documents.end() || it->second.type == RAVELO_DOC_NOT_PROCESSED || Pocket < 1 ||
            Pocket > d.max_pocket)
          return RAVELO_API_INVALID_PARAMETER;
        it->second.pocket = Pocket;
        return RAVELO_API_OK;
      });
}

RAVELOAPI BOOL WINAPI GetDocumentLength(LONG IdDev, LONG IdDoc, LONG* pDocLen) {
  return ravelo::DeviceCall("GetDocumentLength",
                            {static_cast<uint32_t>(IdDev), static_cast<uint32_t>(IdDoc),
                             reinterpret_cast<uintptr_t>(pDocLen)},
                            IdDev, [=](Device& d, Lock&) -> ApiResult {
                              auto it = d.documents.find(IdDoc);
                              if (it == d.documents.end()) return RAVELO_API_INVALID_PARAMETER;
                              return ravelo::ReportTo("GetDocumentLength", pDocLen,
                                                      it->second.length_mm);
                            });
}

RAVELOAPI BOOL WINAPI GetDocumentType(LONG DeviceID, LONG docID, LONG* pDocType) {
  return ravelo::DeviceCall("GetDocumentType",
                            {static_cast<uint32_t>(DeviceID), static_cast<uint32_t>(docID),
                             reinterpret_cast<uintptr_t>(pDocType)},
                            DeviceID, [=](Device& d, Lock&) -> ApiResult {
                              auto it = d.documents.find(docID);
                              if (it == d.documents.end()) return RAVELO_API_INVALID_PARAMETER;
                              return ravelo::ReportTo("GetDocumentType", pDocType, it->second.type);
                            });
}
