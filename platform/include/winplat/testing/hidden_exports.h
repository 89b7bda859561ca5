// Hiding exports of the system modules from GetProcAddress, so that tests can run the paths
// that code takes on a system without a function (such as RegisterTypeLibForUser). Applies to
// lookups on the platform library's own handle, which LoadLibrary and GetModuleHandle give
// for the system module names. Thread-safe; nothing is hidden unless a test hides it.
#pragma once

namespace winplat {

// Hides the export `name` (exact, case-sensitive) until ShowSystemExport(name); hiding a name
// twice needs two calls to show it again.
void HideSystemExport(const char* name);
void ShowSystemExport(const char* name);
// Called by GetProcAddress: true while `name` is hidden.
bool IsSystemExportHidden(const char* name);

// Hides one export for the lifetime of a scope.
class ScopedHiddenExport {
 public:
  explicit ScopedHiddenExport(const char* name) : name_(name) { HideSystemExport(name_); }
  ~ScopedHiddenExport() { ShowSystemExport(name_); }
  ScopedHiddenExport(const ScopedHiddenExport&) = delete;
  ScopedHiddenExport& operator=(const ScopedHiddenExport&) = delete;

 private:
  const char* name_;
};

}  // namespace winplat
