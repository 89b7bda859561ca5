// The engine selection of the library and its texts: no device identifier, plain results.
#include <atomic>
#include <string>

#include "ravelo_device_state.h"

namespace ravelo {
namespace {

std::atomic<LONG> engine{RAVELO_ENGINE_USB};
std::atomic<LONG> engine_error{RAVELO_ENGINE_RESULT_OK};

const char* EngineErrorText(LONG code) {
  switch (code) {
    case RAVELO_ENGINE_RESULT_OK:
      return "No error";
    case RAVELO_ENGINE_UNKNOWN:
      return "Unknown engine";
    case RAVELO_ENGINE_BUFFER:
      return "Buffer too small";
    default:
      return nullptr;
  }
}

LONG Finish(LONG result) {
  engine_error = result;
  return result;
}

LONG WriteText(const char* text, CHAR* buffer, LONG len) {
  return Finish(CopyText(text, buffer, len) ? RAVELO_ENGINE_RESULT_OK : RAVELO_ENGINE_BUFFER);
}

}  // namespace

void ResetEngine() {
  engine = RAVELO_ENGINE_USB;
  engine_error = RAVELO_ENGINE_RESULT_OK;
}

}  // namespace ravelo

RAVELOAPI LONG WINAPI RApiSetDeviceEngine(LONG engine) {
  ravelo::LogCall("RApiSetDeviceEngine", {static_cast<uint32_t>(engine)});
  if (auto scripted = ravelo::ScriptedCall("RApiSetDeviceEngine")) return *scripted;
  if (engine != RAVELO_ENGINE_USB && engine != RAVELO_ENGINE_NETWORK)
    return ravelo::Finish(RAVELO_ENGINE_UNKNOWN);
  ravelo::engine = engine;
  return ravelo::Finish(RAVELO_ENGINE_RESULT_OK);
}

RAVELOAPI LONG WINAPI RApiGetError() {
  ravelo::LogCall("RApiGetError", {});
  if (auto scripted = ravelo::ScriptedCall("RApiGetError")) return *scripted;
  return ravelo::engine_error.load();
}

RAVELOAPI LONG WINAPI RApiGetVersion(CHAR* Buffer, LONG MaxLen) {
  ravelo::LogCall("RApiGetVersion",
                  {reinterpret_cast<uintptr_t>(Buffer), static_cast<uint32_t>(MaxLen)});
  if (auto scripted = ravelo::ScriptedCall("RApiGetVersion")) return *scripted;
  const char* text = ravelo::engine == RAVELO_ENGINE_USB ? "3.0.0.0 USB" : "3.0.0.0 Network";
  return ravelo::WriteText(text, Buffer, MaxLen);
}

RAVELOAPI LONG WINAPI RApiGetErrorString(LONG errorcode, CHAR* Buffer, LONG MaxLen) {
  ravelo::LogCall("RApiGetErrorString",
                  {static_cast<uint32_t>(errorcode), reinterpret_cast<uintptr_t>(Buffer),
                   static_cast<uint32_t>(MaxLen)});
  if (auto scripted = ravelo::ScriptedCall("RApiGetErrorString")) return *scripted;
  const char* text = ravelo::EngineErrorText(errorcode);
  if (!text) return ravelo::Finish(RAVELO_ENGINE_UNKNOWN);
  return ravelo::WriteText(text, Buffer, MaxLen);
}
