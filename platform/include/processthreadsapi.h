// Owner: memory and code pages (threads, errors, time).
#pragma once
#include "minwindef.h"
