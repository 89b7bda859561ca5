// Owner: type libraries.
#pragma once
#include "oaidl.h"
