#include "scanner_side.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "RaveloAPI.h"
#include "brellix_ids.h"
#include "code_line.h"

namespace capture {
namespace {

enum EventKind {
  kNewDocument,
  kMicrAvailable,
  kDocImageReady,
  kDocSnippetReady,
  kDocCompleted,
  kException,
  kStandBy
};

struct EventName {
  const char16_t* name;
  EventKind kind;
};
constexpr EventName kEvents[] = {{u"XEventSorterNewDocument", kNewDocument},
                                 {u"XEventMicrAvailable", kMicrAvailable},
                                 {u"XEventDocImageReady", kDocImageReady},
                                 {u"XEventDocSnippetReady", kDocSnippetReady},
                                 {u"XEventDocCompleted", kDocCompleted},
                                 {u"XEventSorterException", kException},
                                 {u"XEventStandBy", kStandBy}};

const std::vector<std::u16string> kMembers = {u"XStartUp",
                                              u"XSetMICREnabling",
                                              u"XSetOneDocMode",
                                              u"XSetMICRFont",
                                              u"XSetImagePropertiesFront",
                                              u"XSetImagePropertiesRear",
                                              u"XOnLine",
                                              u"XStartFeeding",
                                              u"XStopFeeding",
                                              u"XShutDown",
                                              u"XGetMicrCodeline",
                                              u"XWriteImageFile",
                                              u"XFreeImages",
                                              u"XFreeSnippets",
                                              u"XGetApiErrorString",
                                              u"XGetSorterErrorString"};

constexpr LONG kCodeLineLength = 255;
constexpr SHORT kTextLength = 255;

// The first argument of an event (by reference or by value) as a number.
unsigned long FirstArgument(DISPPARAMS* dp) {
  if (dp == nullptr || dp->cArgs == 0) return 0;
  const VARIANT& v = dp->rgvarg[dp->cArgs - 1];
  switch (v.vt) {
    case VT_UI4 | VT_BYREF:
    case VT_I4 | VT_BYREF:
      return v.pulVal ? *v.pulVal : 0;
    case VT_BOOL | VT_BYREF:
      return v.pboolVal ? static_cast<unsigned short>(*v.pboolVal) : 0;
    case VT_BOOL:
      return static_cast<unsigned short>(v.boolVal);
    case VT_I2:
      return static_cast<unsigned short>(v.iVal);
    default:
      return v.ulVal;
  }
}

std::string ExceptionName(unsigned long code) {
  switch (code) {
    case RAVELO_EXCP_JAM:
      return "document jammed in the track";
    case RAVELO_EXCP_DOUBLE_FEED:
      return "double feed";
    case RAVELO_EXCP_FEEDER_EMPTY:
      return "feeder empty";
    case RAVELO_EXCP_COVER_OPEN:
      return "cover open";
  }
  return "exception " + std::to_string(code);
}

// The settings file that tells the simulated scanner its deck (see RaveloAPI.h).
bool WriteDeckSettings(const std::filesystem::path& file, const Options& o, std::string* error) {
  std::ofstream out(file, std::ios::trunc);
  out << "# the deck of this run, read by the scanner's device library at start-up\n";
  if (!o.deck_file.empty()) {
    std::error_code ec;
    out << "deck_file = " << std::filesystem::absolute(o.deck_file, ec).string() << "\n";
  } else {
    out << "deck_seed = " << o.seed << "\ndeck_size = " << o.count << "\n";
  }
  out.flush();
  if (!out) *error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace

// The host's event sink for _DBrellixEvents: hands every event to the scanner side.
class ScannerSide::Sink : public IDispatch {
 public:
  explicit Sink(ScannerSide* owner) : owner_(owner) {}
  virtual ~Sink() = default;
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__DBrellixEvents) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs_; }
  STDMETHOD_(ULONG, Release)() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHOD(Invoke)
  (DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    if (owner_ != nullptr) owner_->OnEvent(dispid, dp);
    return S_OK;
  }
  void Detach() { owner_ = nullptr; }

