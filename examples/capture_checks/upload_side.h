// The upload side of the host: posts each captured check with the upload control's
// SendCheck to the service host, and keeps its LastResult. It calls the control through
// its dual interface IRemitraCtl, whose SendCheck result tells a failed transfer (S_FALSE)
// from a sent check (S_OK).
#pragma once
#include <string>

#include "automation.h"
#include "check_record.h"

// The upload control's dual interface (remitra_interfaces.h).
struct IRemitraCtl;

namespace capture {

class UploadSide {
 public:
  UploadSide() = default;
  UploadSide(const UploadSide&) = delete;
  UploadSide& operator=(const UploadSide&) = delete;
  ~UploadSide();

  // Takes the control's dual interface and sets Host; false with the reason in *error.
  bool Start(IDispatch* control, const std::string& host, const std::string& cookie,
             std::string* error);
  // Sends one check and sets its outcome and last_result: sent when SendCheck returned
  // S_OK, not sent (the images stay) for any other result.
  void Send(CheckRecord* check);

 private:
  IRemitraCtl* upload_ = nullptr;
  std::string cookie_;
};

}  // namespace capture
