#include "upload_side.h"

#include "remitra_interfaces.h"

namespace capture {

UploadSide::~UploadSide() {
  if (upload_ != nullptr) upload_->Release();
}

bool UploadSide::Start(IDispatch* control, const std::string& host, const std::string& cookie,
                       std::string* error) {
  HRESULT hr = control->QueryInterface(IID_IRemitraCtl, reinterpret_cast<void**>(&upload_));
  if (FAILED(hr) || upload_ == nullptr) {
    upload_ = nullptr;
    *error = "the upload control has no IRemitraCtl interface (" + HresultText(hr) + ")";
    return false;
  }
  cookie_ = cookie;
  Bstr text(host);
  hr = upload_->put_Host(text.get());
  if (FAILED(hr)) {
    *error = "cannot set Host (" + HresultText(hr) + ")";
    return false;
  }
  return true;
}

void UploadSide::Send(CheckRecord* c) {
  Bstr account(c->account), routing(c->routing), number(c->check_number), micr(c->code_line),
      front(c->front_path), rear(c->rear_path), cookie(cookie_);
  const HRESULT hr = upload_->SendCheck(account.get(), routing.get(), number.get(), micr.get(),
                                        front.get(), rear.get(), cookie.get());
  Bstr result;
  if (SUCCEEDED(upload_->get_LastResult(result.out()))) c->last_result = result.utf8();
  if (hr == S_OK) {
    c->outcome = Outcome::Sent;
    return;
  }
  c->outcome = Outcome::NotSent;
  if (hr != S_FALSE)
    c->problem = "SendCheck failed (" + HresultText(hr) + ")";
  else if (c->last_result.empty())
    c->problem = "the upload failed";
}

}  // namespace capture
