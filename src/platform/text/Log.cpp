/*
 * Sends every log call through Log::Write to one current sink, which is the stderr sink until
 * SetSink installs another. g_Sink is never null, so Write calls it without a check. A
 * RecordingLogSink installs itself when constructed and puts the previous sink back when
 * destroyed.
 */
#include "platform/text/Log.h"

#include <cstdio>

namespace Ostrel::Framework {

namespace {
LogLevel g_StderrLevel = LogLevel::Info;

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text, std::string_view context) override {
    // LogLevel rises from Info to Error, so with the level at Warning only Info lines are dropped.
    if (level < g_StderrLevel) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a zero byte, so the formats print by explicit length.
    if (context.empty())
      std::fprintf(stderr, "[%s] %.*s\n", tag, int(text.size()), text.data());
    else
      std::fprintf(stderr, "[%s] %.*s (%.*s)\n", tag, int(text.size()), text.data(), int(context.size()),
                   context.data());
  }
};

StderrSink g_StderrSink;
LogSink* g_Sink = &g_StderrSink;
}  // namespace

void Log::Info(std::string_view text, std::string_view context) {
  Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, std::string_view context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, std::string_view context) {
  Write(LogLevel::Error, text, context);
}
void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
  g_Sink->Write(level, text, context);
}

LogSink* Log::SetSink(LogSink* sink) {
  LogSink* previous = g_Sink;
  g_Sink = sink ? sink : &g_StderrSink;
  // The default sink is reported as nullptr, which restores it when handed back to SetSink.
  return previous == &g_StderrSink ? nullptr : previous;
}

void Log::SetStderrLevel(LogLevel level) {
  g_StderrLevel = level;
}

RecordingLogSink::RecordingLogSink() : m_Previous(Log::SetSink(this)) {}
RecordingLogSink::~RecordingLogSink() {
  Log::SetSink(m_Previous);
}

void RecordingLogSink::Write(LogLevel level, std::string_view text, std::string_view context) {
  // Copies both texts, since the views may not outlive the call.
  m_Lines.push_back({level, std::string(text), std::string(context)});
}

bool RecordingLogSink::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : m_Lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int RecordingLogSink::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : m_Lines) n += line.level == level;
  return n;
}

}  // namespace Ostrel::Framework
