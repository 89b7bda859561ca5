// The COM object base: QueryInterface over the interface list (identity, casts through
// multiple inheritance, the out-pointer rules) and each lifetime rule of the count.
#include <gtest/gtest.h>

#include <thread>

#include "winplat/com_object.h"

// Test interfaces (declared globally, as __uuidof needs). Two unrelated interfaces, so that an
// object implementing both has two IUnknown subobjects at different addresses.
struct IFirst : IUnknown {
  STDMETHOD_(int, First)() = 0;
};
WINPLAT_INTERFACE_IID(IFirst, 0x6A1D0001, 0x0C0B, 0x4E11, 0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x01);
struct ISecond : IUnknown {
  STDMETHOD_(int, Second)() = 0;
};
WINPLAT_INTERFACE_IID(ISecond, 0x6A1D0002, 0x0C0B, 0x4E11, 0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x02);
// Answered by no test object.
struct IThird : IUnknown {};
WINPLAT_INTERFACE_IID(IThird, 0x6A1D0003, 0x0C0B, 0x4E11, 0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x03);

namespace {

using winplat::com::ComObject;
using winplat::com::ForwardedLifetime;
using winplat::com::HeapLifetime;
using winplat::com::OwnedLifetime;
using winplat::com::StaticLifetime;

// A heap object that reports its deletion.
class Both final : public ComObject<Both, HeapLifetime, ISecond, IFirst> {
 public:
  explicit Both(int* deleted) : deleted_(deleted) {}
  ~Both() { ++*deleted_; }
  STDMETHODIMP_(int) First() override { return 1; }
  STDMETHODIMP_(int) Second() override { return 2; }

