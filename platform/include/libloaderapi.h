// Owner: registry and modules.
#pragma once
#include "minwindef.h"
