/*
 * Passes screen changes, finished levels and advertisement impressions to the event objects, which
 * send them through the provider this service owns. Screen changes and button presses come in as
 * direct calls; levels and impressions come over the message bus between OnStart and DeInitialize.
 * Initialize finds the user and OnStart takes the common data from it, so no user properties go
 * out before OnStart. Receivers are picked by casting the events in the list, so a new event must
 * be added in the constructor to be reached.
 */
#include "services/AnalyticsService.h"

#include <cmath>

#include "core/ChannelId.h"
#include "core/Messages.h"
#include "platform/math/Saturating.h"
#include "profile/User.h"
#include "services/FirebaseAnalyticsProvider.h"

namespace Ostrel::Game {

using namespace Framework;

AnalyticsService::AnalyticsService() : AnalyticsService(std::make_unique<FirebaseAnalyticsProvider>()) {}

AnalyticsService::AnalyticsService(std::unique_ptr<IAnalyticsProvider> provider)
    : m_AnalyticsProvider(std::move(provider)) {
  Instance = this;
  // The events are built on a reference to this provider, so it must not be replaced while they
  // can still send.
  m_AnalyticsEvents.push_back(std::make_unique<ScreenViewAnalyticsEvent>(*m_AnalyticsProvider));
  m_AnalyticsEvents.push_back(std::make_unique<LevelFinishedAnalyticsEvent>(*m_AnalyticsProvider));
  m_AnalyticsEvents.push_back(std::make_unique<AdImpressionAnayticsEvent>(*m_AnalyticsProvider));
}

AnalyticsService::~AnalyticsService() {
  // Covers a service destroyed without DeInitialize; after DeInitialize it does nothing.
  Subscribe(false);
  // A newer service may have taken Instance over, and its pointer must stay.
  if (Instance == this) Instance = nullptr;
}

void AnalyticsService::Initialize(IContext& context) {
  m_User = context.Locator() ? context.Locator()->Get<User>() : nullptr;
  m_AnalyticsProvider->Initialize(context);
  for (auto& event : m_AnalyticsEvents) event->Initialize(context);
}

void AnalyticsService::OnStart() {
  // The data module provider takes precedence; the user's own Data serves when there is none.
  if (m_User)
    m_CommonUserData = m_User->DataModuleProvider ? m_User->DataModuleProvider->Get<CommonUserData>()
                                                  : m_User->Data.CommonData;
  m_AnalyticsProvider->OnStart();
  for (auto& event : m_AnalyticsEvents) event->OnStart();
  // The first Session_counter sent already includes this session, since properties need the
  // pointer set above.
  if (m_CommonUserData)
    m_CommonUserData->SessionCounter =
        Framework::SaturatingIncrement(m_CommonUserData->SessionCounter);  // saved with the next profile save
  Subscribe(true);
}

void AnalyticsService::DeInitialize() {
  // A service that is going must not be called by the bus any more.
  Subscribe(false);
  // Events go down before the provider they send through, the reverse of Initialize.
  for (auto& event : m_AnalyticsEvents) event->DeInitialize();
  m_AnalyticsProvider->DeInitialize();
}

void AnalyticsService::Subscribe(bool subscribe) {
  // A repeated call with the same value does nothing, so OnStart called twice still subscribes
  // once.
  if (subscribe == m_Subscribed) return;
  m_Subscribed = subscribe;
  Callback<int, bool> levelFinished(this, &AnalyticsService::OnLevelFinished);
  Callback<AdType, std::string> impression(this, &AnalyticsService::OnAdImpression);
  if (subscribe) {
    Messages::Subscribe(ChannelId::LEVEL_FINISHED, levelFinished);
    Messages::Subscribe(ChannelId::AD_IMPRESSION, impression);
  } else {
    Messages::Unsubscribe(ChannelId::LEVEL_FINISHED, levelFinished);
    Messages::Unsubscribe(ChannelId::AD_IMPRESSION, impression);
  }
}

void AnalyticsService::OnScreenChanged(std::optional<ScreenType> /*fromScreen*/, ScreenType newTopScreen) {
  OnScreenChanged(ShortTypeName(newTopScreen));
}

void AnalyticsService::OnScreenChanged(const std::string& screenName) {
  // Must be compared before the name is stored below. The properties go out ahead of the screen
  // view, and a screen replacing itself sends neither.
  if (!m_LastScreenName || *m_LastScreenName != screenName) SendUserProperties();
  for (auto& event : m_AnalyticsEvents)
    if (auto* listener = dynamic_cast<IScreenChangedAnalyticMessage*>(event.get()))
      listener->OnScreenChanged(screenName);
  m_LastScreenName = screenName;
}

void AnalyticsService::OnButtonClick(const std::string& name) {
  for (auto& event : m_AnalyticsEvents)
    if (auto* listener = dynamic_cast<IButtonAnalyticMessage*>(event.get())) listener->OnButtonClicked(name);
}

void AnalyticsService::OnLevelFinished(int levelID, bool win) {
  for (auto& event : m_AnalyticsEvents)
    if (auto* levelFinished = dynamic_cast<LevelFinishedAnalyticsEvent*>(event.get()))
      levelFinished->Send(levelID, win);
}

void AnalyticsService::OnAdImpression(AdType adType, std::string rewardType) {
  for (auto& event : m_AnalyticsEvents)
    if (auto* impression = dynamic_cast<AdImpressionAnayticsEvent*>(event.get()))
      impression->Send(adType, rewardType);
}

// Reads the current figures at each call; a play time of 90.5 s is sent as 90, and 91.5 s as 92.
void AnalyticsService::SendUserProperties() {
  if (!m_CommonUserData) return;
  const CommonUserData& data = *m_CommonUserData;
  m_AnalyticsProvider->SetUserProperties("Session_counter", std::to_string(data.SessionCounter));
  m_AnalyticsProvider->SetUserProperties("User_max_level_id", std::to_string(data.CurrentLevelID));
  // Halves go to the even neighbour, as the default rounding mode does.
  m_AnalyticsProvider->SetUserProperties(
      "a_total_played_seconds",
      std::to_string(static_cast<long long>(std::nearbyint(data.TotalPlayTimeSeconds))));
}

}  // namespace Ostrel::Game
