#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/Services.h"

namespace sulip::platform {

// Environment variables the test sets; starts empty. Names are compared
// case-insensitively, as Windows compares them.
class SimulatedEnvironment final : public Environment {
 public:
  std::u16string get(std::u16string_view name) const override;

  void set(std::u16string_view name, std::u16string_view value);
  void unset(std::u16string_view name);

 private:
  mutable std::mutex mutex_;
  std::map<std::u16string, std::u16string> variables_;  // keyed by upper-cased name
};

}  // namespace sulip::platform
