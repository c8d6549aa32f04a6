#pragma once
// Argument reading for korvane-cli commands. Problems throw UsageError; the command runner prints
// "korvane-cli COMMAND: problem" and the command's usage line, and exits with status 2.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Game {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CliArgs {
 public:
  explicit CliArgs(std::vector<std::string> args) : m_Args(std::move(args)), m_Used(m_Args.size(), false) {}

  bool Help() const;
  // "--name" present (a switch without value).
  bool Flag(const std::string& name);
  // "--name VALUE"; nullopt when absent; UsageError when the value is missing.
  std::optional<std::string> Value(const std::string& name);
  std::optional<long long> Integer(const std::string& name, long long min, long long max);
  std::optional<double> Number(const std::string& name);
  // Arguments that are not options, in order (call after reading every option).
  std::vector<std::string> Positional();
  // UsageError for any option that no reader asked for.
  void RejectUnknown();

  static long long ParseInteger(const std::string& text, const std::string& what, long long min,
                                long long max);
  static double ParseNumber(const std::string& text, const std::string& what);

 private:
  std::vector<std::string> m_Args;
  std::vector<bool> m_Used;
};

struct CliCommand {
  const char* name;
  const char* usage;    // "korvane-cli hash TEXT"
  const char* summary;  // one line for --help
  int (*run)(CliArgs& args);
};

// Runs one command: prints its usage on --help, turns UsageError into status 2.
int RunCliCommand(const CliCommand& command, CliArgs& args);

}  // namespace Ostrel::Game
