#pragma once
// The one log. Fixed English texts of the game go through it unchanged; a sink receives every line
// (the default writes to stderr; tests install a RecordingLogSink).

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Framework {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  // context is the name of the scene object the line is about, or empty.
  virtual void Write(LogLevel level, std::string_view text, std::string_view context) = 0;
};

class Log {
 public:
  static void Info(std::string_view text, std::string_view context = {});
  static void Warning(std::string_view text, std::string_view context = {});
  static void Error(std::string_view text, std::string_view context = {});
  static void Write(LogLevel level, std::string_view text, std::string_view context = {});

  // Replaces the sink; nullptr restores the default. Returns the previous sink.
  static LogSink* SetSink(LogSink* sink);
  // Lines below this level are dropped by the default sink (tools keep their output clean).
  static void SetStderrLevel(LogLevel level);
};

struct LogLine {
  LogLevel level;
  std::string text;
  std::string context;
};

// Records every line while it lives, then restores the previous sink.
class RecordingLogSink final : public LogSink {
 public:
  RecordingLogSink();
  ~RecordingLogSink() override;
  void Write(LogLevel level, std::string_view text, std::string_view context) override;
  const std::vector<LogLine>& Lines() const { return m_Lines; }
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { m_Lines.clear(); }

 private:
  std::vector<LogLine> m_Lines;
  LogSink* m_Previous;
};

}  // namespace Ostrel::Framework
