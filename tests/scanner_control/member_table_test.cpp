// The scanner control's members as its type library serves them (LoadTypeLib on Brellix.OCX),
// as its dispatch and event tables hold them, and as a live control resolves and checks
// them, compared with brellix_members.h and with each other: dispid, order, names, result,
// help, parameter names, types and flags. Where the type library and a table declare a
// parameter differently, the difference must be one the rows carry, and nothing else.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "afxdisp.h"
#include "brellix_ctrl.h"
#include "brellix_dispids.h"
#include "brellix_host.h"
#include "brellix_member_types.h"
#include "dispatch_type_info.h"

namespace {

using brellix_test::Host;
using brellix_test::Text;

struct Param {
  const char16_t* name;
  VARTYPE type_library;  // VT_*, with VT_BYREF for a pointer
  BYTE table;            // the dispatch or event table's VTS_ code
  USHORT flags;
};

struct Member {
  DISPID dispid;
  const char16_t* type_library_name;
  const char* name;  // the dispatch table's name and the member function's
  VARTYPE result;
  const char16_t* help;
  std::vector<Param> params;
};

#define BRELLIX_TEST_PARAM(name, type_library_type, table_type, direction)            \
  {u"" #name, BRELLIX_VT_##type_library_type, static_cast<BYTE>(VTS_##table_type[0]), \
   BRELLIX_FLAGS_##direction},

const std::vector<Member>& Methods() {
  static const std::vector<Member> methods = {
#define BRELLIX_PARAM BRELLIX_TEST_PARAM
#define BRELLIX_METHOD_AS(dispid, type_library_name, name, result, help, params) \
  {dispid,                                                                       \
   u"" #type_library_name,                                                       \
   #name,                                                                        \
   result,                                                                       \
   BRELLIX_HELP(help, type_library_name),                                        \
   {BRELLIX_UNWRAP params}},
#include "brellix_members.h"
  };
  return methods;
}

const std::vector<Member>& Events() {
  static const std::vector<Member> events = {
#define BRELLIX_PARAM BRELLIX_TEST_PARAM
#define BRELLIX_EVENT(dispid, name, help, params) \
  {dispid, u"" #name, #name, VT_EMPTY, BRELLIX_HELP(help, name), {BRELLIX_UNWRAP params}},
#include "brellix_members.h"
  };
  return events;
}

// A type library parameter type as a VTS_ code: the VARTYPE, with 0x40 for a pointer.
BYTE CodeOf(VARTYPE vt) {
  return static_cast<BYTE>((vt & VT_BYREF) ? ((vt & ~VT_BYREF) | AFX_VTS_BYREF) : vt);
}

std::u16string Wide(const char* s) {
  return std::u16string(s, s + std::strlen(s));
}

// A member as the type library describes it.
struct Described {
  DISPID dispid;
  std::u16string name;
  VARTYPE result;
  std::u16string help;
  std::vector<std::u16string> param_names;
  std::vector<BYTE> codes;
  std::vector<USHORT> flags;
};

std::vector<Described> Describe(const GUID& iid) {
  std::vector<Described> out;
  brellix_test::DispatchTypeInfo type_info;
  type_info.Load(iid);
  if (!type_info.info) return out;
  ITypeInfo* info = type_info.info.get();
  for (UINT i = 0; i < type_info.index_of.size(); ++i) {
    FUNCDESC* fd = nullptr;
    EXPECT_EQ(info->GetFuncDesc(i, &fd), S_OK);
    if (!fd) continue;
    Described d{fd->memid, {}, fd->elemdescFunc.tdesc.vt, {}, {}, {}, {}};
    BSTR names[32] = {};
    UINT count = 0;
    EXPECT_EQ(info->GetNames(fd->memid, names, 32, &count), S_OK);
    for (UINT n = 0; n < count; ++n) {
      (n == 0 ? d.name : d.param_names.emplace_back()) = Text(names[n]);
      SysFreeString(names[n]);
    }
    BSTR help = nullptr;
    EXPECT_EQ(info->GetDocumentation(fd->memid, nullptr, &help, nullptr, nullptr), S_OK);
    d.help = Text(help);
    SysFreeString(help);
    for (SHORT p = 0; p < fd->cParams; ++p) {
      d.codes.push_back(CodeOf(brellix_test::TypeOf(fd->lprgelemdescParam[p].tdesc)));
      d.flags.push_back(fd->lprgelemdescParam[p].paramdesc.wParamFlags);
    }
    info->ReleaseFuncDesc(fd);
    out.push_back(std::move(d));
  }
  return out;
}

// What the type library serves equals the rows, member by member in row order.
void ExpectDescribedAsListed(const std::vector<Described>& described,
                             const std::vector<Member>& listed) {
  ASSERT_EQ(described.size(), listed.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    const Member& m = listed[i];
    const Described& d = described[i];
    SCOPED_TRACE(m.name);
    EXPECT_EQ(d.dispid, m.dispid);
    EXPECT_EQ(d.name, m.type_library_name);
    EXPECT_TRUE(d.result == m.result || (m.result == VT_EMPTY && d.result == VT_VOID)) << d.result;
    EXPECT_EQ(d.help, m.help ? std::u16string(m.help) : std::u16string());
    ASSERT_EQ(d.param_names.size(), m.params.size());
    ASSERT_EQ(d.codes.size(), m.params.size());
    for (size_t p = 0; p < m.params.size(); ++p) {
      EXPECT_EQ(d.param_names[p], m.params[p].name) << p;
      EXPECT_EQ(d.codes[p], CodeOf(m.params[p].type_library)) << p;
      EXPECT_EQ(d.flags[p], m.params[p].flags) << p;
    }
  }
}

// (dispid, parameter index) where the type library and the table declare a parameter
// differently.
using Differences = std::set<std::pair<DISPID, size_t>>;

Differences ListedDifferences(const std::vector<Member>& listed) {
  Differences out;
  for (const Member& m : listed)
    for (size_t p = 0; p < m.params.size(); ++p)
      if (CodeOf(m.params[p].type_library) != m.params[p].table) out.insert({m.dispid, p});
  return out;
}

class Probe : public CBrellixCtrl {
 public:
  using CBrellixCtrl::GetThisEventMap;
};

TEST(MemberTable, TheTypeLibraryServesTheListedMethodsInTheirOrder) {
  ExpectDescribedAsListed(Describe(DIID__DBrellix), Methods());
}

TEST(MemberTable, TheTypeLibraryServesTheListedEvents) {
  ExpectDescribedAsListed(Describe(DIID__DBrellixEvents), Events());
}

TEST(MemberTable, TheDispatchTableHoldsTheListedMethodsAndDiffersFromTheTypeLibraryOnlyAsListed) {
  const AFX_DISPMAP* map = CBrellixCtrl::GetThisDispatchMap();
  const std::vector<Member>& listed = Methods();
  const std::vector<Described> described = Describe(DIID__DBrellix);
  ASSERT_EQ(map->nEntries, listed.size());
  ASSERT_EQ(described.size(), listed.size());
  Differences found;
  std::set<DISPID> renamed;
  for (size_t i = 0; i < listed.size(); ++i) {
    const AFX_DISPMAP_ENTRY& e = map->lpEntries[i];
    const Member& m = listed[i];
    const Described& d = described[i];
    SCOPED_TRACE(m.name);
    EXPECT_EQ(e.lDispID, m.dispid);
    EXPECT_EQ(e.lDispID, d.dispid);
    EXPECT_STREQ(e.lpszName, m.name);
    EXPECT_EQ(e.vt, m.result);
    ASSERT_EQ(e.nParams, m.params.size());
    ASSERT_EQ(e.nParams, d.codes.size());
    for (size_t p = 0; p < m.params.size(); ++p) {
      EXPECT_EQ(e.lpParams[p], m.params[p].table) << p;
      if (e.lpParams[p] != d.codes[p]) found.insert({e.lDispID, p});
    }
    if (Wide(e.lpszName) != d.name) renamed.insert(e.lDispID);
    // The dispid index of the table finds the entry.
    EXPECT_EQ(AfxFindDispEntry(map, m.dispid), &e);
  }
  EXPECT_EQ(found, ListedDifferences(listed));
  // The rows carry 15 parameters that the two declare differently, and two methods whose
  // type library name differs in letter case.
  EXPECT_EQ(found.size(), 15u);
  EXPECT_EQ(renamed, (std::set<DISPID>{brellix_dispid::XSetMaxDPM, brellix_dispid::XGetMaxDPM}));
  // Dispids without a member.
  for (DISPID none : {0, 6, 8, 89, 90, 204}) EXPECT_EQ(AfxFindDispEntry(map, none), nullptr);
}

TEST(MemberTable, TheEventTableHoldsTheListedEventsAndDiffersFromTheTypeLibraryOnlyAsListed) {
  const AFX_EVENTMAP* map = Probe::GetThisEventMap();
  const std::vector<Member>& listed = Events();
  const std::vector<Described> described = Describe(DIID__DBrellixEvents);
  ASSERT_EQ(map->nEntries, listed.size());
  ASSERT_EQ(described.size(), listed.size());
  Differences found;
  for (size_t i = 0; i < listed.size(); ++i) {
    const AFX_EVENTMAP_ENTRY& e = map->lpEntries[i];
    const Member& m = listed[i];
    SCOPED_TRACE(m.name);
    EXPECT_EQ(e.dispid, m.dispid);
    EXPECT_EQ(e.dispid, described[i].dispid);
    EXPECT_STREQ(e.pszName, m.name);
    EXPECT_EQ(Wide(e.pszName), described[i].name);
    ASSERT_EQ(e.nParams, m.params.size());
    ASSERT_EQ(e.nParams, described[i].codes.size());
    for (size_t p = 0; p < m.params.size(); ++p) {
      EXPECT_EQ(static_cast<BYTE>(e.pbParams[p]), m.params[p].table) << p;
      if (static_cast<BYTE>(e.pbParams[p]) != described[i].codes[p]) found.insert({e.dispid, p});
    }
  }
  EXPECT_EQ(found, ListedDifferences(listed));
  // Every event argument but the two plain ones of XEventDocSnippetReady and
  // XEventSetDownStreamOptions: the type library declares the by-reference ones as signed
  // 32-bit and XEventMagCard's as signed, the table as unsigned (XEventStandBy's as BOOL).
  EXPECT_EQ(found.size(), 12u);
  EXPECT_TRUE(found.count({brellix_dispid::XEventStandBy, 0}));
  EXPECT_TRUE(found.count({brellix_dispid::XEventMagCard, 0}));
  EXPECT_FALSE(found.count({brellix_dispid::XEventDocSnippetReady, 1}));
  EXPECT_FALSE(found.count({brellix_dispid::XEventSetDownStreamOptions, 0}));
}

// A live control resolves every listed name (in any letter case) to its dispid and checks
// each member's argument count before running it.
TEST(MemberTable, TheControlResolvesEveryNameAndChecksEveryArgumentCount) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  for (const Member& m : Methods()) {
    SCOPED_TRACE(m.name);
    std::u16string name = Wide(m.name);
    std::u16string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; });
    for (const std::u16string& n : {name, std::u16string(m.type_library_name), upper}) {
      LPOLESTR p = const_cast<LPOLESTR>(n.c_str());
      DISPID found = DISPID_UNKNOWN;
      EXPECT_EQ(host.control->GetIDsOfNames(IID_NULL, &p, 1, 0, &found), S_OK);
      EXPECT_EQ(found, m.dispid);
    }
    std::vector<VARIANT> one_too_many(m.params.size() + 1, Host::I4(0));
    EXPECT_EQ(host.Call(m.dispid, one_too_many), DISP_E_BADPARAMCOUNT);
  }
}

}  // namespace
