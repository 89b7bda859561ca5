// The registrar's script reader and the registry writes behind CRegObject: the script is
// split into tokens (replacements expanded), parsed whole into key blocks, and only then
// written to or removed from the registry.
#include <statreg.h>

#include <cstdint>
#include <new>

namespace ATL {
namespace _statreg {
namespace {
constexpr int kMaxDepth = 64;  // nesting of key blocks

char16_t Fold(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

struct Token {
  std::u16string text;   // after replacements
  bool keyword = false;  // unquoted and without replacements: may be a keyword
  bool Is(std::u16string_view word) const { return keyword && SameNoCase(text, word); }
};

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Splits the script into tokens, expanding replacements; false on a script error.
bool Tokenize(std::u16string_view s, const Replacements& map, std::vector<Token>* out) {
  size_t i = 0;
  if (!s.empty() && s[0] == u'\xFEFF') i = 1;  // byte-order mark
  while (true) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i == s.size()) return true;
    Token t;
    const bool quoted = s[i] == u'\'';
    t.keyword = !quoted;
    if (quoted) ++i;
    bool closed = !quoted;
    while (i < s.size()) {
      const char16_t c = s[i];
      if (c == u'\0') return false;
      if (quoted && c == u'\'') {
        if (i + 1 < s.size() && s[i + 1] == u'\'') {
          t.text += u'\'';
          i += 2;
          continue;
        }
        ++i;
        closed = true;
        break;
      }
      if (!quoted && IsSpace(c)) break;
      if (c == u'%') {
        const size_t end = s.find(u'%', i + 1);
        if (end == std::u16string_view::npos) return false;
        const std::u16string_view name = s.substr(i + 1, end - i - 1);
        i = end + 1;
        if (name.empty()) {
          t.text += u'%';
          continue;
        }
        const auto* found = static_cast<const std::u16string*>(nullptr);
        for (const auto& [key, text] : map) {
          if (SameNoCase(key, name)) found = &text;
        }
        if (found == nullptr) return false;
        t.text += *found;
        t.keyword = false;
        continue;
      }
      t.text += c;
      ++i;
    }
    if (!closed) return false;
    out->push_back(std::move(t));
  }
}

// One entry of a key block.
struct Node {
  enum class Kind { Key, Value, Delete } kind = Kind::Key;
  bool force_remove = false;
  bool no_remove = false;
  std::u16string name;
  bool has_value = false;
  DWORD type = REG_NONE;
  std::u16string text;
  DWORD number = 0;
  std::vector<Node> children;
};

struct Block {
  HKEY root = nullptr;
  std::vector<Node> children;
};

class Parser {
 public:
  explicit Parser(const std::vector<Token>& tokens) : t_(tokens) {}

  bool Script(std::vector<Block>* out) {
    while (pos_ < t_.size()) {
      Block b;
      if (!Root(&b.root) || !Take(u"{") || !Body(&b.children, 0) || !Take(u"}")) return false;
      out->push_back(std::move(b));
    }
    return true;
  }

 private:
  const Token* Peek() const { return pos_ < t_.size() ? &t_[pos_] : nullptr; }
  bool PeekIs(std::u16string_view word) const { return Peek() != nullptr && Peek()->Is(word); }
  bool Take(std::u16string_view word) {
    if (!PeekIs(word)) return false;
    ++pos_;
    return true;
  }

