// Device operation methods: each hands one operation to the device library.
#include "brellix_ctrl.h"

// Off-line needs no device call: it only reports success.
void CBrellixCtrl::XOffLine(LONG, SHORT* ResultVal) {
  *ResultVal = 0;
}
