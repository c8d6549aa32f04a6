/*
 * Passes analytics calls to the SDK through a worker. Initialize looks up the Firebase service and
 * creates the worker, and both must be in place before a call gets past Ready. Each accepted call
 * is posted as a task that owns copies of its arguments, and event parameters are converted inside
 * that task, not on the caller's thread.
 */
#include "services/FirebaseAnalyticsProvider.h"

#include <type_traits>

#include "services/FirebaseService.h"

namespace Ostrel::Game {

using namespace Framework;

FirebaseAnalyticsProvider::~FirebaseAnalyticsProvider() {
  // Covers destruction without a prior DeInitialize; queued calls still run.
  if (m_Worker) m_Worker->Stop(Worker::Pending::Finish);
}

void FirebaseAnalyticsProvider::Initialize(IContext& context) {
  m_FirebaseService = context.Locator() ? context.Locator()->Get<FirebaseService>() : nullptr;
  // A stopped worker is replaced, so the provider can be initialised again after DeInitialize; a
  // running one is kept.
  if (!m_Worker || m_Worker->Stopped()) m_Worker = std::make_unique<Worker>("analytics", m_WorkerMode);
}

void FirebaseAnalyticsProvider::DeInitialize() {
  if (m_Worker) m_Worker->Stop(Worker::Pending::Finish);
}

bool FirebaseAnalyticsProvider::Ready() const {
  return m_FirebaseService && m_FirebaseService->IsInitialized() && m_Worker && !m_Worker->Stopped();
}

std::vector<AnalyticsParameter> FirebaseAnalyticsProvider::Convert(const AnalyticsParams& eventParams) {
  std::vector<AnalyticsParameter> parameters;
  for (const auto& [name, value] : eventParams) {
    // With 30 parameters, the first 25 in event order are kept and the last 5 are left out.
    if (parameters.size() == MAX_PARAMETERS) break;
    AnalyticsParameter parameter{name, std::string()};
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // An int64 3 stays a number while an int 3 becomes the text "3", and true becomes
          // "True".
          if constexpr (std::is_same_v<V, double> || std::is_same_v<V, std::int64_t>)
            parameter.Value = v;
          else if constexpr (std::is_same_v<V, bool>)
            parameter.Value = std::string(v ? "True" : "False");
          else if constexpr (std::is_same_v<V, int>)
            parameter.Value = std::to_string(v);
          else
            parameter.Value = v;
        },
        value);
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

void FirebaseAnalyticsProvider::SendEvent(const std::string& eventName,
                                          std::optional<AnalyticsParams> eventParams) {
  if (!Ready()) return;
  // Fetched before posting, so the task holds the SDK alone and touches neither the provider nor
  // the service.
  IAnalyticsSdk* sdk = &m_FirebaseService->Analytics();
  m_Worker->Post([sdk, eventName, eventParams = std::move(eventParams)] {
    // An empty list is not nullopt: it takes the second branch with zero parameters.
    if (!eventParams)
      sdk->LogEvent(eventName);
    else
      sdk->LogEvent(eventName, Convert(*eventParams));
  });
}

void FirebaseAnalyticsProvider::SetUserProperties(const std::string& propertyName,
                                                  const std::string& propertyValue) {
  if (!Ready()) return;
  IAnalyticsSdk* sdk = &m_FirebaseService->Analytics();
  m_Worker->Post([sdk, propertyName, propertyValue] { sdk->SetUserProperty(propertyName, propertyValue); });
}

}  // namespace Ostrel::Game
