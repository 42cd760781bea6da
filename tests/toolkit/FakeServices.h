/*
 * Replaces the platform's services, for as long as a FakeServices object lives, with an
 * environment where every variable reads empty and message boxes that only record what they were
 * asked to show. The constructor installs both and keeps the services it displaced. The destructor
 * puts those back, so nested instances unwind properly only when destroyed in reverse order of
 * creation.
 */
#pragma once
// Just enough of the platform for the toolkit: message boxes that log what
// they show, installed for the lifetime of the object.

#include <mutex>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace sulip::toolkit::testing {

struct ShownBox {
  std::u16string text;
  std::u16string caption;
  unsigned flags = 0;
};

class LoggingMessageBoxes final : public platform::MessageBoxes {
 public:
  // Every box is answered OK; the lock lets boxes be logged from several threads while log() takes
  // its copy.
  int show(std::u16string_view text, std::u16string_view caption, unsigned flags) override {
    std::lock_guard lock(mutex_);
    log_.push_back({std::u16string(text), std::u16string(caption), flags});
    return platform::mb::kAnswerOk;
  }
  std::vector<ShownBox> log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<ShownBox> log_;
};

class EmptyEnvironment final : public platform::Environment {
 public:
  std::u16string get(std::u16string_view) const override { return {}; }
};

class FakeServices {
 public:
  FakeServices() {
    platform::Services services;
    services.environment = &environment_;
    services.messageBoxes = &boxes_;
    previous_ = platform::install(services);
  }
  ~FakeServices() { platform::install(previous_); }
  // The installed services point at this object's own members, so it can't be copied.
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  std::vector<ShownBox> boxes() const { return boxes_.log(); }

 private:
  EmptyEnvironment environment_;
  LoggingMessageBoxes boxes_;
  platform::Services previous_;
};

}  // namespace sulip::toolkit::testing
