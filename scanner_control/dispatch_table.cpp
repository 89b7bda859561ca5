// The dispatch table of _DBrellix: one entry per method of brellix_members.h, in its order,
// each naming its dispid. The compiler checks each entry's VTS_ list against the member
// function's parameters.
#include "brellix_ctrl.h"

BEGIN_DISPATCH_MAP(CBrellixCtrl, COleControl)
#define BRELLIX_METHOD_AS(dispid, type_library_name, name, result, help, params) \
  DISP_FUNCTION_ID(CBrellixCtrl, #name, dispid, name, result, "" BRELLIX_UNWRAP params)
#define BRELLIX_PARAM(name, type_library_type, dispatch_type, direction) VTS_##dispatch_type
#include "brellix_members.h"
END_DISPATCH_MAP()
