#pragma once
// An analytics back end for tests: records what reaches it (from whichever thread) and answers the
// dependency check as told, at once or when the test says so.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/IAnalyticsSdk.h"

namespace Ostrel::Framework {

class RecordingAnalyticsSdk final : public IAnalyticsSdk {
 public:
  struct Entry {
    std::string Name;  // event or property name; "" for the player's identifier
    bool IsProperty = false;
    bool HasParameters = false;
    std::vector<AnalyticsParameter> Parameters;
    std::string Value;  // a property's value, or the identifier
  };

  // The check's answer; with `deferred` the answer waits for AnswerCheck.
  explicit RecordingAnalyticsSdk(AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available,
                                 bool deferred = false)
      : m_Status(status), m_Deferred(deferred) {}

  void CheckAndFixDependencies(CheckCallback done) override;
  void AnswerCheck();
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  std::vector<Entry> Entries() const;
  std::vector<Entry> Events() const;
  std::vector<Entry> Properties() const;
  std::optional<std::string> UserId() const;

 private:
  void Add(Entry entry);

  AnalyticsDependencyStatus m_Status;
  bool m_Deferred;
  CheckCallback m_Pending;
  mutable std::mutex m_Lock;
  std::vector<Entry> m_Entries;
  std::optional<std::string> m_UserId;
};

// A parameter's value as text (numbers in their shortest form), for comparisons in tests.
std::string ParameterText(const AnalyticsParameter& parameter);

}  // namespace Ostrel::Framework
