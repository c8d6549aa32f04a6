/*
 * Runs the dependency check and opens the gate for analytics once it succeeds. The answer works on
 * captured SDK pointers and a shared state block, never on the service itself, so it may come
 * late. DeInitialize closes the gate again.
 */
#include "services/FirebaseService.h"

#include <string>

#include "platform/sdk/OutsideSdks.h"
#include "profile/IIdService.h"

namespace Ostrel::Game {

using namespace Framework;

FirebaseService::FirebaseService()
    : FirebaseService(OutsideSdks::Analytics(), OutsideSdks::CrashReporting()) {}

FirebaseService::FirebaseService(IAnalyticsSdk& analytics, ICrashReportingSdk& crashReporting)
    : m_Analytics(analytics), m_CrashReporting(crashReporting) {}

FirebaseService::~FirebaseService() {
  m_State->Alive.store(false);
}

void FirebaseService::Initialize(IContext& context) {
  m_State->Initialized.store(false);
  m_IdService = context.Locator() ? context.Locator()->Get<IIdService>() : nullptr;
  std::string userId = m_IdService ? m_IdService->OstrelId() : std::string();
  // Weak, so a pending answer does not keep the state alive.
  std::weak_ptr<State> state = m_State;
  IAnalyticsSdk* analytics = &m_Analytics;
  ICrashReportingSdk* crashReporting = &m_CrashReporting;
  m_Analytics.CheckAndFixDependencies(
      [state, analytics, crashReporting, userId](AnalyticsDependencyStatus status) {
        std::shared_ptr<State> alive = state.lock();
        // The lock alone is not enough: the destructor clears Alive before it releases the state.
        if (!alive || !alive->Alive.load() || status != AnalyticsDependencyStatus::Available) return;
        analytics->SetUserId(userId);
        crashReporting->SetUserId(userId);
        // Stored last with release, so a thread that reads true also sees the user ids set.
        alive->Initialized.store(true, std::memory_order_release);
      });
}

void FirebaseService::DeInitialize() {
  m_State->Initialized.store(false, std::memory_order_release);
}

}  // namespace Ostrel::Game
