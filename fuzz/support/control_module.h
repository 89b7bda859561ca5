// A control module as a container loads it: by path from the fuzz program's folder, its
// class factory asked for one control per input.
#pragma once
#include <ole2.h>

#include <string>

namespace fuzz {

// A new folder of the run's own under the temporary folder (TMPDIR); aborts when it cannot
// be made.
std::string MakeRunFolder(const char* prefix);

// The folder the fuzz program runs from: the build's bin folder, where the modules are.
std::string ProgramDir();

class ControlModule {
 public:
  ControlModule(const char* file, REFCLSID clsid);
  ~ControlModule();
  ControlModule(const ControlModule&) = delete;
  ControlModule& operator=(const ControlModule&) = delete;

  HMODULE module() const { return module_; }
  // A new control's IDispatch; aborts the run when the module cannot make one.
  IDispatch* Create() const;

 private:
  HMODULE module_ = nullptr;
  IClassFactory* factory_ = nullptr;
};

// Dispatches everything posted to this thread, as a container's message loop would.
void PumpMessages();

// Aborts the run (a finding) when a BSTR or SAFEARRAY made during the input is still alive.
class LiveObjectCheck {
 public:
  LiveObjectCheck();
  ~LiveObjectCheck();

 private:
  int64_t bstrs_, arrays_;
};

}  // namespace fuzz
