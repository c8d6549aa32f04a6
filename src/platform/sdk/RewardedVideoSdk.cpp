/*
 * Routes callers to the installed provider through one atomic pointer, or to a shared provider
 * that has no advertisements. That one keeps its own callback and listeners, and turns loads and
 * shows into failure events. Listeners belong to the provider they were added to, so installing
 * another does not carry them over.
 */
#include "platform/sdk/RewardedVideoSdk.h"

#include <algorithm>
#include <atomic>

#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {

NoFillRewardedVideoSdk& Fallback() {
  static NoFillRewardedVideoSdk fallback;
  return fallback;
}

std::atomic<IRewardedVideoSdk*> s_Installed{nullptr};

}  // namespace

IRewardedVideoSdk& RewardedVideoSdk::Current() {
  // Read once, so the test and the dereference see the same pointer even if Install runs in
  // between.
  IRewardedVideoSdk* installed = s_Installed.load();
  return installed ? *installed : Fallback();
}

IRewardedVideoSdk* RewardedVideoSdk::Install(IRewardedVideoSdk* sdk) {
  // Swaps in one step, so the value returned is exactly the one this call replaced.
  return s_Installed.exchange(sdk);
}

void NoFillRewardedVideoSdk::SetSdkInitializedCallback(InitializedCallback callback) {
  m_Initialized = std::move(callback);
}

void NoFillRewardedVideoSdk::InitializeSdk() {
  // Read when it runs, so a callback taken back before the next frame is not called.
  TaskScheduler::PostToMainThread([this] {
    if (m_Initialized) m_Initialized(SdkConfiguration{true});
  });
}

void NoFillRewardedVideoSdk::AddRewardedAdListener(IRewardedAdListener* listener) {
  // A listener added twice is kept once, so it hears an event once.
  if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
    m_Listeners.push_back(listener);
}

void NoFillRewardedVideoSdk::RemoveRewardedAdListener(IRewardedAdListener* listener) {
  std::erase(m_Listeners, listener);
}

void NoFillRewardedVideoSdk::LoadRewardedAd(const std::string& adUnitId) {
  // The failure arrives before this call returns; a listener that loads again straight from the
  // event re-enters here, so retries need a delay.
  const AdErrorInfo error{NO_FILL, "No advertisement provider is installed"};
  for (IRewardedAdListener* listener : std::vector(m_Listeners))
    listener->OnRewardedAdLoadFailed(adUnitId, error);
}

void NoFillRewardedVideoSdk::ShowMediationDebugger() {
  Log::Info("Mediation debugger: no advertising provider is installed");
}

void NoFillRewardedVideoSdk::ShowRewardedAd(const std::string& adUnitId) {
  // No load succeeds here, so every show ends in this failure, also within the call.
  const AdErrorInfo error{NO_FILL, "No advertisement is loaded"};
  for (IRewardedAdListener* listener : std::vector(m_Listeners))
    listener->OnRewardedAdDisplayFailed(adUnitId, error, AdInfo{adUnitId, {}, 0});
}

}  // namespace Ostrel::Framework
