#pragma once
// The toolkit's thread error: a worker that cannot be started, or a
// hand-over to the GUI thread that was refused or dropped because the
// application is shutting its workers down.

#include <stdexcept>

namespace sulip::toolkit {

class ThreadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sulip::toolkit
