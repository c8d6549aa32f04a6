/*
 * Starts the system's opener as a child process and remembers its pid until it has ended. Open
 * first reaps what has finished, then spawns and records the new child; Install routes the
 * application's address requests to Open and drops its result, since a failed start is already
 * logged.
 */
#include "platform/sdl/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/loop/Application.h"
#include "platform/text/Log.h"

extern char** environ;

namespace Ostrel::Framework {

bool SystemUrlOpener::Open(const std::string& address) {
  Reap();
  // argv needs writable strings, so both are copied; the copies outlive the spawn call.
  std::string program = OPENER;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, OPENER, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error(std::string("Cannot open the address: ") + OPENER + " could not be started (" +
               std::strerror(error) + ")");
    return false;
  }
  s_Children.push_back(pid);
  return true;
}

void SystemUrlOpener::Reap() {
  std::erase_if(s_Children, [](pid_t pid) {
    int status = 0;
    // A child still running gives 0 and stays in the list.
    pid_t done = waitpid(pid, &status, WNOHANG);
    // Ended, or not ours any more (reaped elsewhere): either way nothing is left to wait for.
    return done == pid || done < 0;
  });
}

std::size_t SystemUrlOpener::Running() {
  return s_Children.size();
}

void SystemUrlOpener::Install() {
  Application::SetUrlOpener([](const std::string& address) { Open(address); });
}

}  // namespace Ostrel::Framework
