#include "remitra_ctl.h"

#include <cstdint>
#include <iterator>

#include "ansi_text.h"
#include "upload_transfer.h"

#ifndef REMITRA_DEFAULT_HOST
#error "REMITRA_DEFAULT_HOST names the default service host (a build setting)"
#endif

namespace {

constexpr OLECHAR kDefaultHost[] = u"" REMITRA_DEFAULT_HOST;

// A new BSTR with all the characters of `member`; the caller owns it.
HRESULT CopyOut(const ATL::CComBSTR& member, BSTR* pVal) {
  if (pVal == nullptr) return E_POINTER;
  BSTR copy = SysAllocStringLen(member.m_str, member.Length());
  if (copy == nullptr) return E_OUTOFMEMORY;
  *pVal = copy;
  return S_OK;
}

}  // namespace

HRESULT CRemitraCtl::FinalConstruct() {
  try {
    m_Host = kDefaultHost;
    WCHAR path[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, path);
    if (n > 0 && n < MAX_PATH) m_TempPath = path;  // a longer path leaves TempPath empty
  } catch (const ATL::CAtlException& e) {
    return e;
  }
  return S_OK;
}

STDMETHODIMP CRemitraCtl::InterfaceSupportsErrorInfo(REFIID riid) {
  return IsEqualGUID(riid, IID_IRemitraCtl) ? S_OK : S_FALSE;
}

STDMETHODIMP CRemitraCtl::get_TempPath(BSTR* pVal) {
  return CopyOut(m_TempPath, pVal);
}
STDMETHODIMP CRemitraCtl::get_LastResult(BSTR* pVal) {
  return CopyOut(m_LastResult, pVal);
}
STDMETHODIMP CRemitraCtl::get_Host(BSTR* pVal) {
  return CopyOut(m_Host, pVal);
}

STDMETHODIMP CRemitraCtl::put_Host(BSTR newVal) {
  const std::u16string_view text = remitra::TextOf(newVal);
  BSTR host = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (host == nullptr) return E_OUTOFMEMORY;  // Host keeps its value
  m_Host.Attach(host);
  return S_OK;
}

STDMETHODIMP CRemitraCtl::SendFile(BSTR strFilepath, BSTR strCookie) {
  return remitra::SendFileUpload(m_Host, strFilepath, strCookie, &m_LastResult.m_str);
}

STDMETHODIMP CRemitraCtl::SendCheck(BSTR strAcctNum, BSTR strRoutingNum, BSTR strCheckNum,
                                    BSTR strMicr, BSTR strImgFront, BSTR strImgBack,
                                    BSTR strCookie) {
  const remitra::CheckUpload check = {strAcctNum,  strRoutingNum, strCheckNum, strMicr,
                                      strImgFront, strImgBack,    strCookie};
  return remitra::SendCheckUpload(m_Host, check, &m_LastResult.m_str);
}

HRESULT CRemitraCtl::OnDraw(ATL::ATL_DRAWINFO& di) {
  const RECTL& rc = *di.prcBounds;
  HDC dc = di.hdcDraw;

  HRGN old_clip = CreateRectRgn(0, 0, 0, 0);
  if (old_clip != nullptr && GetClipRgn(dc, old_clip) != 1) {
    DeleteObject(old_clip);  // the context has no clip region
    old_clip = nullptr;
  }
  HRGN clip = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
  const bool selected = clip != nullptr && SelectClipRgn(dc, clip) != ERROR;

  Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
  SetTextAlign(dc, TA_CENTER | TA_BASELINE);
  static constexpr OLECHAR kLabel[] = u"RemitraCtl";
  const auto mid = [](LONG a, LONG b) { return static_cast<int>((int64_t{a} + b) / 2); };
  TextOutW(dc, mid(rc.left, rc.right), mid(rc.top, rc.bottom), kLabel,
           static_cast<int>(std::size(kLabel) - 1));

  if (selected) SelectClipRgn(dc, old_clip);
  if (old_clip != nullptr) DeleteObject(old_clip);
  if (clip != nullptr) DeleteObject(clip);
  return S_OK;
}
