/*
 * Holds one Win32 implementation of each platform service in a single object; its constructor
 * installs them all and its destructor puts back what they replaced.
 */
#pragma once
// Every platform service over the Win32 API, installed as services() for
// the desktop's lifetime.
//
//   win32::Win32Desktop desktop;   // platform::services() now reaches Windows

#include "platform/Services.h"
#include "platform/win32/Win32Basics.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32HttpClient.h"
#include "platform/win32/Win32Keyboard.h"
#include "platform/win32/Win32Mutexes.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32UIAutomation.h"
#include "platform/win32/Win32Windows.h"

namespace sulip::platform::win32 {

class Win32Desktop {
 public:
  // The members are built before the constructor body installs them.
  Win32Desktop();
  // Puts back the services that were installed before.
  ~Win32Desktop();
  // Copying is deleted, since each copy's destructor would reinstall previous_.
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  // Each accessor returns the member itself, valid only while the desktop lives.
  Win32Environment& environment() { return environment_; }
  Win32MessageBoxes& messageBoxes() { return messageBoxes_; }
  Win32Clock& clock() { return clock_; }
  Win32FileSystem& fileSystem() { return fileSystem_; }
  Win32Registry& registry() { return registry_; }
  Win32Mutexes& mutexes() { return mutexes_; }
  Win32Shell& shell() { return shell_; }
  Win32Keyboard& keyboard() { return keyboard_; }
  Win32Windows& windows() { return windows_; }
  Win32UIAutomation& uiAutomation() { return uiAutomation_; }
  Win32HttpClient& http() { return http_; }

 private:
  // Members are destroyed in reverse order, after the destructor body has reinstalled previous_.
  Win32Environment environment_;
  Win32MessageBoxes messageBoxes_;
  Win32Clock clock_;
  Win32FileSystem fileSystem_;
  Win32Registry registry_;
  Win32Mutexes mutexes_;
  Win32Shell shell_;
  Win32Keyboard keyboard_;
  Win32Windows windows_;
  Win32UIAutomation uiAutomation_;
  Win32HttpClient http_;
  // Restored by the destructor, so nested desktops must end in reverse order of their making.
  Services previous_;
};

}  // namespace sulip::platform::win32
