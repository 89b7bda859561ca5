// Sorter parameters: identifiers, descriptions, units, ranges and defaults
// (RaveloAPI_operations.h), kept per device.
#include <cstring>

#include "ravelo_device_state.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

struct ParameterInfo {
  const char* description;
  const char* units;
  USHORT min, max, def;
};

// Indexed by identifier; entry 0 is no parameter.
constexpr ParameterInfo kParameters[RAVELO_PARAM_LAST + 1] = {
    {nullptr, nullptr, 0, 0, 0},
    {"Double feed detection", "", 0, 1, 1},
    {"Double feed sensitivity", "%", 0, 100, 50},
    {"Minimum document length", "mm", 90, 250, 110},
    {"Maximum document length", "mm", 90, 250, 235},
    {"Feed delay", "ms", 0, 5000, 0},
    {"Pocket capacity", "docs", 1, 500, 250},
    {"Ink density", "%", 10, 100, 60},
    {"MICR reader gain", "%", 50, 150, 100},
};

static_assert([] {
  for (const ParameterInfo& p : kParameters)
    if (p.description && (std::char_traits<char>::length(p.description) >= 35 ||
                          std::char_traits<char>::length(p.units) >= 5))
      return false;
  return true;
}());

bool Known(USHORT id) {
  return id >= 1 && id <= RAVELO_PARAM_LAST;
}

}  // namespace

void InitSorterParameters(Device& d) {
  for (USHORT id = 1; id <= RAVELO_PARAM_LAST; ++id) d.sorter_params[id] = kParameters[id].def;
}

}  // namespace ravelo

using ravelo::ApiResult;
using ravelo::Device;
using ravelo::Lock;

RAVELOAPI BOOL WINAPI SetSorterParameter(LONG IdDev, USHORT ParamId, USHORT ParamVal) {
  return ravelo::DeviceCall("SetSorterParameter", {static_cast<uint32_t>(IdDev), ParamId, ParamVal},
                            IdDev, [=](Device& d, Lock&) -> ApiResult {
                              if (d.feeder->state() == ravelo::device::SorterState::Feeding)
                                return ravelo::SorterResult(
                                    d, ravelo::device::SorterError::WrongState);
                              if (!ravelo::Known(ParamId)) return RAVELO_API_INVALID_PARAMETER;
                              const ravelo::ParameterInfo& p = ravelo::kParameters[ParamId];
                              if (ParamVal < p.min || ParamVal > p.max)
                                return RAVELO_API_INVALID_PARAMETER;
                              if (ParamId == RAVELO_PARAM_MIN_DOC_LENGTH &&
                                  ParamVal > d.sorter_params[RAVELO_PARAM_MAX_DOC_LENGTH])
                                return RAVELO_API_INVALID_PARAMETER;
                              if (ParamId == RAVELO_PARAM_MAX_DOC_LENGTH &&
                                  ParamVal < d.sorter_params[RAVELO_PARAM_MIN_DOC_LENGTH])
                                return RAVELO_API_INVALID_PARAMETER;
                              d.sorter_params[ParamId] = ParamVal;
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL WINAPI GetSorterParameter(LONG IdDev, USHORT ParamId, _AParameter* pParam) {
  return ravelo::DeviceCall(
      "GetSorterParameter",
      {static_cast<uint32_t>(IdDev), ParamId, reinterpret_cast<uintptr_t>(pParam)}, IdDev,
      [=](Device& d, Lock&) -> ApiResult {
        if (!pParam) return RAVELO_API_NULL_ARGUMENT;
        if (!ravelo::Known(ParamId)) return RAVELO_API_INVALID_PARAMETER;
        const ravelo::ParameterInfo& p = ravelo::kParameters[ParamId];
        _AParameter out{};
        std::strncpy(out.Description, p.description, sizeof(out.Description) - 1);
        std::strncpy(out.Units, p.units, sizeof(out.Units) - 1);
        out.CurrentVal =
            static_cast<USHORT>(ravelo::Reported("GetSorterParameter", d.sorter_params[ParamId]));
        out.DefaultVal = p.def;
        out.Min = p.min;
        out.Max = p.max;
        *pParam = out;
        return RAVELO_API_OK;
      });
}
