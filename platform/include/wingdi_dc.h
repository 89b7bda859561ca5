// Owner: windows and messages (GDI recording device context).
#pragma once
#include "minwindef.h"
