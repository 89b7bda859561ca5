#include "upload_side.h"

namespace capture {

bool UploadSide::Start(IDispatch* control, const std::string& host, const std::string& cookie,
                       std::string* error) {
  if (!upload_.Bind(control, {u"SendCheck", u"Host", u"LastResult"})) {
    *error = upload_.error();
    return false;
  }
  cookie_ = cookie;
  Bstr text(host);
  const HRESULT hr = upload_.Put(u"Host", Text(text.get()));
  if (FAILED(hr)) {
    *error = "cannot set Host (" + HresultText(hr) + ")";
    return false;
  }
  return true;
}

void UploadSide::Send(CheckRecord* c) {
  Bstr account(c->account), routing(c->routing), number(c->check_number), micr(c->code_line),
      front(c->front_path), rear(c->rear_path), cookie(cookie_);
  const HRESULT hr = upload_.Call(
      u"SendCheck", {Text(account.get()), Text(routing.get()), Text(number.get()), Text(micr.get()),
                     Text(front.get()), Text(rear.get()), Text(cookie.get())});
  c->last_result = upload_.GetText(u"LastResult");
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
