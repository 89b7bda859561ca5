// Owner: windows and messages.
#pragma once
#include "minwindef.h"
