#pragma once
// Message boxes of the run without a screen: each box is written to the
// error stream, and a question is answered from a stream of answers when the
// run has one (a line starting with "y" is Yes, anything else No), or else
// with its cautious button (No, Cancel), since nobody is there to agree.

#include <istream>
#include <mutex>
#include <ostream>

#include "platform/Services.h"

namespace sulip {

class ConsoleMessageBoxes final : public platform::MessageBoxes {
 public:
  // `answers` may be null: no questions can be asked.
  ConsoleMessageBoxes(std::ostream& out, std::istream* answers) : out_(out), answers_(answers) {}

 protected:
  int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
              const Placement& placement) override;

 private:
  std::mutex mutex_;
  std::ostream& out_;
  std::istream* answers_;
};

}  // namespace sulip
