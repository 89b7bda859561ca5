// What the printer and the virtual endorsement add to the rear of each document fed.
#pragma once
#include <string>
#include <vector>
#include "RaveloAPI.h"

namespace ravelo {

// Appends the lines the rear of each document shows for device `id` with the record `params`
// in force: the print job's text while printing is on, then the text of each enabled
// endorsement area. For StartFeeding, after the franking stamp.
void AddPrintedLines(LONG id, const _DeviceParameters& params, std::vector<std::string>& lines);

}  // namespace ravelo
