/*
 * Fills the events' parameter maps and sends them through the base class; the screen view also
 * keeps the last screen and its opening time between calls.
 */
#include "services/AnalyticsEvents.h"

#include <chrono>

namespace Ostrel::Game {

using namespace Framework;

void ScreenViewAnalyticsEvent::OnScreenChanged(const std::string& screenName) {
  WallClock::TimePoint now = WallClock::Now();
  if (m_LastScreenName && !m_LastScreenName->empty() && *m_LastScreenName != screenName) {
    // Whole seconds, cut and not rounded: 15.7 s is sent as 15.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - m_LastScreenOpenTime).count();
    SendEvent(AnalyticsParams{{"Screen_name", screenName},
                              {"Last_screen_name", *m_LastScreenName},
                              {"Last_screen_time", int(seconds)}});
  }
  // Stored even when nothing was sent, so a screen replacing itself restarts its time.
  m_LastScreenName = screenName;
  m_LastScreenOpenTime = now;
}

void LevelFinishedAnalyticsEvent::Send(int levelID, bool win) {
  SendEvent(AnalyticsParams{{"Level_id", levelID}, {"Level_win", win}});
}

void AdImpressionAnayticsEvent::Send(AdType adType, const std::string& rewardType) {
  SendEvent(AnalyticsParams{{"ad_type", AdTypeName(adType)}, {"reward_type", rewardType}});
}

std::string AdImpressionAnayticsEvent::AdTypeName(AdType adType) {
  switch (adType) {
    case AdType::RewardedVideo:
      return "rewarded";
    case AdType::Intersticial:
      return "interstitial";
  }
  // A value outside the cases above is sent as its number in text.
  return std::to_string(int(adType));
}

}  // namespace Ostrel::Game
