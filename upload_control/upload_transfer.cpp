#include "upload_transfer.h"

#define CURL_DISABLE_DEPRECATION  // the form builder (curl_formadd) is the one this control uses
#include <curl/curl.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "ansi_text.h"
#include "file_name.h"
#include "response_buffer.h"

namespace remitra {
namespace {

constexpr char16_t kScheme[] = u"https://";
constexpr char16_t kSendFilePath[] = u"/admin/transaction/checkacceptor.taf";
constexpr char16_t kSendCheckPath[] = u"/admin/transaction/batchcheckacceptor.taf";
constexpr char kBinaryType[] = "application/binary";
constexpr char16_t kInitFailed[] = u"Failed to initialize transport subsystem";

// Replaces *last_result by a copy of `text`; E_OUTOFMEMORY leaves it as it was.
HRESULT StoreResult(BSTR text, BSTR* last_result) {
  if (text == nullptr) return E_OUTOFMEMORY;
  SysFreeString(*last_result);
  *last_result = text;
  return S_OK;
}

// Everything one upload makes. The destructor releases it in the order the transfer needs:
// easy handle, form, header list, response buffer, and last the converted texts (members).
class Upload {
 public:
  static constexpr size_t kMaxTexts = 10;

  ~Upload() {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    curl_formfree(first_);
    curl_slist_free_all(headers_);
    FreeResponseBuffer(&buffer_);
  }

  // Makes the easy handle; false when it cannot be made.
  bool Init() {
    easy_ = curl_easy_init();
    return easy_ != nullptr;
  }

  // Keeps a converted text alive until the upload is released; returns its 8-bit text.
  const char* Keep(AnsiText text) {
    if (count_ == kMaxTexts) throw std::length_error("more texts than an upload holds");
    texts_[count_] = std::move(text);
    return texts_[count_++].c_str();
  }
  const char* KeepWide(const OLECHAR* s) { return Keep(AnsiText::FromWide(s)); }
  const char* KeepWide(std::u16string_view s) { return Keep(AnsiText(s)); }

  // One form part each; a part that the builder refuses (a null value) is left out.
  void AddText(const char* name, const char* contents) {
    curl_formadd(&first_, &last_, CURLFORM_COPYNAME, name, CURLFORM_COPYCONTENTS, contents,
                 CURLFORM_END);
  }
  void AddFile(const char* name, const char* path) {
    curl_formadd(&first_, &last_, CURLFORM_COPYNAME, name, CURLFORM_FILE, path, CURLFORM_END);
  }
  void AddFile(const char* name, const char* path, const char* file_name, const char* type) {
    curl_formadd(&first_, &last_, CURLFORM_COPYNAME, name, CURLFORM_FILE, path, CURLFORM_FILENAME,
                 file_name, CURLFORM_CONTENTTYPE, type, CURLFORM_END);
  }

  // The transfer: sets the options, posts the form and stores the outcome.
  HRESULT Run(const char* url, const char* cookie, BSTR* last_result) {
    curl_easy_setopt(easy_, CURLOPT_URL, url);
    // TLS 1.0 or later, the cipher suites left to the system's TLS policy (see README).
    curl_easy_setopt(easy_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1));
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    const char* bundle = std::getenv(kCaBundleVariable);
    if (bundle != nullptr && *bundle != '\0') {
      curl_easy_setopt(easy_, CURLOPT_CAINFO, bundle);
      curl_easy_setopt(easy_, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    curl_easy_setopt(easy_, CURLOPT_COOKIE, cookie);
    headers_ = curl_slist_append(nullptr, "Expect:");
    if (headers_ == nullptr) return E_OUTOFMEMORY;
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_HTTPPOST, first_);
    if (!InitResponseBuffer(&buffer_)) return E_OUTOFMEMORY;
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &AppendResponseData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &buffer_);