  bool Root(HKEY* root) {
    static const struct {
      const char16_t* short_name;
      const char16_t* long_name;
      HKEY key;
    } kRoots[] = {{u"HKCR", u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                  {u"HKCU", u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                  {u"HKLM", u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                  {u"HKU", u"HKEY_USERS", HKEY_USERS}};
    for (const auto& r : kRoots) {
      if (Take(r.short_name) || Take(r.long_name)) {
        *root = r.key;
        return true;
      }
    }
    return false;
  }

  // A key or value name: any token but the punctuation.
  bool Name(std::u16string* name, bool key) {
    const Token* t = Peek();
    if (t == nullptr || t->Is(u"{") || t->Is(u"}") || t->Is(u"=")) return false;
    if (key && (t->text.empty() || t->text.size() > WINPLAT_MAX_KEY_NAME ||
                t->text.find(u'\\') != std::u16string::npos))
      return false;
    if (!key && t->text.size() > WINPLAT_MAX_VALUE_NAME) return false;
    *name = t->text;
    ++pos_;
    return true;
  }

  static bool Number(std::u16string_view text, DWORD* out) {
    uint64_t v = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
      base = 16;
      text.remove_prefix(2);
    }
    if (text.empty()) return false;
    for (char16_t c : text) {
      unsigned d;
      if (c >= u'0' && c <= u'9') {
        d = c - u'0';
      } else if (base == 16 && Fold(c) >= u'A' && Fold(c) <= u'F') {
        d = Fold(c) - u'A' + 10;
      } else {
        return false;
      }
      v = v * base + d;
      if (v > 0xFFFFFFFFu) return false;
    }
    *out = static_cast<DWORD>(v);
    return true;
  }

  // '=' and a typed value.
  bool Value(Node* n) {
    if (!Take(u"=")) return false;
    if (Take(u"s")) {
      n->type = REG_SZ;
    } else if (Take(u"d")) {
      n->type = REG_DWORD;
    } else {
      return false;  // other value types are not supported
    }
    const Token* t = Peek();
    if (t == nullptr || t->Is(u"{") || t->Is(u"}") || t->Is(u"=")) return false;
    if (n->type == REG_DWORD && !Number(t->text, &n->number)) return false;
    n->text = t->text;
    n->has_value = true;
    ++pos_;
    return true;
  }

  bool Body(std::vector<Node>* out, int depth) {
    if (depth > kMaxDepth) return false;
    while (Peek() != nullptr && !PeekIs(u"}")) {
      Node n;
      if (Take(u"val")) {
        n.kind = Node::Kind::Value;
        if (!Name(&n.name, false) || !Value(&n)) return false;
      } else if (Take(u"Delete")) {
        n.kind = Node::Kind::Delete;
        if (!Name(&n.name, true)) return false;
      } else {
        n.force_remove = Take(u"ForceRemove");
        n.no_remove = !n.force_remove && Take(u"NoRemove");
        if (!Name(&n.name, true)) return false;
        if (PeekIs(u"=") && !Value(&n)) return false;
        if (Take(u"{") && (!Body(&n.children, depth + 1) || !Take(u"}"))) return false;
      }
      out->push_back(std::move(n));
    }
    return true;
  }

  const std::vector<Token>& t_;
  size_t pos_ = 0;
};

HRESULT FromStatus(LSTATUS s) {
  return s == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(static_cast<uint32_t>(s));
}

// A key handle closed with its holder.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (h_ != nullptr) RegCloseKey(h_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* Receive() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

HRESULT DeleteTree(HKEY parent, const std::u16string& name) {
  const LSTATUS s = RegDeleteTreeW(parent, name.c_str());
  return s == ERROR_FILE_NOT_FOUND ? S_OK : FromStatus(s);
}

HRESULT SetValue(HKEY key, const char16_t* name, const Node& n) {
  if (n.type == REG_DWORD) {
    const DWORD v = n.number;
    const BYTE bytes[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8),
                           static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
    return FromStatus(RegSetValueExW(key, name, 0, REG_DWORD, bytes, 4));
  }
  if (n.text.size() >= 0x7FFFFFFF / sizeof(char16_t)) return E_INVALIDARG;
  return FromStatus(RegSetValueExW(key, name, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(n.text.c_str()),
                                   static_cast<DWORD>((n.text.size() + 1) * sizeof(char16_t))));
}

HRESULT Register(HKEY parent, const std::vector<Node>& nodes) {
  for (const Node& n : nodes) {
    HRESULT hr = S_OK;
    switch (n.kind) {
      case Node::Kind::Value:
        hr = SetValue(parent, n.name.c_str(), n);
        break;
      case Node::Kind::Delete:
        hr = DeleteTree(parent, n.name);
        break;
      case Node::Kind::Key: {
        if (n.force_remove) hr = DeleteTree(parent, n.name);
        if (FAILED(hr)) return hr;
        Key key;
        hr = FromStatus(RegCreateKeyExW(parent, n.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                        nullptr, key.Receive(), nullptr));
        if (SUCCEEDED(hr) && n.has_value) hr = SetValue(key.get(), nullptr, n);
        if (SUCCEEDED(hr)) hr = Register(key.get(), n.children);
        break;
      }
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT Unregister(HKEY parent, const std::vector<Node>& nodes) {
  for (const Node& n : nodes) {
    HRESULT hr = S_OK;
    if (n.kind == Node::Kind::Value) {
      const LSTATUS s = RegDeleteValueW(parent, n.name.c_str());
      hr = s == ERROR_FILE_NOT_FOUND ? S_OK : FromStatus(s);
    } else if (n.kind == Node::Kind::Key && n.force_remove) {
      hr = DeleteTree(parent, n.name);
    } else if (n.kind == Node::Kind::Key) {
      DWORD subkeys = 0;
      {
        Key key;
        const LSTATUS s = RegOpenKeyExW(parent, n.name.c_str(), 0, KEY_ALL_ACCESS, key.Receive());
        if (s == ERROR_FILE_NOT_FOUND) continue;  // nothing of it is left
        hr = FromStatus(s);
        if (SUCCEEDED(hr)) hr = Unregister(key.get(), n.children);
        if (SUCCEEDED(hr) && !n.no_remove)
          hr = FromStatus(RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
      }
      if (SUCCEEDED(hr) && !n.no_remove && subkeys == 0) hr = DeleteTree(parent, n.name);
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace
}  // namespace _statreg

namespace {

HRESULT LastError() {
  const DWORD e = GetLastError();
  return e == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(e);
}

HRESULT RunBlock(const _statreg::Block& b, bool per_user, BOOL bRegister) {
  if (!per_user || b.root != HKEY_CLASSES_ROOT) {
    return bRegister ? _statreg::Register(b.root, b.children)
                     : _statreg::Unregister(b.root, b.children);
  }
  _statreg::Key classes;
  LSTATUS s;
  if (bRegister) {
    s = RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, classes.Receive(), nullptr);
  } else {
    s = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Classes", 0, KEY_ALL_ACCESS,
                      classes.Receive());
    if (s == ERROR_FILE_NOT_FOUND) return S_OK;  // nothing registered for the user
  }
  if (s != ERROR_SUCCESS) return _statreg::FromStatus(s);
  return bRegister ? _statreg::Register(classes.get(), b.children)
                   : _statreg::Unregister(classes.get(), b.children);
}

}  // namespace

STDMETHODIMP CRegObject::AddReplacement(LPCOLESTR key, LPCOLESTR item) {
  if (key == nullptr || item == nullptr || *key == u'\0') return E_INVALIDARG;
  try {
    for (auto& [name, text] : m_map) {
      if (_statreg::SameNoCase(name, key)) {
        text = item;
        return S_OK;
      }
    }
    m_map.emplace_back(key, item);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CRegObject::RunText(LPCOLESTR data, BOOL bRegister) {
  if (data == nullptr) return E_INVALIDARG;
  return Run(std::u16string_view(data), bRegister);
}

HRESULT CRegObject::RunResource(LPCOLESTR file, LPCOLESTR id, LPCOLESTR type, BOOL bRegister) {
  if (file == nullptr || id == nullptr || type == nullptr) return E_INVALIDARG;
  HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return LastError();
  HRESULT hr = S_OK;
  const char* bytes = nullptr;
  DWORD size = 0;
  HRSRC res = FindResourceW(module, id, type);
  HGLOBAL data = res != nullptr ? LoadResource(module, res) : nullptr;
  if (data != nullptr) {
    bytes = static_cast<const char*>(LockResource(data));
    size = SizeofResource(module, res);
  }
  if (bytes == nullptr) {
    hr = LastError();
  } else {
    hr = RunUtf8(bytes, size, bRegister);
  }
  FreeLibrary(module);
  return hr;
}

HRESULT CRegObject::RunUtf8(const char* bytes, DWORD size, BOOL bRegister) {
  if (size == 0) return Run(std::u16string_view(), bRegister);
  if (size > 0x7FFFFFFF) return DISP_E_EXCEPTION;
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size), nullptr, 0);
  if (n <= 0) return DISP_E_EXCEPTION;  // not UTF-8
  try {
    std::u16string text(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size), text.data(),
                        n);
    return Run(text, bRegister);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CRegObject::Run(std::u16string_view script, BOOL bRegister) {
  try {
    std::vector<_statreg::Token> tokens;
    std::vector<_statreg::Block> blocks;
    if (!_statreg::Tokenize(script, m_map, &tokens) || !_statreg::Parser(tokens).Script(&blocks))
      return DISP_E_EXCEPTION;
    bool per_user = false;
    AtlGetPerUserRegistration(&per_user);
    for (const _statreg::Block& b : blocks) {
      HRESULT hr = RunBlock(b, per_user, bRegister);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace ATL