 private:
  int* deleted_;
};

template <class I>
I* Query(IUnknown* unk, HRESULT* hr = nullptr) {
  void* p = nullptr;
  HRESULT r = unk->QueryInterface(__uuidof(I), &p);
  if (hr) *hr = r;
  return static_cast<I*>(p);
}

TEST(ComObject, QueryInterfaceAnswersEachInterfaceWithOneIdentity) {
  int deleted = 0;
  auto* object = new Both(&deleted);
  IFirst* first = Query<IFirst>(static_cast<ISecond*>(object));
  ISecond* second = Query<ISecond>(first);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each pointer is a working pointer to its own interface.
  EXPECT_EQ(first->First(), 1);
  EXPECT_EQ(second->Second(), 2);
  EXPECT_NE(static_cast<void*>(first), static_cast<void*>(second));

  // IUnknown is the first listed interface, whichever interface it is asked from.
  IUnknown* from_first = Query<IUnknown>(first);
  IUnknown* from_second = Query<IUnknown>(second);
  EXPECT_EQ(from_first, from_second);
  EXPECT_EQ(from_first, static_cast<IUnknown*>(static_cast<ISecond*>(object)));

  // Every answer took a reference: the object goes with the last of them.
  EXPECT_EQ(second->AddRef(), 6u);
  EXPECT_EQ(second->Release(), 5u);
  for (IUnknown* p :
       {static_cast<IUnknown*>(first), static_cast<IUnknown*>(second), from_first, from_second})
    p->Release();
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(static_cast<ISecond*>(object)->Release(), 0u);
  EXPECT_EQ(deleted, 1);
}

TEST(ComObject, QueryInterfaceRefusesUnknownInterfacesAndNullOut) {
  int deleted = 0;
  auto* object = new Both(&deleted);
  IUnknown* unk = static_cast<IFirst*>(object);
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(unk->QueryInterface(IID_IThird, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(unk->QueryInterface(IID_IFirst, nullptr), E_POINTER);
  // Neither took a reference.
  EXPECT_EQ(unk->Release(), 0u);
  EXPECT_EQ(deleted, 1);
}

TEST(ComObject, HeapCountIsExactUnderTwoThreads) {
  int deleted = 0;
  auto* object = new Both(&deleted);
  IFirst* first = object;
  ISecond* second = object;
  constexpr int kRounds = 200000;
  // Each thread takes and drops references through its own interface; a lost update would
  // leave the count off by some, or delete the object early.
  auto churn = [](IUnknown* unk) {
    for (int i = 0; i < kRounds; ++i) unk->AddRef();
    for (int i = 0; i < kRounds; ++i) unk->Release();
  };
  std::thread a(churn, first);
  std::thread b(churn, second);
  a.join();
  b.join();
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(first->AddRef(), 2u);
  EXPECT_EQ(second->Release(), 1u);
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(deleted, 1);
}

// A heap object with its own last-release step, and the cache-style TryAddRef.
class Cached final : public ComObject<Cached, HeapLifetime, IFirst> {
 public:
  explicit Cached(int* final_releases) : final_releases_(final_releases) {}
  STDMETHODIMP_(int) First() override { return 1; }
  void OnFinalRelease() {
    ++*final_releases_;
    delete this;
  }

 private:
  int* final_releases_;
};

TEST(ComObject, HeapObjectMayReplaceItsLastReleaseAndRefusesRevival) {
  int final_releases = 0;
  auto* object = new Cached(&final_releases);
  EXPECT_TRUE(object->TryAddRef());
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(final_releases, 0);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(final_releases, 1);

  // A count at zero is not taken again (checked on an object kept from deletion).
  struct Kept final : ComObject<Kept, HeapLifetime, IFirst> {
    STDMETHODIMP_(int) First() override { return 1; }
    void OnFinalRelease() { released = true; }
    bool released = false;
  } kept;
  EXPECT_EQ(kept.Release(), 0u);
  EXPECT_TRUE(kept.released);
  EXPECT_FALSE(kept.TryAddRef());
}

// A static object: fixed answers, no count.
class Fixed final : public ComObject<Fixed, StaticLifetime<2, 1>, IFirst> {
 public:
  STDMETHODIMP_(int) First() override { return 1; }
};

TEST(ComObject, StaticObjectAnswersFixedCounts) {
  static Fixed fixed;
  EXPECT_EQ(fixed.AddRef(), 2u);
  EXPECT_EQ(fixed.AddRef(), 2u);
  EXPECT_EQ(fixed.Release(), 1u);
  EXPECT_EQ(fixed.Release(), 1u);
  EXPECT_EQ(fixed.Release(), 1u);
  IFirst* first = Query<IFirst>(&fixed);
  EXPECT_EQ(first, &fixed);
  first->Release();
  EXPECT_EQ(first->First(), 1);  // still alive
}

// An object kept by its owner: counts from 0, never deletes.
class Local final : public ComObject<Local, OwnedLifetime, IFirst> {
 public:
  STDMETHODIMP_(int) First() override { return 1; }
};

TEST(ComObject, OwnedObjectCountsFromZeroAndOutlivesItsReferences) {
  Local local;
  EXPECT_EQ(local.AddRef(), 1u);
  IUnknown* unk = Query<IUnknown>(&local);
  EXPECT_EQ(unk, static_cast<IUnknown*>(&local));
  EXPECT_EQ(local.Release(), 1u);
  EXPECT_EQ(local.Release(), 0u);
  EXPECT_EQ(local.First(), 1);  // the owner still has it
}

// A part whose count is its owner's.
class Part final : public ComObject<Part, ForwardedLifetime, ISecond> {
 public:
  explicit Part(IUnknown* owner) : owner_(owner) {}
  ULONG OwnerAddRef() { return owner_->AddRef(); }
  ULONG OwnerRelease() { return owner_->Release(); }
  STDMETHODIMP_(int) Second() override { return 2; }

 private:
  IUnknown* owner_;
};

TEST(ComObject, ForwardedObjectCountsOnItsOwner) {
  int deleted = 0;
  auto* owner = new Both(&deleted);
  {
    Part part(static_cast<IFirst*>(owner));
    EXPECT_EQ(part.AddRef(), 2u);
    ISecond* second = Query<ISecond>(&part);
    EXPECT_EQ(second, &part);  // the part's own interface, counted on the owner
    EXPECT_EQ(owner->AddRef(), 4u);
    EXPECT_EQ(owner->Release(), 3u);
    second->Release();
    EXPECT_EQ(part.Release(), 1u);
  }
  EXPECT_EQ(deleted, 0);
  static_cast<IFirst*>(owner)->Release();
  EXPECT_EQ(deleted, 1);
}

}  // namespace
