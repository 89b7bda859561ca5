// Resource identifiers of Remitra.dll.
#pragma once

#define IDR_MANIFEST 2  // the module's manifest, at the number a library's manifest has
#define IDS_PROJNAME 100
#define IDR_REMITRA 101     // the module's registry script
#define IDB_REMITRACTL 106  // the control's toolbox bitmap
#define IDR_REMITRACTL 107  // the control's registry script
