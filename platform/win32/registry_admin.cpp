#include "winplat/registry.h"

#include "registry_store.h"

namespace winplat {

std::string RegistryDatabasePath() {
  return reg::Store::Get().Path();
}

void CloseRegistryDatabase() {
  reg::Store::Get().Close();
}

}  // namespace winplat
