// The registry's storage: keys and values in one SQLite database. Keys are rows with an id
// and a parent; names keep their case and compare through a folded copy. Every call runs
// inside Store::Run, which holds the process's lock and one SQLite transaction.
#pragma once
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "minwindef.h"
#include "winerror.h"

struct sqlite3;
struct sqlite3_stmt;

namespace winplat::reg {

using KeyId = int64_t;
constexpr KeyId kNoKey = 0;
constexpr KeyId kMachineRoot = 1;  // HKEY_LOCAL_MACHINE
constexpr KeyId kUserRoot = 2;     // HKEY_CURRENT_USER
constexpr KeyId kUsersRoot = 3;    // HKEY_USERS

struct Value {
  std::u16string name;
  DWORD type = 0;
  std::string data;  // raw bytes
};

struct KeyInfo {
  DWORD subkeys = 0;
  DWORD max_subkey_len = 0;  // characters
  DWORD values = 0;
  DWORD max_value_name_len = 0;  // characters
  DWORD max_value_len = 0;       // bytes
  int64_t written = 0;           // FILETIME ticks
};

class Store {
 public:
  static Store& Get();

  // Runs fn(store) in one transaction (a write transaction when write is true), committed
  // when fn returns ERROR_SUCCESS and rolled back otherwise; running out of memory rolls
  // back too, so the connection is never left inside a transaction. Calls may come from
  // any thread.
  template <class Fn>
  LONG Run(bool write, Fn&& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    LONG rc = Begin(write);
    if (rc != ERROR_SUCCESS) return rc;
    try {
      rc = fn(*this);
    } catch (const std::bad_alloc&) {
      rc = ERROR_NOT_ENOUGH_MEMORY;
    }
    return End(rc);
  }

  // Closes the connection; the next call opens the database again (re-reading its path).
  void Close();
  std::string Path();

  // The operations below run inside Run.
  LONG FindChild(KeyId parent, std::u16string_view name, KeyId* id);
  LONG CreateChild(KeyId parent, std::u16string_view name, KeyId* id);
  LONG Exists(KeyId id, bool* exists);
  LONG HasChildren(KeyId id, bool* has);
  struct Child {
    std::u16string name;
    int64_t written = 0;
  };
  LONG Children(KeyId parent, std::vector<Child>* out);
  LONG ChildAt(KeyId parent, DWORD index, std::u16string* name, int64_t* written);
  LONG GetValue(KeyId key, std::u16string_view name, Value* out);
  LONG SetValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size);
  LONG DeleteValue(KeyId key, std::u16string_view name);
  LONG Values(KeyId key, std::vector<Value>* out);
  LONG ValueAt(KeyId key, DWORD index, Value* out);
  LONG Info(KeyId key, KeyInfo* info);
  // Deletes the key (which has no subkeys) and its values.
  LONG DeleteKey(KeyId id);
  // Deletes the values of id and everything below it, and id itself when include_self.
  LONG DeleteTree(KeyId id, bool include_self);

 private:
  Store() = default;
  LONG Begin(bool write);
  LONG End(LONG rc);
  LONG Open();
  LONG CreateSchema();
  sqlite3_stmt* Prepare(const char* sql);
  // Whether the query on id gives a row.
  LONG HasRow(const char* sql, KeyId id, bool* found);
  LONG Touch(KeyId id);
  LONG ParentOf(KeyId id, KeyId* parent);
  LONG Fail(int sqlite_rc);
  void CloseLocked();

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  int pid_ = 0;
  bool write_ = false;
  bool read_only_ = false;  // the file or its folder is not writable for this process
  std::string path_;
  std::vector<std::pair<const char*, sqlite3_stmt*>> statements_;
};

// Returns the current time as FILETIME ticks (100 ns since 1601).
int64_t NowFileTime();

}  // namespace winplat::reg
