#pragma once
// The analytics provider on the back end that FirebaseService starts. Calls made while that back
// end is not ready are dropped, not queued. The others run on a worker thread of their own, in the
// order made; the caller hands its parameters over and does not wait. A call that throws there is
// reported as an unobserved task failure and not retried. At de-initialisation the calls already
// handed over are finished.

#include <memory>
#include <vector>

#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/tasks/Worker.h"
#include "services/IAnalyticsProvider.h"

namespace Ostrel::Game {

class FirebaseService;

class FirebaseAnalyticsProvider final : public IAnalyticsProvider {
 public:
  static constexpr std::size_t MAX_PARAMETERS = 25;

  explicit FirebaseAnalyticsProvider(Framework::Worker::Mode mode = Framework::Worker::DEFAULT_MODE)
      : m_WorkerMode(mode) {}
  ~FirebaseAnalyticsProvider() override;

  void Initialize(Framework::IContext& context) override;
  void OnStart() override {}
  void DeInitialize() override;
  void SendEvent(const std::string& eventName, std::optional<AnalyticsParams> eventParams) override;
  void SetUserProperties(const std::string& propertyName, const std::string& propertyValue) override;

  // The first MAX_PARAMETERS parameters, converted for the back end.
  static std::vector<Framework::AnalyticsParameter> Convert(const AnalyticsParams& eventParams);

 private:
  bool Ready() const;

  FirebaseService* m_FirebaseService = nullptr;
  Framework::Worker::Mode m_WorkerMode;
  std::unique_ptr<Framework::Worker> m_Worker;
};

}  // namespace Ostrel::Game
