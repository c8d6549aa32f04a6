#pragma once
// The testers' debug keys. Registers the keys by group, loads the debug menu once the device is in
// tester mode (ServiceKeyView::TesterOn) and opens it on the two-finger gesture: one finger near
// the middle of the left edge, one near the middle of the right edge (within 0.25 of the screen's
// width and height). On a keyboard, Ctrl+Shift+D toggles the menu in tester mode and opens the
// console otherwise; on a touch screen two fingers near the two top corners open the console.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Callback.h"
#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IUpdateable.h"
#include "debug/KeyAction.h"
#include "platform/objects/Object.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {
class IScreenHolder;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class AdsService;
class InstaCodesScreenView;
class TimeScaler;
class User;

class KeysService final : public Framework::Object,
                          public Framework::IInitializable<Framework::IContext>,
                          public Framework::IUpdateable {
  OSTREL_KEYS(KeysService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IUpdateable)

 public:
  using KeyList = std::vector<std::unique_ptr<KeyAction>>;
  // Groups in the order of their first registration.
  using Groups = std::vector<std::pair<std::string, KeyList>>;

  static constexpr float EDGE_RADIUS = 0.25f;
  static constexpr float CORNER_RADIUS = 0.15f;
  static constexpr const char* FPS_LOG = "SetFPS ";
  static constexpr const char* NO_LEVEL_LOG = "SetDifficulty: no level record";

  KeysService();
  ~KeysService() override;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;
  void OnUpdate() override;

  void RegisterGenericKey(const std::string& group, const std::string& name,
                          const Framework::Callback<>& callback);
  template <class T>
  void RegisterGenericKey(const std::string& group, const std::string& name,
                          const Framework::Callback<T>& callback, T data1) {
    GroupList(group).push_back(std::make_unique<GenericKeyAction<T>>(name, callback, std::move(data1)));
  }

  // The groups while tester mode is on; otherwise none.
  const Groups& GetGroups() const;
  void LogOnScreen(const std::string& text);
  void ShowScreen();
  void ToggleDebug();
  void CloseDebugScreen();
  // Rereads tester mode; loads the menu and the time scaler when it is on.
  void SetEnableKey();
  // Shows the tester console on top of the screens.
  void OpenConsole();

  // The menu opens as soon as it is loaded (screenshots of it, from the command line).
  static void ShowMenuWhenLoaded() { s_ShowWhenLoaded = true; }

  bool KeysEnabled() const { return m_KeysEnabled; }
  InstaCodesScreenView* Menu() const { return m_InstaCodesScreen.Get(); }
  TimeScaler* Scaler() const { return m_TimeScaler.Get(); }

 private:
  KeyList& GroupList(const std::string& group);
  void RegisterKeys();
  void LoadMenu();
  bool EdgeGesture() const;
  bool CornerGesture() const;

  void SetFps(int targetFps);
  void ShowRateUs();
  void ClearUser();
  void AddFreeSkips();
  void AddNodeCharges();
  void BannerSpace(int bannerHeight);
  void SetDifficulty(float diff);
  void AppLovinDebug();
  void SetTimeScale(float scale);

  Groups m_Groups;
  bool m_KeysEnabled = false;
  Framework::ObjectRef<InstaCodesScreenView> m_InstaCodesScreen;
  Framework::IContext* m_Context = nullptr;
  Framework::IScreenHolder* m_ScreenHolder = nullptr;
  User* m_User = nullptr;
  AdsService* m_AdsService = nullptr;
  Framework::ObjectRef<TimeScaler> m_TimeScaler;
  Framework::Callback<> m_OnEnable{this, &KeysService::SetEnableKey};
  bool m_Subscribed = false;
  static inline bool s_ShowWhenLoaded = false;
};

}  // namespace Ostrel::Game
