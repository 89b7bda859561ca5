#include "registry_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "utf16_text.h"

namespace winplat::reg {
namespace {

constexpr int kBusyTimeoutMs = 30000;
const unsigned char kEmpty[1] = {0};

// Folded names are stored big-endian so that byte order is code-unit order.
std::string Fold(std::u16string_view name) {
  std::string out(name.size() * 2, '\0');
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = text::FoldUnit(name[i]);
    out[2 * i] = char(c >> 8);
    out[2 * i + 1] = char(c & 0xFF);
  }
  return out;
}

void BindBlob(sqlite3_stmt* s, int index, const void* data, size_t size) {
  sqlite3_bind_blob(s, index, size ? data : kEmpty, static_cast<int>(size), SQLITE_TRANSIENT);
}

void BindName(sqlite3_stmt* s, int index, std::u16string_view name) {
  BindBlob(s, index, name.data(), name.size() * sizeof(char16_t));
}

void BindFold(sqlite3_stmt* s, int index, std::u16string_view name) {
  std::string f = Fold(name);
  BindBlob(s, index, f.data(), f.size());
}

std::u16string ColumnName(sqlite3_stmt* s, int col) {
  const void* p = sqlite3_column_blob(s, col);
  size_t n = static_cast<size_t>(sqlite3_column_bytes(s, col)) / sizeof(char16_t);
  std::u16string out(n, u'\0');
  if (n) memcpy(out.data(), p, n * sizeof(char16_t));
  return out;
}

std::string ColumnBytes(sqlite3_stmt* s, int col) {
  const void* p = sqlite3_column_blob(s, col);
  int n = sqlite3_column_bytes(s, col);
  return n > 0 ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// A row of name, type, data.
void ReadValue(sqlite3_stmt* s, Value* out) {
  out->name = ColumnName(s, 0);
  out->type = static_cast<DWORD>(sqlite3_column_int64(s, 1));
  out->data = ColumnBytes(s, 2);
}

// Resets the statement when the operation is done with it, releasing its read cursor.
class Stmt {
 public:
  explicit Stmt(sqlite3_stmt* s) : s_(s) {}
  ~Stmt() {
    if (s_) sqlite3_reset(s_);
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  sqlite3_stmt* get() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  sqlite3_stmt* s_;
};

void BindArg(sqlite3_stmt* s, int index, sqlite3_int64 n) {
  sqlite3_bind_int64(s, index, n);
}

// A name stands in a query by its folded form.
void BindArg(sqlite3_stmt* s, int index, std::u16string_view name) {
  BindFold(s, index, name);
}

// Binds the key id to ?1 and each further argument, in order, to ?2 onwards, and steps the
// statement once. A statement that could not be prepared gives the connection's error code,
// which callers map like a failed step.
template <typename... Args>
int Step(sqlite3* db, const Stmt& s, sqlite3_int64 id, Args... args) {
  if (!s) return sqlite3_errcode(db);
  sqlite3_bind_int64(s.get(), 1, id);
  int index = 2;
  (BindArg(s.get(), index++, args), ...);
  return sqlite3_step(s.get());
}

std::string DefaultPath() {
  namespace fs = std::filesystem;
  if (const char* p = getenv("WINPLAT_REGISTRY"); p && *p) return p;
  fs::path base;
  if (const char* x = getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else if (const char* h = getenv("HOME"); h && *h) {
    base = fs::path(h) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return (base / "winplat" / "registry.db").string();
}

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL, name BLOB NOT NULL, fold BLOB NOT NULL,"
    " written INTEGER NOT NULL DEFAULT 0)",
    "CREATE UNIQUE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, fold)",
    "CREATE TABLE IF NOT EXISTS vals(key INTEGER NOT NULL, name BLOB NOT NULL,"
    " fold BLOB NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL)",
    "CREATE UNIQUE INDEX IF NOT EXISTS vals_by_key ON vals(key, fold)",
    "INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES"
    " (1, 0, X'', X'01'), (2, 0, X'', X'02'), (3, 0, X'', X'03')",
};

// Whether this process may change the database: the file, when it exists, and its folder,
// where SQLite keeps the journal of a write, must both be writable for the effective user.
bool MayWrite(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) parent = ".";
  if (faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  if (faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) != 0) return true;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

int64_t NowFileTime() {
  using namespace std::chrono;
  constexpr int64_t kEpochDelta = 116444736000000000LL;  // 1601 to 1970 in 100 ns
  auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return kEpochDelta + ns / 100;
}

Store& Store::Get() {
  static Store* store = new Store();  // lives until exit: handles may outlive statics
  return *store;
}

LONG Store::Fail(int sqlite_rc) {
  switch (sqlite_rc & 0xFF) {
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ERROR_REGISTRY_CORRUPT;
    case SQLITE_CANTOPEN:
      return ERROR_CANTOPEN;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ERROR_ACCESS_DENIED;
    default:
      return write_ ? ERROR_CANTWRITE : ERROR_CANTREAD;
  }
}

LONG Store::Open() {
  if (db_ && pid_ == getpid()) return ERROR_SUCCESS;
  if (db_) {
    // A connection inherited across fork belongs to the parent: leave it untouched.
    db_ = nullptr;
    statements_.clear();
  }
  path_ = DefaultPath();
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  read_only_ = !MayWrite(path_);
  if (!read_only_) {
    // Create the file private to the user before SQLite opens it.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  const int flags =
      (read_only_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
      SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return ERROR_CANTOPEN;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  db_ = db;
  pid_ = getpid();
  if (read_only_) return ERROR_SUCCESS;
  // A rollback journal rather than a write-ahead log: a reader without write access to the
  // file or its folder cannot create the log's shared-memory file, but can always read a
  // database in rollback mode. Writers still exclude each other through BEGIN IMMEDIATE.
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  LONG schema = CreateSchema();
  if (schema != ERROR_SUCCESS) {
    CloseLocked();
    return schema;
  }
  return ERROR_SUCCESS;
}

LONG Store::CreateSchema() {
  write_ = true;
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  for (const char* sql : kSchema) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return Fail(rc);
    }
  }
  // Both hives have a Software\Classes key, as on Windows.
  LONG err = ERROR_SUCCESS;
  for (KeyId root : {kMachineRoot, kUserRoot}) {
    KeyId software = kNoKey, classes = kNoKey;
    if (err == ERROR_SUCCESS) err = CreateChild(root, u"Software", &software);
    if (err == ERROR_SUCCESS) err = CreateChild(software, u"Classes", &classes);
  }
  rc = sqlite3_exec(db_, err == ERROR_SUCCESS ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (err == ERROR_SUCCESS && rc != SQLITE_OK) err = Fail(rc);
  return err;
}

void Store::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  CloseLocked();
}

void Store::CloseLocked() {
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  statements_.clear();
  if (db_ && pid_ == getpid()) sqlite3_close(db_);
  db_ = nullptr;
}

std::string Store::Path() {
  std::lock_guard<std::mutex> lock(mutex_);
  return db_ ? path_ : DefaultPath();
}

LONG Store::Begin(bool write) {
  write_ = write;
  LONG rc = Open();
  if (rc != ERROR_SUCCESS) return rc;
  // Nothing is written through a database this process may only read.
  if (write && read_only_) return ERROR_ACCESS_DENIED;
  write_ = write;
  int s = sqlite3_exec(db_, write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
  return s == SQLITE_OK ? ERROR_SUCCESS : Fail(s);
}

LONG Store::End(LONG rc) {
  if (rc == ERROR_SUCCESS) {
    int s = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (s == SQLITE_OK) return ERROR_SUCCESS;
    rc = Fail(s);
  }
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

sqlite3_stmt* Store::Prepare(const char* sql) {
  for (auto& entry : statements_)
    if (entry.first == sql) return entry.second;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
    return nullptr;
  statements_.emplace_back(sql, s);
  return s;
}

LONG Store::FindChild(KeyId parent, std::u16string_view name, KeyId* id) {
  static const char* const sql = "SELECT id FROM keys WHERE parent=?1 AND fold=?2";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, parent, name);
  if (rc == SQLITE_ROW) {
    *id = sqlite3_column_int64(s.get(), 0);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : Fail(rc);
}

LONG Store::CreateChild(KeyId parent, std::u16string_view name, KeyId* id) {
  LONG found = FindChild(parent, name, id);
  if (found != ERROR_FILE_NOT_FOUND) return found;
  static const char* const sql =
      "INSERT INTO keys(parent, name, fold, written) VALUES(?1, ?2, ?3, ?4)";
  Stmt s(Prepare(sql));
  if (!s) return Fail(sqlite3_errcode(db_));
  sqlite3_bind_int64(s.get(), 1, parent);
  BindName(s.get(), 2, name);
  BindFold(s.get(), 3, name);
  sqlite3_bind_int64(s.get(), 4, NowFileTime());
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) return Fail(rc);
  *id = sqlite3_last_insert_rowid(db_);
  return Touch(parent);
}

LONG Store::HasRow(const char* sql, KeyId id, bool* found) {
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, id);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc);
  *found = rc == SQLITE_ROW;
  return ERROR_SUCCESS;
}

LONG Store::Exists(KeyId id, bool* exists) {
  static const char* const sql = "SELECT 1 FROM keys WHERE id=?1";
  return HasRow(sql, id, exists);
}

LONG Store::HasChildren(KeyId id, bool* has) {
  static const char* const sql = "SELECT 1 FROM keys WHERE parent=?1 LIMIT 1";
  return HasRow(sql, id, has);
}

LONG Store::Children(KeyId parent, std::vector<Child>* out) {
  static const char* const sql = "SELECT name, written FROM keys WHERE parent=?1 ORDER BY fold";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, parent);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(s.get()))
    out->push_back(Child{ColumnName(s.get(), 0), sqlite3_column_int64(s.get(), 1)});
  return rc == SQLITE_DONE ? ERROR_SUCCESS : Fail(rc);
}

LONG Store::ChildAt(KeyId parent, DWORD index, std::u16string* name, int64_t* written) {
  static const char* const sql =
      "SELECT name, written FROM keys WHERE parent=?1 ORDER BY fold LIMIT 1 OFFSET ?2";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, parent, index);
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return Fail(rc);
  *name = ColumnName(s.get(), 0);
  if (written) *written = sqlite3_column_int64(s.get(), 1);
  return ERROR_SUCCESS;
}

