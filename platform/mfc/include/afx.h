// Control-framework core: CObject with run-time class information and dynamic creation,
// framework exceptions, the pointer list, and the module state with its guard.
#pragma once
#include <cstddef>
#include <new>
#include "ole2.h"
#include "windows.h"

class CObject;
class COleObjectFactory;
class CWinApp;

// ---- Run-time class information ------------------------------------------------------

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* (*m_pfnGetBaseClass)();

  // A new object of the class (null when the class is not dynamically creatable); throws
  // the framework's memory exception when it cannot be allocated.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  static const CRuntimeClass* GetThisClass();   \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)  \
  const CRuntimeClass class_name::class##class_name = {                  \
      #class_name, static_cast<int>(sizeof(class_name)), 0xFFFF, pfnNew, \
      &base_class_name::GetThisClass};                                   \
  const CRuntimeClass* class_name::GetThisClass() {                      \
    return &class_name::class##class_name;                               \
  }                                                                      \
  const CRuntimeClass* class_name::GetRuntimeClass() const {             \
    return &class_name::class##class_name;                               \
  }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
  CObject* class_name::CreateObject() {                  \
    return new class_name;                               \
  }                                                      \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

// The root of the framework's classes. Its allocation throws the framework's memory
// exception (CMemoryException) instead of std::bad_alloc, and is subject to the platform's
// allocation-failure injection (AllocKind::Heap).
class CObject {
 public:
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  static void* operator new(size_t size);
  static void operator delete(void* p) noexcept;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass();

 protected:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

// ---- Exceptions ----------------------------------------------------------------------
// Framework exceptions are thrown as pointers (throw CException*) and released by whoever
// catches them with Delete().

class CException : public CObject {
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  // Copies the exception's message (at most nMaxError - 1 characters and a terminator).
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
  void Delete();

 protected:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
 public:
  CMemoryException() : CException(FALSE) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;
};

[[noreturn]] void AfxThrowMemoryException();

// ---- Pointer list ----------------------------------------------------------------------

struct __POSITION {};
typedef __POSITION* POSITION;

// An ordered list of pointers; its nodes come from the framework's allocator, so adding
// throws CMemoryException when memory is short (the list is then unchanged).
class CPtrList : public CObject {
 public:
  CPtrList() = default;
  ~CPtrList() override;

  INT_PTR GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }
  void*& GetHead();
  POSITION AddTail(void* newElement);
  void RemoveAt(POSITION position);
  void RemoveAll();
  POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
  // Returns the element at rPosition and moves rPosition to the next one (null at the end).
  void*& GetNext(POSITION& rPosition);
  void*& GetAt(POSITION position);

 private:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    void* data;
  };
  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};

// ---- Module state ----------------------------------------------------------------------

// The framework state of one module (each module links the framework statically and has
// its own): its instance and resource handles, its application object, its class factories
// and the counts that DllCanUnloadNow answers from.
struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
  COleObjectFactory* m_pFactoryList = nullptr;
  LONG m_nObjectCount = 0;
  LONG m_nLockCount = 0;
  BOOL m_bInitialized = FALSE;
};

// The state of the module that contains the calling code.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state made current on this thread by the innermost guard (the static state outside).
AFX_MODULE_STATE* AfxGetModuleState();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
CWinApp* AfxGetApp();

// Makes a module state current for its lifetime and restores the previous one on every
// path out of the scope.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState) noexcept;
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

// Object and lock counts of the current module (objects alive, LockServer locks).
void AfxOleLockApp();
void AfxOleUnlockApp();
void AfxOleLockServer(BOOL bLock);
BOOL AfxOleCanExitApp();
