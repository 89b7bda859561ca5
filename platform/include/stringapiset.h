// Owner: memory and code pages.
#pragma once
#include "minwindef.h"
