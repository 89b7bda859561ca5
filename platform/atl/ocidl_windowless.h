// The windowless and quick-activation control interfaces (IViewObjectEx,
// IOleInPlaceObjectWindowless, IQuickActivate) are declared in the platform's ocidl.h.
#pragma once
#include <ocidl.h>
