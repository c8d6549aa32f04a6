#pragma once
// The analytics back end, by role: a start-up check that says whether it can be used, the
// player's identifier, events with named parameters and user properties.
//
// The check's answer may arrive on any thread. LogEvent and SetUserProperty may be called from a
// worker thread (one at a time); the back end must not touch main-thread state in them.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Ostrel::Framework {

enum class AnalyticsDependencyStatus { Available, Unavailable };

struct AnalyticsParameter {
  std::string Name;
  std::variant<double, std::int64_t, std::string> Value;
};

class IAnalyticsSdk {
 public:
  using CheckCallback = std::function<void(AnalyticsDependencyStatus)>;

  virtual ~IAnalyticsSdk() = default;
  // Checks (and repairs where it can) what the back end needs, then answers once.
  virtual void CheckAndFixDependencies(CheckCallback done) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Ostrel::Framework