LONG Store::GetValue(KeyId key, std::u16string_view name, Value* out) {
  static const char* const sql = "SELECT name, type, data FROM vals WHERE key=?1 AND fold=?2";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, key, name);
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return Fail(rc);
  ReadValue(s.get(), out);
  return ERROR_SUCCESS;
}

LONG Store::SetValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data,
                     DWORD size) {
  // SQLite takes blob sizes as int; larger data cannot be stored.
  if (size > static_cast<DWORD>(INT_MAX)) return ERROR_NOT_ENOUGH_MEMORY;
  // An existing value keeps its name's case and its place in the enumeration order.
  static const char* const sql =
      "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
      " ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data";
  Stmt s(Prepare(sql));
  if (!s) return Fail(sqlite3_errcode(db_));
  sqlite3_bind_int64(s.get(), 1, key);
  BindName(s.get(), 2, name);
  BindFold(s.get(), 3, name);
  sqlite3_bind_int64(s.get(), 4, type);
  BindBlob(s.get(), 5, data, size);
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) return Fail(rc);
  return Touch(key);
}

LONG Store::DeleteValue(KeyId key, std::u16string_view name) {
  static const char* const sql = "DELETE FROM vals WHERE key=?1 AND fold=?2";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, key, name);
  if (rc != SQLITE_DONE) return Fail(rc);
  if (sqlite3_changes(db_) == 0) return ERROR_FILE_NOT_FOUND;
  return Touch(key);
}

