#pragma once
// Opens an address in the desktop's browser: starts the system opener (xdg-open) with the address
// as its one argument, through posix_spawnp and never a shell, so no character of the address is
// read as a command. It does not wait for the opener; finished openers are reaped at the next open
// and by Reap(), which the window's loop calls every frame. A missing opener is logged.

#include <sys/types.h>
#include <string>
#include <vector>

namespace Ostrel::Framework {

class SystemUrlOpener {
 public:
  static constexpr const char* OPENER = "xdg-open";

  // Starts the opener; false (logged) when it cannot be started.
  static bool Open(const std::string& address);
  // Collects openers that have ended, without blocking.
  static void Reap();
  // Openers started and not reaped yet.
  static std::size_t Running();
  // Makes Application::OpenURL use this opener.
  static void Install();

 private:
  static inline std::vector<pid_t> s_Children;
};

}  // namespace Ostrel::Framework
