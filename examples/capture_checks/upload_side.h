// The upload side of the host: posts each captured check with the upload control's
// SendCheck to the service host, and keeps its LastResult.
#pragma once
#include <string>

#include "automation.h"
#include "check_record.h"

namespace capture {

class UploadSide {
 public:
  // Binds the control's members and sets Host; false with the reason in *error.
  bool Start(IDispatch* control, const std::string& host, const std::string& cookie,
             std::string* error);
  // Sends one check and sets its outcome and last_result: sent when SendCheck returned
  // S_OK, not sent (the images stay) for any failure.
  void Send(CheckRecord* check);

 private:
  Automation upload_;
  std::string cookie_;
};

}  // namespace capture