    const CURLcode rc = curl_easy_perform(easy_);
    if (buffer_.out_of_memory) return E_OUTOFMEMORY;
    const HRESULT hr = StoreResult(
        AllocWideFromAnsi(rc == CURLE_OK ? buffer_.data : curl_easy_strerror(rc)), last_result);
    if (FAILED(hr)) return hr;
    return rc == CURLE_OK ? S_OK : S_FALSE;
  }

 private:
  AnsiText texts_[kMaxTexts];
  size_t count_ = 0;
  ResponseBuffer buffer_;
  curl_slist* headers_ = nullptr;
  curl_httppost* first_ = nullptr;
  curl_httppost* last_ = nullptr;
  CURL* easy_ = nullptr;
};

// A cookie goes out as the whole value of the Cookie header: a line break in it would end
// that header and let the caller write headers of its own into the request.
bool IsUnsafeCookie(BSTR cookie) {
  return TextOf(cookie).find_first_of(u"\r\n") != std::u16string_view::npos;
}

std::u16string BuildUrl(BSTR host, const char16_t* path) {
  std::u16string url(kScheme);
  url += TextOf(host);
  url += path;
  return url;
}

// Starts an upload to `path` on `host`: the URL, then the easy handle. S_FALSE, with the
// failure text stored, when the handle cannot be made.
HRESULT Start(Upload& upload, BSTR host, const char16_t* path, const char** url,
              BSTR* last_result) {
  *url = upload.KeepWide(BuildUrl(host, path));
  if (upload.Init()) return S_OK;
  const HRESULT hr = StoreResult(SysAllocString(kInitFailed), last_result);
  return FAILED(hr) ? hr : S_FALSE;
}

}  // namespace

HRESULT SendFileUpload(BSTR host, BSTR file_path, BSTR cookie, BSTR* last_result) {
  if (IsEmptyArgument(file_path) || IsUnsafeCookie(cookie)) return E_INVALIDARG;
  try {
    Upload upload;
    const char* url = nullptr;
    const HRESULT started = Start(upload, host, kSendFilePath, &url, last_result);
    if (started != S_OK) return started;
    const std::u16string_view path = TextOf(file_path);
    upload.AddText("check_filename", upload.KeepWide(FileNameFromPath(path)));
    upload.AddFile("check_file", upload.KeepWide(path));
    return upload.Run(url, upload.KeepWide(cookie), last_result);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_UNEXPECTED;
  }
}

HRESULT SendCheckUpload(BSTR host, const CheckUpload& check, BSTR* last_result) {
  if (IsEmptyArgument(check.micr) || IsEmptyArgument(check.img_front) ||
      IsEmptyArgument(check.cookie) || IsUnsafeCookie(check.cookie)) {
    return E_INVALIDARG;
  }
  try {
    Upload upload;
    const char* url = nullptr;
    const HRESULT started = Start(upload, host, kSendCheckPath, &url, last_result);
    if (started != S_OK) return started;
    const std::u16string_view front = TextOf(check.img_front);
    const char* front_name = upload.KeepWide(FileNameFromPath(front));
    upload.AddText("acctnum", upload.KeepWide(check.acct_num));
    upload.AddText("routnum", upload.KeepWide(check.routing_num));
    upload.AddText("checknum", upload.KeepWide(check.check_num));
    upload.AddText("micr", upload.KeepWide(check.micr));
    upload.AddText("check_front_filename", front_name);
    upload.AddFile("check_front_file", upload.KeepWide(front), front_name, kBinaryType);
    const std::u16string_view back = TextOf(check.img_back);
    if (!back.empty() && back != u"null") {
      const char* back_name = upload.KeepWide(FileNameFromPath(back));
      upload.AddText("check_back_filename", back_name);
      upload.AddFile("check_back_file", upload.KeepWide(back), back_name, kBinaryType);
    }
    return upload.Run(url, upload.KeepWide(check.cookie), last_result);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_UNEXPECTED;
  }
}

}  // namespace remitra
