#pragma once
// The analytics service's events: each knows its name and builds a fresh parameter map for every
// send, which it hands to the provider.

#include <optional>
#include <string>

#include "core/AdType.h"
#include "core/IContext.h"
#include "platform/loop/WallClock.h"
#include "services/IAnalyticsProvider.h"

namespace Ostrel::Game {

class IAnalyticsEvent {
 public:
  virtual ~IAnalyticsEvent() = default;
  virtual void Initialize(Framework::IContext& /*context*/) {}
  virtual void OnStart() {}
  virtual void DeInitialize() {}
};

// Events that want to hear of top-screen changes.
class IScreenChangedAnalyticMessage {
 public:
  virtual ~IScreenChangedAnalyticMessage() = default;
  virtual void OnScreenChanged(const std::string& screenName) = 0;
};

// Events that want to hear of button presses (none of the game's events does).
class IButtonAnalyticMessage {
 public:
  virtual ~IButtonAnalyticMessage() = default;
  virtual void OnButtonClicked(const std::string& buttonName) = 0;
};

class AnalyticsEventBase : public IAnalyticsEvent {
 public:
  explicit AnalyticsEventBase(IAnalyticsProvider& provider) : m_AnalyticsProvider(provider) {}
  virtual std::string Name() const = 0;

 protected:
  void SendEvent(std::optional<AnalyticsParams> eventParams) {
    m_AnalyticsProvider.SendEvent(Name(), std::move(eventParams));
  }

  IAnalyticsProvider& m_AnalyticsProvider;
};

// "Game_screen_view": the screen now on top, the one before it and how long that one was on top.
// The first screen is only remembered, and a screen replacing itself is not reported.
class ScreenViewAnalyticsEvent final : public AnalyticsEventBase, public IScreenChangedAnalyticMessage {
 public:
  using AnalyticsEventBase::AnalyticsEventBase;
  std::string Name() const override { return "Game_screen_view"; }
  void OnScreenChanged(const std::string& screenName) override;

 private:
  Framework::WallClock::TimePoint m_LastScreenOpenTime{};
  std::optional<std::string> m_LastScreenName;
};

// "Level_finished": the level index as published and whether the player won.
class LevelFinishedAnalyticsEvent final : public AnalyticsEventBase {
 public:
  using AnalyticsEventBase::AnalyticsEventBase;
  std::string Name() const override { return "Level_finished"; }
  void Send(int levelID, bool win);
};

// "AdImpression": the kind of advertisement and its placement. (Spelled so.)
class AdImpressionAnayticsEvent final : public AnalyticsEventBase {
 public:
  using AnalyticsEventBase::AnalyticsEventBase;
  std::string Name() const override { return "AdImpression"; }
  void Send(Framework::AdType adType, const std::string& rewardType);
  // "rewarded", "interstitial", or the lower-cased name of another kind.
  static std::string AdTypeName(Framework::AdType adType);
};

}  // namespace Ostrel::Game
