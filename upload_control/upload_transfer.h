// The two uploads of the control as plain functions: each posts one multipart form over
// HTTPS with libcurl and leaves the outcome's text in the caller's string.
#pragma once
#include <oleauto.h>

namespace remitra {

// The texts of one check, as the host passed them.
struct CheckUpload {
  BSTR acct_num;
  BSTR routing_num;
  BSTR check_num;
  BSTR micr;
  BSTR img_front;
  BSTR img_back;
  BSTR cookie;
};

// Results: E_INVALIDARG when a required argument is empty or the cookie holds a line break
// (CR or LF, which would let it add headers to the request); nothing is sent. S_FALSE when the
// transfer failed; S_OK when the service answered, whatever its HTTP status; E_OUTOFMEMORY.
// On S_OK and S_FALSE, *last_result is freed and replaced by the answer's body or the failure
// text; otherwise it is left as it was.
HRESULT SendFileUpload(BSTR host, BSTR file_path, BSTR cookie, BSTR* last_result);
HRESULT SendCheckUpload(BSTR host, const CheckUpload& check, BSTR* last_result);

// The environment variable that names a CA bundle to verify the service against, in place
// of the system's store.
inline constexpr char kCaBundleVariable[] = "REMITRA_CA_BUNDLE";

}  // namespace remitra
