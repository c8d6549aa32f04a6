#pragma once
// The analytics back end as the analytics service and its events see it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/IContext.h"

namespace Ostrel::Game {

// A parameter's value as an event builds it; the provider converts it for the back end (doubles
// and 64-bit integers stay numbers, everything else becomes its text).
using AnalyticsValue = std::variant<std::string, double, std::int64_t, int, bool>;
// Parameters in the order the event gives them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  virtual void Initialize(Framework::IContext& context) = 0;
  virtual void OnStart() = 0;
  virtual void DeInitialize() = 0;
  // Without parameters (nullopt) the bare event is logged. The caller does not wait.
  virtual void SendEvent(const std::string& eventName, std::optional<AnalyticsParams> eventParams) = 0;
  virtual void SetUserProperties(const std::string& propertyName, const std::string& propertyValue) = 0;
};

}  // namespace Ostrel::Game
