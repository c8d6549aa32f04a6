#pragma once
// Starts the analytics and crash-reporting back end at launch and says when analytics may send.
// The back end's dependency check may answer on another thread; the answer only tells the SDKs the
// player's identifier (read on the main thread beforehand) and sets the ready flag, which the main
// thread reads later. A failed check leaves the back end off for the run, without retry. The local
// back ends answer inside Initialize, so the flag is set before the main scene starts.

#include <atomic>
#include <memory>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/Object.h"
#include "platform/sdk/IAccountSdks.h"
#include "platform/sdk/IAnalyticsSdk.h"

namespace Ostrel::Game {

class IIdService;

class FirebaseService final : public Framework::Object,
                              public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(FirebaseService, Framework::Object, Framework::IInitializable<Framework::IContext>)

 public:
  // On the installed back ends (OutsideSdks at construction).
  FirebaseService();
  FirebaseService(Framework::IAnalyticsSdk& analytics, Framework::ICrashReportingSdk& crashReporting);
  ~FirebaseService() override;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;

  // The back end is ready: analytics calls are sent, not dropped. Any thread.
  bool IsInitialized() const { return m_State->Initialized.load(std::memory_order_acquire); }
  Framework::IAnalyticsSdk& Analytics() const { return m_Analytics; }

 private:
  // Outlives the service for an answer that comes after it is gone.
  struct State {
    std::atomic<bool> Initialized{false};
    std::atomic<bool> Alive{true};
  };

  Framework::IAnalyticsSdk& m_Analytics;
  Framework::ICrashReportingSdk& m_CrashReporting;
  IIdService* m_IdService = nullptr;
  std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace Ostrel::Game