 private:
  ULONG refs_ = 1;
  ScannerSide* owner_;
};

ScannerSide::~ScannerSide() {
  Stop();
}

// The event dispids, from the control's class information: the default source interface.
bool ScannerSide::BindEvents(IDispatch* control, std::string* error) {
  IProvideClassInfo* provide = nullptr;
  ITypeInfo* coclass = nullptr;
  ITypeInfo* source = nullptr;
  bool ok = false;
  if (SUCCEEDED(
          control->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&provide))) &&
      SUCCEEDED(provide->GetClassInfo(&coclass))) {
    TYPEATTR* attr = nullptr;
    UINT impls = 0;
    if (SUCCEEDED(coclass->GetTypeAttr(&attr))) {
      impls = attr->cImplTypes;
      coclass->ReleaseTypeAttr(attr);
    }
    for (UINT i = 0; i < impls && source == nullptr; ++i) {
      INT flags = 0;
      HREFTYPE ref = 0;
      if (SUCCEEDED(coclass->GetImplTypeFlags(i, &flags)) && (flags & IMPLTYPEFLAG_FSOURCE) &&
          (flags & IMPLTYPEFLAG_FDEFAULT) && SUCCEEDED(coclass->GetRefTypeOfImplType(i, &ref))) {
        coclass->GetRefTypeInfo(ref, &source);
      }
    }
  }
  if (source != nullptr) {
    ok = true;
    for (const EventName& e : kEvents) {
      std::u16string name = e.name;
      LPOLESTR one = name.data();
      MEMBERID id = MEMBERID_NIL;
      if (FAILED(source->GetIDsOfNames(&one, 1, &id))) {
        *error = "the scanner control has no event " + Narrow(name);
        ok = false;
        break;
      }
      events_[id] = e.kind;
    }
    source->Release();
  } else {
    *error = "the scanner control does not describe its events";
  }
  if (coclass) coclass->Release();
  if (provide) provide->Release();
  return ok;
}

bool ScannerSide::Start(IDispatch* control, const Options& options, std::string* error) {
  out_dir_ = options.out_dir;
  front_ = options.front;
  rear_ = options.rear;
  if (!scanner_.Bind(control, kMembers)) {
    *error = scanner_.error();
    return false;
  }
  if (!BindEvents(control, error)) return false;
  IConnectionPointContainer* container = nullptr;
  HRESULT hr =
      control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (SUCCEEDED(hr)) {
    hr = container->FindConnectionPoint(DIID__DBrellixEvents, &point_);
    container->Release();
  }
  sink_ = new Sink(this);
  if (SUCCEEDED(hr)) hr = point_->Advise(sink_, &cookie_);
  if (FAILED(hr)) {
    *error = "cannot connect to the scanner control's events (" + HresultText(hr) + ")";
    return false;
  }

  // The deck: the settings file given, or one written for this run.
  std::filesystem::path settings = options.settings_file;
  if (settings.empty()) {
    settings = out_dir_ / "scanner.settings";
    if (!WriteDeckSettings(settings, options, error)) return false;
  }
  std::error_code ec;
  setenv(RAVELO_SETTINGS_VARIABLE, std::filesystem::absolute(settings, ec).c_str(), 1);

  SHORT rv = 0;
  scanner_.Call(u"XStartUp", {RefI4(&id_), RefI2(&rv)});
  if (rv != 0 || id_ <= 0) {
    // The device library names the first bad line of a refused deck or settings file in
    // the debugger output, which WINPLAT_DEBUG_STDERR=1 shows.
    const std::string& file =
        !options.settings_file.empty() ? options.settings_file : options.deck_file;
    *error = "the scanner did not start: " + ApiErrorText() +
             (file.empty() ? ""
                           : " (check " + file +
                                 "; WINPLAT_DEBUG_STDERR=1 shows the line the scanner refused)");
    return false;
  }
  started_ = true;
  struct Step {
    const char16_t* name;
    std::vector<VARIANT> args;
  };
  const Step steps[] = {
      {u"XSetMICREnabling", {I4(id_), Bool(true), RefI2(&rv)}},
      {u"XSetMICRFont", {I4(id_), I2(RAVELO_MICR_FONT_E13B), RefI2(&rv)}},
      // The control starts in one-document mode: the whole deck is fed in one run.
      {u"XSetOneDocMode", {I4(id_), Bool(false), RefI2(&rv)}},
      {u"XSetImagePropertiesFront",
       {I4(id_), I2(1), I4(front_.format), I2(0), I2(static_cast<SHORT>(front_.resolution)),
        I2(static_cast<SHORT>(front_.color_depth)), I2(0), RefI2(&rv)}},
      {u"XSetImagePropertiesRear",
       {I4(id_), I2(1), I4(rear_.format), I2(0), I2(static_cast<SHORT>(rear_.resolution)),
        I2(static_cast<SHORT>(rear_.color_depth)), I2(0), RefI2(&rv)}},
  };
  for (const Step& s : steps) {
    rv = 0;
    hr = scanner_.Call(s.name, s.args);
    if (FAILED(hr) || rv != 0) {
      *error = Narrow(s.name) + " failed: " + (FAILED(hr) ? HresultText(hr) : ApiErrorText());
      return false;
    }
  }
  return true;
}

