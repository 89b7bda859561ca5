// Owner: automation values.
#pragma once
#include "oaidl.h"
