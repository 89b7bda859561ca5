// Test entry point: every test process gets a registry database and a temporary folder of
// its own, so that test cases run in parallel without sharing state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("cc-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  setenv("WINPLAT_REGISTRY", (dir / "registry.db").c_str(), 1);
  setenv("TMPDIR", dir.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return rc;
}