bool ScannerSide::Feed(std::string* error) {
  for (const char16_t* name : {u"XOnLine", u"XStartFeeding"}) {
    SHORT rv = 0;
    const HRESULT hr = scanner_.Call(name, {I4(id_), RefI2(&rv)});
    if (FAILED(hr) || rv != 0) {
      *error = Narrow(name) + " failed: " + (FAILED(hr) ? HresultText(hr) : SorterErrorText());
      fault_ = *error;
      finished_ = true;
      return false;
    }
  }
  return true;
}

void ScannerSide::Stop() {
  if (started_) {
    SHORT rv = 0;
    scanner_.Call(u"XStopFeeding", {I4(id_), RefI2(&rv)});
    scanner_.Call(u"XShutDown", {I4(id_), RefI2(&rv)});
    started_ = false;
  }
  if (point_ != nullptr) {
    if (cookie_ != 0) point_->Unadvise(cookie_);
    point_->Release();
    point_ = nullptr;
    cookie_ = 0;
  }
  if (sink_ != nullptr) {
    sink_->Detach();
    sink_->Release();
    sink_ = nullptr;
  }
}

CheckRecord& ScannerSide::Current(int doc) {
  auto [it, added] = in_track_.try_emplace(doc);
  if (added) it->second.doc = doc;
  return it->second;
}

void ScannerSide::OnEvent(DISPID dispid, DISPPARAMS* params) {
  auto it = events_.find(dispid);
  if (it == events_.end() || finished_) return;
  const unsigned long value = FirstArgument(params);
  const int doc = static_cast<int>(value);
  switch (it->second) {
    case kNewDocument:
      ++seen_;
      Current(doc);
      break;
    case kMicrAvailable:
      OnCodeLine(doc);
      break;
    case kDocImageReady:
      OnImages(doc);
      break;
    case kDocSnippetReady:
      snippets_[doc] = true;
      break;
    case kDocCompleted:
      OnCompleted(doc);
      break;
    case kException:
      OnException(value);
      break;
    case kStandBy:
      if ((value & 0xFFFF) != 0) finished_ = true;
      break;
  }
}

