// The module's version resource (RT_VERSION 1), laid out at compile time.
#pragma once
#include "winplat/resources.h"

extern const winplat::ResourceBytes kBrellixVersionInfo;
