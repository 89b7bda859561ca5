// The control's event table lookup, its connection point for the event interface, and the
// firing of events to every connected sink.
#include <cstring>
#include "afxctl.h"
#include "winplat/com_enumerator.h"

namespace {

using CEnumConnectionPoints = winplat::com::Enumerator<IEnumConnectionPoints, IConnectionPoint*>;
using CEnumConnections = winplat::com::Enumerator<IEnumConnections, CONNECTDATA>;

}  // namespace

// ---- Event table ---------------------------------------------------------------------------

const AFX_EVENTMAP* COleControl::GetEventMap() const {
  return GetThisEventMap();
}

const AFX_EVENTMAP* COleControl::GetThisEventMap() {
  static constexpr AFX_EVENTMAP kMap = {nullptr, nullptr, 0};
  return &kMap;
}

const AFX_EVENTMAP_ENTRY* COleControl::FindEventEntry(DISPID dispid) const {
  for (const AFX_EVENTMAP* map = GetEventMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    // Entries stand in dispid order: try the position first.
    if (dispid >= 1 && static_cast<UINT>(dispid) <= map->nEntries &&
        map->lpEntries[dispid - 1].dispid == dispid)
      return &map->lpEntries[dispid - 1];
    for (UINT i = 0; i < map->nEntries; ++i)
      if (map->lpEntries[i].dispid == dispid) return &map->lpEntries[i];
  }
  return nullptr;
}

// ---- Firing ----------------------------------------------------------------------------------

void COleControl::FireEventV(DISPID dispid, const VARIANT* args, UINT nArgs,
                             const afx_events::RefArg* refs, UINT nRefs) {
  XEventConnPt& cp = m_xEventConnPt;
  if (cp.m_sinks.empty()) return;
  VARIANT work[kMaxEventArgs + 1];
  DISPPARAMS dp = {work, nullptr, nArgs, 0};
  bool first = true;
  // A sink may drop the last reference to the control; it lives until every sink is called.
  // (A control being destroyed holds no references to take.)
  const bool hold = m_dwRef > 0;
  if (hold) ExternalAddRef();
  ++cp.m_nFiring;
  // A sink connected during the event is not called for it; one disconnected is skipped.
  size_t count = cp.m_sinks.size();
  for (size_t i = 0; i < count; ++i) {
    IDispatch* sink = cp.m_sinks[i];
    if (!sink) continue;
    if (!first)
      for (UINT r = 0; r < nRefs; ++r) std::memcpy(refs[r].p, &refs[r].value, 4);
    first = false;
    std::memcpy(work, args, nArgs * sizeof(VARIANT));
    VARIANT result;
    result.vt = VT_EMPTY;
    sink->AddRef();
    sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &dp, &result, nullptr,
                 nullptr);
    sink->Release();
    if (result.vt != VT_EMPTY) VariantClear(&result);
  }
  if (--cp.m_nFiring == 0) {
    // Drop the slots of sinks that disconnected at the end, keeping cookies stable.
    while (!cp.m_sinks.empty() && !cp.m_sinks.back()) cp.m_sinks.pop_back();
  }
  if (hold) ExternalRelease();
}

UINT COleControl::GetEventSinkCount() const {
  UINT n = 0;
  for (IDispatch* s : m_xEventConnPt.m_sinks)
    if (s) ++n;
  return n;
}

// ---- Connection points ---------------------------------------------------------------------

STDMETHODIMP COleControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (!ppEnum) return E_POINTER;
  *ppEnum = nullptr;
  try {
    std::vector<IConnectionPoint*> points;
    if (m_piidEvents) points.push_back(&m_xEventConnPt);
    return CEnumConnectionPoints::Create(std::move(points), ppEnum);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

STDMETHODIMP COleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  if (!m_piidEvents || riid != *m_piidEvents) return CONNECT_E_NOCONNECTION;
  *ppCP = &m_xEventConnPt;
  m_xEventConnPt.AddRef();
  return S_OK;
}

// The connection point lives inside the control and keeps it alive.
ULONG COleControl::XEventConnPt::OwnerAddRef() {
  return m_pOwner->ExternalAddRef();
}
ULONG COleControl::XEventConnPt::OwnerRelease() {
  return m_pOwner->ExternalRelease();
}

STDMETHODIMP COleControl::XEventConnPt::GetConnectionInterface(IID* pIID) {
  if (!pIID) return E_POINTER;
  *pIID = *m_pOwner->m_piidEvents;
  return S_OK;
}

STDMETHODIMP COleControl::XEventConnPt::GetConnectionPointContainer(
    IConnectionPointContainer** ppCPC) {
  if (!ppCPC) return E_POINTER;
  *ppCPC = static_cast<IConnectionPointContainer*>(m_pOwner);
  m_pOwner->ExternalAddRef();
  return S_OK;
}

STDMETHODIMP COleControl::XEventConnPt::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (pdwCookie) *pdwCookie = 0;
  if (!pUnkSink || !pdwCookie) return E_POINTER;
  IDispatch* sink = nullptr;
  if (FAILED(pUnkSink->QueryInterface(*m_pOwner->m_piidEvents, reinterpret_cast<void**>(&sink))) ||
      !sink) {
    sink = nullptr;
    if (FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&sink))) || !sink)
      return CONNECT_E_CANNOTCONNECT;
  }
  // Reuse a free slot unless an event is being fired (slots stay put while firing).
  if (m_nFiring == 0) {
    for (size_t i = 0; i < m_sinks.size(); ++i) {
      if (!m_sinks[i]) {
        m_sinks[i] = sink;
        *pdwCookie = static_cast<DWORD>(i + 1);
        return S_OK;
      }
    }
  }
  try {
    m_sinks.push_back(sink);
  } catch (const std::bad_alloc&) {
    sink->Release();
    return E_OUTOFMEMORY;
  }
  *pdwCookie = static_cast<DWORD>(m_sinks.size());
  return S_OK;
}

STDMETHODIMP COleControl::XEventConnPt::Unadvise(DWORD dwCookie) {
  if (dwCookie == 0 || dwCookie > m_sinks.size() || !m_sinks[dwCookie - 1])
    return CONNECT_E_NOCONNECTION;
  IDispatch* sink = m_sinks[dwCookie - 1];
  m_sinks[dwCookie - 1] = nullptr;
  if (m_nFiring == 0)
    while (!m_sinks.empty() && !m_sinks.back()) m_sinks.pop_back();
  sink->Release();
  return S_OK;
}

STDMETHODIMP COleControl::XEventConnPt::EnumConnections(IEnumConnections** ppEnum) {
  if (!ppEnum) return E_POINTER;
  *ppEnum = nullptr;
  try {
    std::vector<CONNECTDATA> data;
    for (size_t i = 0; i < m_sinks.size(); ++i)
      if (m_sinks[i]) data.push_back({m_sinks[i], static_cast<DWORD>(i + 1)});
    return CEnumConnections::Create(std::move(data), ppEnum);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

void COleControl::XEventConnPt::ReleaseAll() {
  std::vector<IDispatch*> sinks;
  sinks.swap(m_sinks);
  for (IDispatch* s : sinks)
    if (s) s->Release();
}
