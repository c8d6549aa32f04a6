/*
 * Plays the part of an advertisement network inside the process: a load is a timed wait, a show is
 * a clip object, and both report through the registered listeners. LoadRewardedAd starts
 * AnswerLoad, which sets the ready flag; ShowRewardedAd uses that flag up and hands the clip two
 * callbacks for its end. The flags belong to the provider as a whole, not to an ad unit. State is
 * changed before listeners are told, so they can call back in from an event.
 */
#include "platform/sdk/LocalRewardedVideoSdk.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/sdk/LocalRewardedClip.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

LocalRewardedVideoSdk::LocalRewardedVideoSdk(LocalRewardedVideoOptions options) : m_Options(options) {}

LocalRewardedVideoSdk::~LocalRewardedVideoSdk() {
  if (LocalRewardedClip* clip = m_Clip.Get()) SceneObject::Destroy(&clip->GetSceneObject());
}

void LocalRewardedVideoSdk::Each(const std::function<void(IRewardedAdListener&)>& event) {
  // Walks a copy, since a listener may add or remove listeners during the event. The second look
  // at the live list skips one that an earlier listener has just removed; one added meanwhile
  // waits for the next event.
  for (IRewardedAdListener* listener : std::vector(m_Listeners))
    if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end()) event(*listener);
}

void LocalRewardedVideoSdk::InitializeSdk() {
  // The callback is looked up when the task runs, so one set after this call but before then is
  // still used.
  TaskScheduler::PostToMainThread([this, alive = std::weak_ptr<int>(m_Alive)] {
    if (!alive.expired() && m_InitializedCallback) m_InitializedCallback(SdkConfiguration{true});
  });
}

void LocalRewardedVideoSdk::AddRewardedAdListener(IRewardedAdListener* listener) {
  if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
    m_Listeners.push_back(listener);
}

void LocalRewardedVideoSdk::RemoveRewardedAdListener(IRewardedAdListener* listener) {
  std::erase(m_Listeners, listener);
}

void LocalRewardedVideoSdk::LoadRewardedAd(const std::string& adUnitId) {
  // One load at a time, and a loaded video stays loaded until it is shown.
  if (m_Loading || m_Ready) return;
  m_Loading = true;
  AnswerLoad(m_Alive, adUnitId).Forget();
}

Task<> LocalRewardedVideoSdk::AnswerLoad(std::weak_ptr<int> alive, std::string adUnitId) {
  // The default 1.5 seconds becomes 1500 ms. The id is taken by value because the caller's string
  // may be gone after the wait.
  co_await Wait::RealMilliseconds(int(m_Options.LoadSeconds * 1000));
  if (alive.expired()) co_return;
  // Cleared before the listeners hear of it, or a retry made from OnRewardedAdLoadFailed would be
  // dropped by LoadRewardedAd.
  m_Loading = false;
  if (m_Options.NoFill) {
    Each([&](IRewardedAdListener& l) { l.OnRewardedAdLoadFailed(adUnitId, {NO_FILL, "No fill"}); });
    co_return;
  }
  m_Ready = true;
  Each([&](IRewardedAdListener& l) { l.OnRewardedAdLoaded(adUnitId, {adUnitId, "Local", 0}); });
}

void LocalRewardedVideoSdk::ShowRewardedAd(const std::string& adUnitId) {
  const AdInfo info{adUnitId, "Local", 0};
  if (!m_Ready || m_Options.FailOnDisplay || m_Clip) {
    m_Ready = false;
    Each([&](IRewardedAdListener& l) {
      l.OnRewardedAdDisplayFailed(adUnitId, {DISPLAY_FAILED, "Cannot show"}, info);
    });
    return;
  }
  m_Ready = false;
  auto alive = std::weak_ptr<int>(m_Alive);
  // Runs after this call has returned, so the id and info are captured as copies. The reward is
  // reported before the hiding; a clip closed early reports only the hiding.
  auto finished = [this, alive, adUnitId, info] {
    if (alive.expired()) return;
    // Cleared first: ShowRewardedAd refuses while a clip is set, and a listener may show the next
    // video from these events.
    m_Clip = nullptr;
    Each([&](IRewardedAdListener& l) { l.OnRewardedAdReceivedReward(adUnitId, {"reward", 1}, info); });
    Each([&](IRewardedAdListener& l) { l.OnRewardedAdHidden(adUnitId, info); });
  };
  auto closed = [this, alive, adUnitId, info] {
    if (alive.expired()) return;
    m_Clip = nullptr;
    Each([&](IRewardedAdListener& l) { l.OnRewardedAdHidden(adUnitId, info); });
  };
  m_Clip = LocalRewardedClip::Create(m_Options.ClipSeconds, finished, closed);
  Each([&](IRewardedAdListener& l) { l.OnRewardedAdDisplayed(adUnitId, info); });
}

}  // namespace Ostrel::Framework

namespace Ostrel::Framework {

void LocalRewardedVideoSdk::ShowMediationDebugger() {
  Log::Info(
      Format("Mediation debugger (local provider): no fill {0}, display fails {1}, ready {2}, loading {3}",
             m_Options.NoFill, m_Options.FailOnDisplay, m_Ready, m_Loading));
}

}  // namespace Ostrel::Framework
