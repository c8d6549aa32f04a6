/*
 * Holds the debug keys, watches the input that opens the menu or the console, and carries out what
 * the built-in keys do. Initialize fetches the services it works on, reads tester mode and then
 * fills the groups; the menu pulls those groups through GetGroups whenever it is shown. A
 * KEY_SERVICE_ENABLE message runs SetEnableKey again, so the menu can load in the middle of a
 * session. The menu and the speed control are scene objects held by reference, and the code checks
 * for their absence before using them.
 */
#include "debug/KeysService.h"

#include <cmath>

#include "core/ChannelId.h"
#include "core/ILocator.h"
#include "core/Messages.h"
#include "debug/DebugScreenTemplates.h"
#include "debug/InstaCodesScreenView.h"
#include "debug/ServiceKeyView.h"
#include "debug/TimeScaler.h"
#include "game/SettingsManager.h"
#include "gui/RateUsScreen.h"
#include "gui/ScreenSettings.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"
#include "platform/ui/RectTransform.h"
#include "profile/User.h"
#include "screens/IScreenHolder.h"
#include "services/AdsService.h"
#include "userdata/LocalStorage.h"

namespace Ostrel::Game {

using namespace Framework;

KeysService::KeysService() = default;
KeysService::~KeysService() {
  // Covers a service destroyed without DeInitialize; the flag keeps the unsubscription from
  // running twice.
  if (m_Subscribed) Messages::Unsubscribe(ChannelId::KEY_SERVICE_ENABLE, m_OnEnable);
}

void KeysService::Initialize(IContext& context) {
  m_Context = &context;
  if (auto* locator = context.Locator()) {
    m_ScreenHolder = locator->Get<IScreenHolder>();
    m_User = locator->Get<User>();
    m_AdsService = locator->Get<AdsService>();
  }
  // Comes before SetEnableKey, which may already instantiate the built-in debug screen path.
  DebugScreenTemplates::Register();
  SetEnableKey();
  Messages::Subscribe(ChannelId::KEY_SERVICE_ENABLE, m_OnEnable);
  m_Subscribed = true;
  // Emptied first, so that initializing again does not list the keys twice.
  m_Groups.clear();
  RegisterKeys();
  // Has to follow RegisterKeys, since the menu builds its blocks from the groups at the moment it
  // is shown. Without a loaded menu this does nothing.
  if (s_ShowWhenLoaded) ShowScreen();
}

void KeysService::RegisterKeys() {
  Callback<float> timeScale{this, &KeysService::SetTimeScale};
  RegisterGenericKey<float>("Time", "Scale 1x", timeScale, 1);
  RegisterGenericKey<float>("Time", "Scale 10x", timeScale, 10);
  Callback<int> fps{this, &KeysService::SetFps};
  // The rate is stored in each key, so one callback serves all the buttons of this loop.
  for (int rate : {120, 60, 45, 30, 15, -1})
    RegisterGenericKey<int>("Global", "FPS " + std::to_string(rate), fps, rate);
  RegisterGenericKey("RateUs", "Show", {this, &KeysService::ShowRateUs});
  RegisterGenericKey("User", "CLEAR DATA", {this, &KeysService::ClearUser});
  RegisterGenericKey("User", "+100 Skips", {this, &KeysService::AddFreeSkips});
  RegisterGenericKey("User", "+100 Node\nCharges", {this, &KeysService::AddNodeCharges});
  Callback<int> banner{this, &KeysService::BannerSpace};
  RegisterGenericKey<int>("Banner\nspace", "Enable", banner, 250);
  RegisterGenericKey<int>("Banner\nspace", "Disable", banner, 0);
  Callback<float> difficulty{this, &KeysService::SetDifficulty};
  RegisterGenericKey<float>("LastLvl\nDifficulty", "=0", difficulty, 0);
  RegisterGenericKey<float>("LastLvl\nDifficulty", "=0.5", difficulty, 0.5f);
  RegisterGenericKey<float>("LastLvl\nDifficulty", "=1", difficulty, 1);
  RegisterGenericKey("Applovin", "DEBUG", {this, &KeysService::AppLovinDebug});
}

void KeysService::DeInitialize() {
  if (m_Subscribed) Messages::Unsubscribe(ChannelId::KEY_SERVICE_ENABLE, m_OnEnable);
  m_Subscribed = false;
  if (InstaCodesScreenView* menu = m_InstaCodesScreen.Get()) SceneObject::Destroy(&menu->GetSceneObject());
  // Cleared along with the destroyed object, because LoadMenu builds a new menu only when this
  // reference is empty.
  m_InstaCodesScreen = nullptr;
  if (TimeScaler* scaler = m_TimeScaler.Get()) SceneObject::Destroy(&scaler->GetSceneObject());
  m_TimeScaler = nullptr;
}

// Finds the group by a linear search, or appends it on first use, which keeps the groups in
// registration order. The returned reference holds only until another group is added, because
// growing the vector may move its elements; callers push their key at once.
KeysService::KeyList& KeysService::GroupList(const std::string& group) {
  for (auto& [name, keys] : m_Groups)
    if (name == group) return keys;
  return m_Groups.emplace_back(group, KeyList{}).second;
}

void KeysService::RegisterGenericKey(const std::string& group, const std::string& name,
                                     const Callback<>& callback) {
  GroupList(group).push_back(std::make_unique<GenericKeyAction<>>(name, callback));
}

const KeysService::Groups& KeysService::GetGroups() const {
  // A shared empty list lets the method return a reference in both cases. Keys stay registered
  // while tester mode is off; they are only withheld.
  static const Groups none;
  return m_KeysEnabled ? m_Groups : none;
}

// Only loads, never unloads: when the mode is found off, a menu loaded earlier stays, but
// GetGroups gives it nothing to list.
void KeysService::SetEnableKey() {
  m_KeysEnabled = ServiceKeyView::TesterOn();
  if (m_KeysEnabled) LoadMenu();
}

void KeysService::LoadMenu() {
  // Makes repeated calls harmless once the menu exists. If the screen holder has no transform yet,
  // nothing is created and a later SetEnableKey can try again.
  if (m_InstaCodesScreen.Get() || !m_ScreenHolder || !m_ScreenHolder->GetTransform()) return;
  const ScreenSettings* screens = SettingsManager::ScreenSettings();
  std::string path = screens && !screens->DebugScreen.empty() ? screens->DebugScreen
                                                              : DebugScreenTemplates::DEBUG_SCREEN_PATH;
  SceneObject& root = m_ScreenHolder->GetTransform()->GetSceneObject();
  // The speed control exists only for testers, over the screens and under the menu.
  if (!m_TimeScaler.Get()) {
    RectTransform* scalerRect = CreateUiObject("TimeScaler", &root);
    scalerRect->StretchToParent();
    m_TimeScaler = scalerRect->GetSceneObject().AddComponent<TimeScaler>();
  }
  SceneObject* object = ObjectTemplate::Instantiate(path, &root);
  auto* menu = object->GetComponent<InstaCodesScreenView>();
  if (!menu) {
    // A template of the wrong kind is removed again, so it does not stay over the screens.
    SceneObject::Destroy(object);
    Log::Error("the debug screen template has no InstaCodesScreenView", path);
    return;
  }
  if (auto* rect = object->GetComponent<RectTransform>()) rect->StretchToParent();
  m_InstaCodesScreen = menu;
  // Init also hides the menu, so loading it does not open it.
  menu->Init(this);
}

void KeysService::LogOnScreen(const std::string& text) {
  if (InstaCodesScreenView* menu = m_InstaCodesScreen.Get()) menu->LogMessage(text);
}

void KeysService::ShowScreen() {
  if (InstaCodesScreenView* menu = m_InstaCodesScreen.Get()) {
    // Drawn over every screen opened since it was loaded.
    menu->GetSceneObject().SetAsLastSibling();
    menu->Show();
  }
}

void KeysService::ToggleDebug() {
  InstaCodesScreenView* menu = m_InstaCodesScreen.Get();
  if (menu && menu->IsShown())
    menu->Close();
  else
    ShowScreen();
}

void KeysService::CloseDebugScreen() {
  if (InstaCodesScreenView* menu = m_InstaCodesScreen.Get()) menu->Close();
}

void KeysService::OpenConsole() {
  // Keeps a second console from being stacked on one that is already open.
  if (m_ScreenHolder && !m_ScreenHolder->GetOnStack<ServiceKeyView>(false))
    m_ScreenHolder->Show(ServiceKeyView::ID);
}

bool KeysService::EdgeGesture() const {
  if (Input::TouchCount() != 2) return false;
  Vector2 screen = Application::ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return false;
  Vector2 a = Input::GetTouch(0).Position, b = Input::GetTouch(1).Position;
  // Touches come in no particular left-to-right order, so they are sorted by x before being
  // matched to the edges.
  if (b.x < a.x) std::swap(a, b);
  // Each axis is divided by its own size, so the radius is a fraction of the screen: on 1080 ×
  // 1920, 0.25 spans 270 across and 480 up or down. A touch at (200, 1200) becomes about (0.19,
  // 0.63), some 0.22 from the left edge's middle, and counts.
  Vector2 left{a.x / screen.x, a.y / screen.y}, right{b.x / screen.x, b.y / screen.y};
  auto near = [](Vector2 p, Vector2 centre) {
    return std::hypot(p.x - centre.x, p.y - centre.y) <= EDGE_RADIUS;
  };
  // No touch phase is checked, so this stays true while the fingers rest; the caller asks only
  // while the menu is hidden, so holding on does not toggle it shut.
  return near(left, {0, 0.5f}) && near(right, {1, 0.5f});
}

bool KeysService::CornerGesture() const {
  if (Input::TouchCount() != 2) return false;
  const Touch &first = Input::GetTouch(0), &second = Input::GetTouch(1);
  // Once, when the second finger lands.
  if (first.Phase != TouchPhase::Began && second.Phase != TouchPhase::Began) return false;
  Vector2 screen = Application::ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return false;
  Vector2 a = first.Position, b = second.Position;
  if (b.x < a.x) std::swap(a, b);
  Vector2 left{a.x / screen.x, a.y / screen.y}, right{b.x / screen.x, b.y / screen.y};
  auto near = [](Vector2 p, Vector2 corner) {
    return std::hypot(p.x - corner.x, p.y - corner.y) <= CORNER_RADIUS;
  };
  // The top of the screen is y = 1 here. On 1080 × 1920 the radius of 0.15 reaches 162 across and
  // 288 down from each corner.
  return near(left, {0, 1}) && near(right, {1, 1});
}

void KeysService::OnUpdate() {
  InstaCodesScreenView* menu = m_InstaCodesScreen.Get();
  // A screen opened while the menu is up must not cover it.
  if (menu && menu->IsShown()) {
    SceneObject& object = menu->GetSceneObject();
    SceneObject* parent = object.Parent();
    // Reorders only when another child is last, so the usual frame changes nothing in the
    // hierarchy.
    if (parent && parent->GetChild(parent->ChildCount() - 1) != &object) object.SetAsLastSibling();
  }
  if (Input::DebugChordDown()) {
    if (m_KeysEnabled && menu)
      ToggleDebug();
    else
      OpenConsole();
    // One frame acts on one input at most; the chord goes before both gestures.
    return;
  }
  if (menu && m_KeysEnabled && !menu->IsShown() && EdgeGesture()) {
    ToggleDebug();
    return;
  }
  if (CornerGesture()) OpenConsole();
}

void KeysService::SetTimeScale(float scale) {
  TimeScaler::SetTimeScaleDebug(scale);
}

void KeysService::SetFps(int targetFps) {
  Application::SetVSyncCount(0);
  Application::SetTargetFrameRate(targetFps);
  LogOnScreen(FPS_LOG + std::to_string(targetFps));
}

void KeysService::ShowRateUs() {
  // The key is pressed inside the open menu, so the toggle closes it before the screen appears.
  ToggleDebug();
  if (m_ScreenHolder) m_ScreenHolder->Show(RateUsScreen::ID);
}

void KeysService::ClearUser() {
  LocalStorage::ClearAll();
  // Whatever runs before the quit must not write the old profile back.
  if (m_User) m_User->StopSaving();
  Application::Quit();
}

void KeysService::AddFreeSkips() {
  if (!m_User || !m_User->Data.CommonData) return;
  // Saved straight after the change, so the added skips do not depend on a later save.
  m_User->Data.CommonData->FreeSkipCount += 100;
  m_User->Save();
}

void KeysService::AddNodeCharges() {
  if (!m_User || !m_User->Data.CommonData) return;
  m_User->Data.CommonData->FreeNodeChargeCount += 100;
  m_User->Save();
}

void KeysService::BannerSpace(int bannerHeight) {
  if (m_AdsService) m_AdsService->RefreshCanvas(float(bannerHeight));
}

void KeysService::SetDifficulty(float diff) {
  // The empty check guards back() below, which is undefined on an empty vector.
  if (!m_User || !m_User->Data.CommonData || m_User->Data.CommonData->LevelsData.empty()) {
    Log::Warning(NO_LEVEL_LOG);
    LogOnScreen(NO_LEVEL_LOG);
    return;
  }
  m_User->Data.CommonData->LevelsData.back().Difficulty = diff;
}

void KeysService::AppLovinDebug() {
  CloseDebugScreen();
  if (m_AdsService) m_AdsService->ShowMediationDebugger();
}

}  // namespace Ostrel::Game
