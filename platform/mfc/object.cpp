// Run-time class information, framework allocation and exceptions, and the pointer list.
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include "afx.h"
#include "winplat/testing/alloc_faults.h"

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                             nullptr, nullptr};
const CRuntimeClass* CObject::GetThisClass() {
  return &classCObject;
}
const CRuntimeClass* CObject::GetRuntimeClass() const {
  return &classCObject;
}

void* CObject::operator new(size_t size) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::Heap)) AfxThrowMemoryException();
  void* p = std::malloc(size ? size : 1);
  if (!p) AfxThrowMemoryException();
  return p;
}

void CObject::operator delete(void* p) noexcept {
  std::free(p);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* c = this; c;
       c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
    if (c == pBaseClass) return TRUE;
  return FALSE;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError) *lpszError = '\0';
  return FALSE;
}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || !nMaxError) return FALSE;
  static const char kText[] = "Out of memory.";
  size_t n = std::min<size_t>(nMaxError - 1, sizeof(kText) - 1);
  std::memcpy(lpszError, kText, n);
  lpszError[n] = '\0';
  return TRUE;
}

void AfxThrowMemoryException() {
  // One shared object, never deleted: throwing it needs no memory.
  static CMemoryException memoryException;
  throw static_cast<CException*>(&memoryException);
}

CPtrList::~CPtrList() {
  RemoveAll();
}

void*& CPtrList::GetHead() {
  return m_pNodeHead->data;
}

POSITION CPtrList::AddTail(void* newElement) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::Heap)) AfxThrowMemoryException();
  auto* node = static_cast<CNode*>(std::malloc(sizeof(CNode)));
  if (!node) AfxThrowMemoryException();
  node->data = newElement;
  node->pNext = nullptr;
  node->pPrev = m_pNodeTail;
  if (m_pNodeTail)
    m_pNodeTail->pNext = node;
  else
    m_pNodeHead = node;
  m_pNodeTail = node;
  ++m_nCount;
  return reinterpret_cast<POSITION>(node);
}

void CPtrList::RemoveAt(POSITION position) {
  auto* node = reinterpret_cast<CNode*>(position);
  if (!node) return;
  if (node->pPrev)
    node->pPrev->pNext = node->pNext;
  else
    m_pNodeHead = node->pNext;
  if (node->pNext)
    node->pNext->pPrev = node->pPrev;
  else
    m_pNodeTail = node->pPrev;
  std::free(node);
  --m_nCount;
}

void CPtrList::RemoveAll() {
  for (CNode* n = m_pNodeHead; n;) {
    CNode* next = n->pNext;
    std::free(n);
    n = next;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
}

void*& CPtrList::GetNext(POSITION& rPosition) {
  auto* node = reinterpret_cast<CNode*>(rPosition);
  rPosition = reinterpret_cast<POSITION>(node->pNext);
  return node->data;
}

void*& CPtrList::GetAt(POSITION position) {
  return reinterpret_cast<CNode*>(position)->data;
}