LONG Store::Values(KeyId key, std::vector<Value>* out) {
  static const char* const sql = "SELECT name, type, data FROM vals WHERE key=?1 ORDER BY rowid";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, key);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(s.get())) {
    Value v;
    ReadValue(s.get(), &v);
    out->push_back(std::move(v));
  }
  return rc == SQLITE_DONE ? ERROR_SUCCESS : Fail(rc);
}

LONG Store::ValueAt(KeyId key, DWORD index, Value* out) {
  static const char* const sql =
      "SELECT name, type, data FROM vals WHERE key=?1 ORDER BY rowid LIMIT 1 OFFSET ?2";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, key, index);
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return Fail(rc);
  ReadValue(s.get(), out);
  return ERROR_SUCCESS;
}

LONG Store::Info(KeyId key, KeyInfo* info) {
  static const char* const keys_sql =
      "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent=?1";
  static const char* const vals_sql =
      "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0)"
      " FROM vals WHERE key=?1";
  static const char* const time_sql = "SELECT written FROM keys WHERE id=?1";
  {
    Stmt s(Prepare(keys_sql));
    int rc = Step(db_, s, key);
    if (rc != SQLITE_ROW) return Fail(rc);
    info->subkeys = static_cast<DWORD>(sqlite3_column_int64(s.get(), 0));
    info->max_subkey_len = static_cast<DWORD>(sqlite3_column_int64(s.get(), 1) / 2);
  }
  {
    Stmt s(Prepare(vals_sql));
    int rc = Step(db_, s, key);
    if (rc != SQLITE_ROW) return Fail(rc);
    info->values = static_cast<DWORD>(sqlite3_column_int64(s.get(), 0));
    info->max_value_name_len = static_cast<DWORD>(sqlite3_column_int64(s.get(), 1) / 2);
    info->max_value_len = static_cast<DWORD>(sqlite3_column_int64(s.get(), 2));
  }
  Stmt s(Prepare(time_sql));
  int rc = Step(db_, s, key);
  if (rc == SQLITE_DONE) return ERROR_KEY_DELETED;
  if (rc != SQLITE_ROW) return Fail(rc);
  info->written = sqlite3_column_int64(s.get(), 0);
  return ERROR_SUCCESS;
}

