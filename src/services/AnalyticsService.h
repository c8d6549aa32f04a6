#pragma once
// Reports the game's analytics: a screen view when the top screen changes, a finished level, an
// advertisement impression, and the player's user properties (session count, furthest level, play
// time) whenever another screen comes on top. The back end sits behind IAnalyticsProvider; calls
// made before it is ready are lost. Button presses are passed to the events that want them, and
// none does, so they send nothing.
//
// Main thread only. The service is also the class-wide Instance while it exists.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AdType.h"
#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/objects/Object.h"
#include "screens/ScreenType.h"
#include "services/AnalyticsEvents.h"
#include "services/IAnalyticsProvider.h"

namespace Ostrel::Game {

class CommonUserData;
class User;

class AnalyticsService final : public Framework::Object,
                               public Framework::IInitializable<Framework::IContext>,
                               public Framework::IStarteable {
  OSTREL_KEYS(AnalyticsService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  static inline AnalyticsService* Instance = nullptr;

  // On the Firebase provider.
  AnalyticsService();
  explicit AnalyticsService(std::unique_ptr<IAnalyticsProvider> provider);
  ~AnalyticsService() override;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;
  // Counts this session and listens for finished levels and impressions.
  void OnStart() override;

  // The screen on top changed (fromScreen is empty for the first screen).
  void OnScreenChanged(std::optional<Framework::ScreenType> fromScreen, Framework::ScreenType newTopScreen);
  // The same, by the class name of the new top screen.
  void OnScreenChanged(const std::string& screenName);
  void OnButtonClick(const std::string& name);
  void OnLevelFinished(int levelID, bool win);
  void OnAdImpression(Framework::AdType adType, std::string rewardType);

 private:
  void SendUserProperties();
  void Subscribe(bool subscribe);

  std::vector<std::unique_ptr<IAnalyticsEvent>> m_AnalyticsEvents;
  std::unique_ptr<IAnalyticsProvider> m_AnalyticsProvider;
  User* m_User = nullptr;
  CommonUserData* m_CommonUserData = nullptr;
  std::optional<std::string> m_LastScreenName;
  bool m_Subscribed = false;
};

}  // namespace Ostrel::Game
