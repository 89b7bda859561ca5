// The control's connection-point and connection enumerators as a container walks them: the one
// event connection point, the connected sinks with their cookies, the references each holds.
#include "brellix_host.h"

using brellix_test::DIID__DBrellixEvents;
using brellix_test::EventSink;
using brellix_test::Host;

namespace {

TEST(ConnectionEnumerators, ListTheEventPointAndTheConnectedSinks) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  IConnectionPointContainer* cpc = nullptr;
  ASSERT_EQ(host.control->QueryInterface(__uuidof(IConnectionPointContainer),
                                         reinterpret_cast<void**>(&cpc)),
            S_OK);
  IEnumConnectionPoints* points = nullptr;
  ASSERT_EQ(cpc->EnumConnectionPoints(&points), S_OK);
  IConnectionPoint* point = nullptr;
  ULONG fetched = 0;
  IConnectionPoint* got[2] = {};
  EXPECT_EQ(points->Next(2, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  point = got[0];
  IID iid{};
  ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(IsEqualGUID(iid, DIID__DBrellixEvents));
  EXPECT_EQ(points->Reset(), S_OK);
  EXPECT_EQ(points->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0], point);
  got[0]->Release();
  points->Release();

  EventSink first, second;
  DWORD c1 = 0, c2 = 0;
  ASSERT_EQ(point->Advise(&first, &c1), S_OK);
  ASSERT_EQ(point->Advise(&second, &c2), S_OK);
  IEnumConnections* connections = nullptr;
  ASSERT_EQ(point->EnumConnections(&connections), S_OK);
  EXPECT_EQ(first.refs, 2u);  // the point's and the enumerator's
  EXPECT_EQ(connections->Skip(1), S_OK);
  IEnumConnections* clone = nullptr;
  ASSERT_EQ(connections->Clone(&clone), S_OK);
  CONNECTDATA data[2] = {};
  EXPECT_EQ(clone->Next(2, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(data[0].dwCookie, c2);
  EXPECT_EQ(data[0].pUnk, static_cast<IUnknown*>(&second));
  EXPECT_EQ(second.refs, 4u);  // point, two enumerators, and the receiver
  data[0].pUnk->Release();
  clone->Release();
  EXPECT_EQ(connections->Reset(), S_OK);
  EXPECT_EQ(connections->Next(1, data, nullptr), S_OK);
  EXPECT_EQ(data[0].dwCookie, c1);
  data[0].pUnk->Release();
  connections->Release();
  EXPECT_EQ(first.refs, 1u);
  EXPECT_EQ(second.refs, 1u);

  EXPECT_EQ(point->Unadvise(c1), S_OK);
  EXPECT_EQ(point->Unadvise(c2), S_OK);
  EXPECT_EQ(first.refs, 0u);
  point->Release();
  cpc->Release();
}

}  // namespace
