/*
 * Keeps a rewarded video loaded and reports how showing it ended. Loading starts in the
 * constructor and again after a video is hidden or fails to display; a failed load queues a due
 * time instead, which Tick turns into a new load. Show stores the callbacks that the SDK's events
 * run later, on the thread the event came on. The queue sits behind m_ReloadLock because events
 * and Tick may run on different threads.
 */
#include "services/ApplovinAdRewardedVideo.h"

#include <algorithm>
#include <cmath>

#include "core/ChannelId.h"
#include "core/Messages.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Game {

using namespace Framework;

ApplovinAdRewardedVideo::ApplovinAdRewardedVideo(IRewardedVideoSdk& sdk, std::string adUnitId,
                                                 const std::atomic<double>& frameClock)
    : m_RewaredAdUnitId(std::move(adUnitId)), m_Sdk(sdk), m_FrameClock(frameClock) {
  // Listening starts before the first load, so an early answer is not missed.
  m_Sdk.AddRewardedAdListener(this);
  LoadRewardedAd();
}

ApplovinAdRewardedVideo::~ApplovinAdRewardedVideo() {
  m_Sdk.RemoveRewardedAdListener(this);
}

double ApplovinAdRewardedVideo::RetryDelay(int failures) {
  // Two to the power of the clamped count: 1 failure gives 2, 2 give 4, and so on until the cap; a
  // count below 0 gives 1.
  return std::ldexp(1.0, std::clamp(failures, 0, MAX_RETRY_EXPONENT));
}

std::size_t ApplovinAdRewardedVideo::PendingReloads() const {
  std::lock_guard lock(m_ReloadLock);
  return m_ReloadDueTimes.size();
}

void ApplovinAdRewardedVideo::LoadRewardedAd() {
  m_Sdk.LoadRewardedAd(m_RewaredAdUnitId);
}

void ApplovinAdRewardedVideo::Show(const std::string& placement, Action rewardedAction, Action failAction) {
  m_RewardedAction.Set(std::move(rewardedAction));
  m_FailAction.Set(std::move(failAction));
  // A video that is not ready fails inside this call, and no impression is published.
  if (!m_Sdk.IsRewardedAdReady(m_RewaredAdUnitId)) {
    if (Action fail = m_FailAction.Take()) fail();
    return;
  }
  m_Sdk.ShowRewardedAd(m_RewaredAdUnitId);
  Messages::Publish(ChannelId::AD_IMPRESSION, AdType::RewardedVideo, placement);
}

void ApplovinAdRewardedVideo::Tick(double realTime) {
  int due = 0;
  {
    // Counting and erasing share one lock, so a time queued by an event in between cannot be
    // erased uncounted.
    std::lock_guard lock(m_ReloadLock);
    auto reached = [&](double at) { return realTime + TaskScheduler::TIME_TOLERANCE >= at; };
    due = int(std::count_if(m_ReloadDueTimes.begin(), m_ReloadDueTimes.end(), reached));
    std::erase_if(m_ReloadDueTimes, reached);
  }
  // Outside the lock: an SDK may answer a load at once, on this thread.
  for (int i = 0; i < due; ++i) LoadRewardedAd();
}

void ApplovinAdRewardedVideo::OnRewardedAdLoaded(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {
  // The next failure starts again from the shortest wait.
  m_RewardedRetryAttempt.store(0);
}

void ApplovinAdRewardedVideo::OnRewardedAdLoadFailed(const std::string& /*adUnitId*/,
                                                     const AdErrorInfo& /*error*/) {
  // fetch_add returns the count before this failure, hence the + 1.
  const int failures = m_RewardedRetryAttempt.fetch_add(1) + 1;
  // The timer is never cancelled: a later success does not stop a reload already waiting.
  std::lock_guard lock(m_ReloadLock);
  m_ReloadDueTimes.push_back(m_FrameClock.load() + RetryDelay(failures));
}

void ApplovinAdRewardedVideo::OnRewardedAdHidden(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {
  LoadRewardedAd();
}

void ApplovinAdRewardedVideo::OnRewardedAdDisplayFailed(const std::string& /*adUnitId*/,
                                                        const AdErrorInfo& /*error*/,
                                                        const AdInfo& /*info*/) {
  // The next video is requested before the caller hears of the failure, so its callback cannot
  // hold up the load.
  LoadRewardedAd();
  if (Action fail = m_FailAction.Take()) fail();
}

void ApplovinAdRewardedVideo::OnRewardedAdReceivedReward(const std::string& /*adUnitId*/,
                                                         const AdReward& /*reward*/, const AdInfo& /*info*/) {
  if (Action reward = m_RewardedAction.Take()) reward();
}

}  // namespace Ostrel::Game
