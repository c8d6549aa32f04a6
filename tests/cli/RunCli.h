#pragma once
// Runs korvane-cli with arguments and collects its standard output and exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CliResult {
  int status = -1;
  std::string out;
};

// Runs a shell command line and keeps its standard output and exit status.
inline CliResult RunCommandLine(const std::string& command) {
  CliResult result;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// `arguments` is passed to the shell as written; tests use plain words and quoted paths only.
inline CliResult RunCli(const std::string& arguments) {
  return RunCommandLine(std::string("'") + KORVANE_CLI + "' " + arguments);
}
