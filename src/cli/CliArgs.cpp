/*
 * Reads command options by scanning the raw words, with m_Used marking each word a reader has
 * claimed. A command reads its options first, then takes the positional words, and RejectUnknown
 * reports whatever is still unmarked. RunCliCommand wraps the whole call and turns a UsageError
 * into a message and status 2.
 */
#include "cli/CliArgs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Ostrel::Game {

bool CliArgs::Help() const {
  for (auto& a : m_Args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Marks repeats too, so a switch given twice is not rejected later.
bool CliArgs::Flag(const std::string& name) {
  bool found = false;
  for (std::size_t i = 0; i < m_Args.size(); ++i)
    if (m_Args[i] == name) m_Used[i] = found = true;
  return found;
}

// The last occurrence wins: --seed 1 --seed 2 gives 2. The next word is taken whatever it looks
// like, so --min -5 works.
std::optional<std::string> CliArgs::Value(const std::string& name) {
  std::optional<std::string> value;
  for (std::size_t i = 0; i < m_Args.size(); ++i) {
    if (m_Args[i] != name) continue;
    if (i + 1 >= m_Args.size()) throw UsageError("missing value after " + name);
    m_Used[i] = m_Used[i + 1] = true;
    value = m_Args[i + 1];
  }
  return value;
}

long long CliArgs::ParseInteger(const std::string& text, const std::string& what, long long min,
                                long long max) {
  long long v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Range comes before form, so a number too big even for long long gets the range message, as
  // does 700x with a maximum of 600.
  if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && (v < min || v > max)))
    throw UsageError(what + " must be between " + std::to_string(min) + " and " + std::to_string(max) +
                     ", got '" + text + "'");
  // from_chars stops at the first foreign character, so 12x is caught by the end pointer.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty())
    throw UsageError(what + " must be a whole number, got '" + text + "'");
  return v;
}

double CliArgs::ParseNumber(const std::string& text, const std::string& what) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also accepts inf and nan and turns 1e999 into infinity, hence the finite check.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
    throw UsageError(what + " must be a number, got '" + text + "'");
  return v;
}

std::optional<long long> CliArgs::Integer(const std::string& name, long long min, long long max) {
  auto text = Value(name);
  if (!text) return std::nullopt;
  return ParseInteger(*text, name, min, max);
}

std::optional<double> CliArgs::Number(const std::string& name) {
  auto text = Value(name);
  if (!text) return std::nullopt;
  return ParseNumber(*text, name);
}

std::vector<std::string> CliArgs::Positional() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < m_Args.size(); ++i) {
    if (m_Used[i]) continue;
    // Left unmarked for RejectUnknown to name. A word like -5 has one dash and stays positional.
    if (m_Args[i].size() > 2 && m_Args[i].rfind("--", 0) == 0) continue;  // unknown options
    m_Used[i] = true;
    out.push_back(m_Args[i]);
  }
  return out;
}

void CliArgs::RejectUnknown() {
  for (std::size_t i = 0; i < m_Args.size(); ++i)
    if (!m_Used[i]) throw UsageError("unexpected argument '" + m_Args[i] + "'");
}

int RunCliCommand(const CliCommand& command, CliArgs& args) {
  if (args.Help()) {
    std::printf("usage: %s\n%s\n", command.usage, command.summary);
    return 0;
  }
  try {
    return command.run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "korvane-cli %s: %s\nusage: %s\n", command.name, e.what(), command.usage);
    return 2;
  }
}

}  // namespace Ostrel::Game