LONG Store::ParentOf(KeyId id, KeyId* parent) {
  static const char* const sql = "SELECT parent FROM keys WHERE id=?1";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, id);
  if (rc == SQLITE_DONE) return ERROR_KEY_DELETED;
  if (rc != SQLITE_ROW) return Fail(rc);
  *parent = sqlite3_column_int64(s.get(), 0);
  return ERROR_SUCCESS;
}

LONG Store::DeleteKey(KeyId id) {
  static const char* const vals_sql = "DELETE FROM vals WHERE key=?1";
  static const char* const key_sql = "DELETE FROM keys WHERE id=?1";
  KeyId parent = kNoKey;
  if (LONG rc = ParentOf(id, &parent); rc != ERROR_SUCCESS) return rc;
  for (const char* sql : {vals_sql, key_sql}) {
    Stmt s(Prepare(sql));
    int rc = Step(db_, s, id);
    if (rc != SQLITE_DONE) return Fail(rc);
  }
  return Touch(parent);
}

LONG Store::DeleteTree(KeyId id, bool include_self) {
  static const char* const vals_sql =
      "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION ALL"
      " SELECT k.id FROM keys k JOIN sub ON k.parent=sub.id)"
      " DELETE FROM vals WHERE key IN sub";
  static const char* const keys_sql =
      "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION ALL"
      " SELECT k.id FROM keys k JOIN sub ON k.parent=sub.id)"
      " DELETE FROM keys WHERE id IN sub AND (?2 OR id<>?1)";
  KeyId parent = id;
  if (include_self) {
    if (LONG rc = ParentOf(id, &parent); rc != ERROR_SUCCESS) return rc;
  }
  for (const char* sql : {vals_sql, keys_sql}) {
    Stmt s(Prepare(sql));
    int rc =
        sql == keys_sql ? Step(db_, s, id, sqlite3_int64{include_self ? 1 : 0}) : Step(db_, s, id);
    if (rc != SQLITE_DONE) return Fail(rc);
  }
  return Touch(parent);
}

LONG Store::Touch(KeyId id) {
  static const char* const sql = "UPDATE keys SET written=?2 WHERE id=?1";
  Stmt s(Prepare(sql));
  int rc = Step(db_, s, id, NowFileTime());
  return rc == SQLITE_DONE ? ERROR_SUCCESS : Fail(rc);
}

}  // namespace winplat::reg