void ScannerSide::OnCodeLine(int doc) {
  CheckRecord& c = Current(doc);
  Bstr line;
  SHORT rv = 0;
  scanner_.Call(u"XGetMicrCodeline",
                {I4(id_), RefText(line.out()), I4(kCodeLineLength), RefI2(&rv)});
  if (rv != 0) {
    c.problem = "code line not read: " + ApiErrorText();
    return;
  }
  c.code_line = line.utf8();
  CodeLineFields f;
  std::string why;
  if (!ParseCodeLine(c.code_line, &f, &why)) {
    c.problem = why;
    return;
  }
  c.routing = f.routing;
  c.account = f.account;
  c.check_number = f.check_number;
  c.amount = f.amount;
}

void ScannerSide::OnImages(int doc) {
  CheckRecord& c = Current(doc);
  if (doc > SHRT_MAX) {  // the control's image calls take 16-bit document numbers
    c.problem = "document number beyond the scanner control's 16-bit range";
    return;
  }
  char stem[32];
  std::snprintf(stem, sizeof stem, "doc%05d", doc);
  struct Side {
    SHORT number;
    const char* name;
    const ImageSetting& setting;
    std::string* path;
    uintmax_t* bytes;
  };
  // Image 1 is the front image, image 2 the rear (absent when the document has none).
  const Side sides[] = {{1, "front", front_, &c.front_path, &c.front_bytes},
                        {2, "rear", rear_, &c.rear_path, &c.rear_bytes}};
  for (const Side& s : sides) {
    const std::filesystem::path file =
        out_dir_ / (std::string(stem) + "_" + s.name + "." + s.setting.extension);
    Bstr path(file.string());
    SHORT rv = 0;
    scanner_.Call(u"XWriteImageFile", {I4(id_), I2(static_cast<SHORT>(doc)), I2(s.number),
                                       Text(path.get()), RefI2(&rv)});
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (rv == 0 && !ec) {
      *s.path = file.string();
      *s.bytes = size;
    }
  }
}

void ScannerSide::OnCompleted(int doc) {
  CheckRecord c = std::move(Current(doc));
  in_track_.erase(doc);
  // A document beyond 16-bit numbers cannot be named: its buffers go with the control.
  SHORT rv = 0;
  if (doc <= SHRT_MAX) {
    scanner_.Call(u"XFreeImages", {I4(id_), I2(static_cast<SHORT>(doc)), RefI2(&rv)});
    if (snippets_.erase(doc) != 0)
      scanner_.Call(u"XFreeSnippets", {I4(id_), I2(static_cast<SHORT>(doc)), RefI2(&rv)});
  }
  if (c.front_path.empty() && c.problem.empty()) c.problem = "no front image";
  if (c.code_line.empty() && c.problem.empty()) c.problem = "no code line";
  if (!c.problem.empty()) c.outcome = Outcome::NotCaptured;
  completed_.push_back(std::move(c));
}

void ScannerSide::OnException(unsigned long code) {
  if (code == RAVELO_EXCP_FEEDER_EMPTY) return;  // the stand-by that follows ends the run
  fault_ = "the scanner stopped: " + ExceptionName(code) + " (" + SorterErrorText() + ")";
  finished_ = true;
  // The document in the track when it stopped is kept in the manifest as not captured.
  for (auto& [doc, c] : in_track_) {
    c.outcome = Outcome::NotCaptured;
    if (c.problem.empty()) c.problem = ExceptionName(code);
    completed_.push_back(std::move(c));
  }
  in_track_.clear();
}

std::string ScannerSide::ApiErrorText() {
  Bstr text;
  SHORT rv = 0;
  scanner_.Call(u"XGetApiErrorString", {RefText(text.out()), I2(kTextLength), RefI2(&rv)});
  return rv == 0 && !text.utf8().empty() ? text.utf8() : "unknown error";
}

std::string ScannerSide::SorterErrorText() {
  Bstr text;
  SHORT rv = 0;
  scanner_.Call(u"XGetSorterErrorString",
                {I4(id_), RefText(text.out()), I2(kTextLength), RefI2(&rv)});
  return rv == 0 && !text.utf8().empty() ? text.utf8() : "unknown error";
}

}  // namespace capture
