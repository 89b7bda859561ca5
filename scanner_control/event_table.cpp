// The event table of _DBrellixEvents and its firing operations, one of each per event of
// brellix_members.h.
#include "brellix_ctrl.h"

BEGIN_EVENT_MAP(CBrellixCtrl, COleControl)
#define BRELLIX_EVENT(dispid, name, help, params) \
  EVENT_CUSTOM_ID(#name, dispid, Fire##name, "" BRELLIX_UNWRAP params)
#define BRELLIX_PARAM(name, type_library_type, event_type, direction) VTS_##event_type
#include "brellix_members.h"
END_EVENT_MAP()

// The firing operations take their parameters from the rows as (C++ type, name) pairs.
// BRELLIX_EACH(m, pairs) applies m to each of up to two pairs.
#define BRELLIX_EACH(m, ...) __VA_OPT__(BRELLIX_EACH_1(m, __VA_ARGS__))
#define BRELLIX_EACH_1(m, pair, ...) m pair __VA_OPT__(BRELLIX_EACH_2(m, __VA_ARGS__))
#define BRELLIX_EACH_2(m, pair, ...) m pair __VA_OPT__(brellix_each_takes_up_to_two_pairs)
#define BRELLIX_AFTER_FIRST(...) BRELLIX_AFTER_FIRST_(__VA_ARGS__)
#define BRELLIX_AFTER_FIRST_(first, ...) __VA_ARGS__
#define BRELLIX_PAIRS(params) BRELLIX_AFTER_FIRST(BRELLIX_UNWRAP params)
#define BRELLIX_DECLARE_ARG(type, name) , type name
#define BRELLIX_PASS_ARG(type, name) , name

#define BRELLIX_EVENT(dispid, name, help, params)                                      \
  void CBrellixCtrl::Fire##name(                                                       \
      BRELLIX_AFTER_FIRST(BRELLIX_EACH(BRELLIX_DECLARE_ARG, BRELLIX_PAIRS(params)))) { \
    FireEvent(dispid BRELLIX_EACH(BRELLIX_PASS_ARG, BRELLIX_PAIRS(params)));           \
  }
#define BRELLIX_PARAM(name, type_library_type, event_type, direction) \
  , (BRELLIX_EVENT_ARG_##event_type, name)
#include "brellix_members.h"
