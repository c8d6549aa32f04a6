#pragma once
// The desktop's and the tools' analytics back end: nothing leaves the machine. Each event and each
// user property becomes one JSON object on its own line of "analytics.jsonl" in the data folder:
//
//   {"time":"2025-03-01T10:00:00Z","event":"Level_finished","params":{"Level_id":"3","Level_win":"True"}}
//   {"time":"2025-03-01T10:00:00Z","property":"Session_counter","value":"4"}
//
// Parameters keep their order and kind (floating-point and integer values stay numbers). When the
// file would grow past MAX_BYTES it becomes "analytics.1.jsonl" (replacing an older one) and a new
// file begins. The dependency check finds the data folder on the calling thread (the main thread at
// start-up) and answers at once: unavailable when the folder cannot be made.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/sdk/IAnalyticsSdk.h"

namespace Ostrel::Framework {

class LocalAnalyticsLog final : public IAnalyticsSdk {
 public:
  static constexpr const char* FILE_KEY = "analytics.jsonl";
  static constexpr const char* ROTATED_KEY = "analytics.1.jsonl";
  static constexpr std::size_t MAX_BYTES = 1 << 20;

  explicit LocalAnalyticsLog(std::size_t maxBytes = MAX_BYTES) : m_MaxBytes(maxBytes) {}

  void CheckAndFixDependencies(CheckCallback done) override;
  void SetUserId(const std::string& /*userId*/) override {}  // the file names no player
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  void Append(const std::string& line);

  const std::size_t m_MaxBytes;
  std::mutex m_Lock;
  std::filesystem::path m_File;  // set by the check; empty: nothing is written
  std::filesystem::path m_Rotated;
};

}  // namespace Ostrel::Framework
