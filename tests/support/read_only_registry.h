// A registry database that a child process may read but not write, as the machine part of
// the registry is for a user who is not an administrator. Running as root, the child drops
// to the unprivileged user "nobody" (root would write through any file mode); otherwise
// the file or folder modes alone take the write access away.
#pragma once
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "winplat/registry.h"

namespace cc_test {

enum class ReadOnlyBy { File, Folder };

class ReadOnlyRegistry {
 public:
  static constexpr uid_t kNobody = 65534;

  // A folder of its own (traversable by every user) for the database; WINPLAT_REGISTRY
  // points into it from here on.
  ReadOnlyRegistry() {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / "read-only-registry";
    fs::create_directories(dir_);
    ::chmod(dir_.c_str(), 0755);
    path_ = (dir_ / "registry.db").string();
    setenv("WINPLAT_REGISTRY", path_.c_str(), 1);
    winplat::CloseRegistryDatabase();
  }
  ~ReadOnlyRegistry() {
    ::chmod(dir_.c_str(), 0755);
    winplat::CloseRegistryDatabase();
  }

  const std::string& path() const { return path_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Takes write access away from the reader by the file's or by the folder's mode; the
  // writer (this process) closes its connection first.
  void Seal(ReadOnlyBy by) {
    winplat::CloseRegistryDatabase();
    const bool root = geteuid() == 0;
    if (by == ReadOnlyBy::File) {
      ::chmod(path_.c_str(), root ? 0644 : 0444);
      ::chmod(dir_.c_str(), root ? 0777 : 0755);
    } else {
      ::chmod(path_.c_str(), root ? 0666 : 0644);
      ::chmod(dir_.c_str(), 0555);
    }
  }
  // Gives the writer its access back.
  void Unseal() {
    ::chmod(dir_.c_str(), 0755);
    ::chmod(path_.c_str(), 0600);
    winplat::CloseRegistryDatabase();
  }

  // Runs fn in a child process as the reader and returns its result (or -1 when the child
  // did not exit normally, -2 when it could not become the reader).
  static int RunAsReader(const std::function<int()>& fn) {
    pid_t pid = fork();
    if (pid == 0) {
      if (geteuid() == 0 &&
          (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(254);
      _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 254 ? -2 : WEXITSTATUS(status);
  }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace cc_test
