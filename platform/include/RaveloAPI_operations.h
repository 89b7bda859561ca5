// Device operations of the simulated device library (see RaveloAPI.h).
#pragma once
