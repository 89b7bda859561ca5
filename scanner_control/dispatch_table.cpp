// The dispatch table of _DBrellix, in dispid order (the block 162 to 169 stands as 162, 164,
// 166, 168, 163, 165, 167, 169). Every entry names its dispid; 6, 8, 89 and 90 are unassigned.
#include "brellix_ctrl.h"

BEGIN_DISPATCH_MAP(CBrellixCtrl, COleControl)
DISP_FUNCTION_ID(CBrellixCtrl, "XStartUp", 1, XStartUp, VT_EMPTY, VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XOffLine", 22, XOffLine, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetLogFont", 65, XSetLogFont, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetLogFontFace", 69, XSetLogFontFace, VT_EMPTY,
                 VTS_I4 VTS_BSTR VTS_PI2)
END_DISPATCH_MAP()
