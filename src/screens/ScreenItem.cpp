/*
 * Loads one screen object on first use, connects it and its widgets to the scene context, then
 * carries out every show and hide on it. SetDependencies must come first, because Initialize reads
 * the loader and the holder it stores. The asynchronous and instant variants meet in ShowInternal
 * and HideInternal, which reorder the object among its siblings, switch it on or off and notify
 * the screen and its widgets. The flags set along the way decide whether frame updates reach the
 * screen and when waits on it end.
 */
#include "screens/ScreenItem.h"

#include <stdexcept>

#include "platform/objects/SceneObject.h"
#include "platform/tasks/WhenAll.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"
#include "screens/IScreenHolder.h"
#include "screens/ScreenWidget.h"

namespace Ostrel::Framework {

namespace {
constexpr const char* NOT_INITIALIZED =
    "You are doing something wrong! Screen is not initialized yet. Wait for it!!!";
}

void ScreenItemBase::SetDependencies(IScreenHolder* screenHolder, IScreenItemContext* sceneContext,
                                     IScreenLoader* screenLoader, ScreenType screenType) {
  m_ScreenHolder = screenHolder;
  m_Context = sceneContext;
  m_ScreenLoader = screenLoader;
  m_ScreenType = screenType;
  m_Initialized = false;
}

void ScreenItemBase::RequireInitialized() const {
  if (!m_Initialized) throw std::logic_error(NOT_INITIALIZED);
}

// Returns at once after an earlier success. The initialized flag is set only at the very end, so a
// failed attempt can be repeated from the start.
Task<> ScreenItemBase::Initialize() {
  if (m_Initialized) co_return;
  Screen* screen = co_await LoadScreen(*m_ScreenLoader, m_ScreenHolder->GetTransform());
  if (!screen)
    throw std::runtime_error(Format("The screen {0} could not be loaded", ShortTypeName(m_ScreenType)));
  m_Screen = screen;
  m_ScreenBehaviour = screen;
  m_ScreenTransform = RectTransform::Of(&screen->GetSceneObject());

  m_Visible = false;
  m_TopScreen = false;
  screen->SetScreenProviders(m_ScreenHolder, this);
  // Kept off during registration: the first show sets up the whole widget list, and setting
  // widgets up here too would do it twice.
  m_AutoSetupNewWidgets = false;

  std::exception_ptr failure;
  try {
    m_ScreenBackground = screen->GetSceneObject().GetComponent<IScreenBackground>();
    m_HasBackgroundRenderer = m_ScreenBackground != nullptr;
    if (m_ScreenBackground) m_ScreenBackground->Init();
    if (m_Context) co_await m_Context->InitializeWithContext(*screen);
    co_await RegisterWidgets(screen->GetSceneObject().GetComponentsInChildren<ScreenWidget>(true));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A half-initialised screen is not kept: the next show loads it afresh.
    if (Screen* loaded = m_Screen.Get()) SceneObject::Destroy(&loaded->GetSceneObject());
    m_Screen = nullptr;
    // A raw pointer into the destroyed object, like the widget list below, so it must not outlive
    // it.
    m_ScreenBackground = nullptr;
    m_HasBackgroundRenderer = false;
    m_Widgets.clear();
    std::rethrow_exception(failure);
  }
  m_Initialized = true;
}

Task<> ScreenItemBase::RegisterWidgets(std::vector<ScreenWidget*> widgets) {
  m_Widgets.clear();
  m_Widgets.reserve(widgets.size());
  std::vector<Task<>> registrations;
  registrations.reserve(widgets.size());
  for (ScreenWidget* widget : widgets) registrations.push_back(RegisterWidget(widget));
  co_await WhenAll(std::move(registrations));
}

// A null entry is logged and skipped, so one broken widget does not stop the screen from loading.
Task<> ScreenItemBase::RegisterWidget(ScreenWidget* widget) {
  if (!widget) {
    Log::Error(
        Format("A null widget was registered on {0}: the widget script on the screen's template may be "
               "invalid (an abstract class)",
               ShortTypeName(m_ScreenType)));
    co_return;
  }
  m_Widgets.push_back(widget);
  widget->SetWidgetProvider(this);
  if (m_Context) co_await m_Context->InitializeWithContext(*widget);
  // On from the first asynchronous show onwards. A widget added after that show copied its list
  // would otherwise miss its setup.
  if (m_AutoSetupNewWidgets) co_await widget->SetupBeforeShow();
}

// Throws when the screen was never initialized. Widgets are released before the screen, the
// reverse of Initialize, and the context is cleared last because both steps use it.
void ScreenItemBase::DeInitialize() {
  RequireInitialized();
  if (m_ScreenBackground) m_ScreenBackground->CleanUp(m_ScreenType);
  for (IScreenWidget* widget : m_Widgets)
    if (m_Context) m_Context->DeInitializeWithContext(*dynamic_cast<Component*>(widget));
  m_Widgets.clear();
  if (Screen* screen = m_Screen.Get(); screen && m_Context) m_Context->DeInitializeWithContext(*screen);
  m_Context = nullptr;
}

// The data is cleaned up only after the screen's setup has finished with it. The on-stack flag is
// set before that setup, so code running there already sees the screen as stacked.
Task<> ScreenItemBase::ShowAsync() {
  if (m_ScreenBackground && m_AddOnTop) co_await m_ScreenBackground->RenderBackground(m_ScreenType);
  m_IsScreenOnStack = true;
  co_await m_Screen->SetupBeforeShow(ScreenData.get());
  if (ScreenData) ScreenData->CleanUp();
  co_await ShowInternalAsync(m_AddOnTop);
}

Task<> ScreenItemBase::ShowInternalAsync(bool addOnTop) {
  m_AutoSetupNewWidgets = true;
  // Iterating the member directly would break if a registration grew the vector during the loop.
  std::vector<IScreenWidget*> widgets = m_Widgets;  // a setup may register more
  std::vector<Task<>> setups;
  setups.reserve(widgets.size());
  for (IScreenWidget* widget : widgets) setups.push_back(widget->SetupBeforeShow());
  co_await WhenAll(std::move(setups));
  // A screen not added on top goes to position 1, directly beneath the top screen, and skips the
  // fade.
  ShowInternal(addOnTop, addOnTop ? 0 : 1);
  if (addOnTop) co_await m_Screen->FadeIn();
}

void ScreenItemBase::ShowInternal(bool willBeOnTop, int stackPositionFromTop) {
  Screen* screen = m_Screen.Get();
  SceneObject& object = screen->GetSceneObject();
  if (stackPositionFromTop == 0) {
    object.SetAsLastSibling();
  } else if (SceneObject* parent = object.Parent()) {
    // Sibling indexes run from the bottom, stack positions from the top. With 4 children, position
    // 1 gives 4 - 1 - 1 = 2, just under the last child at index 3.
    object.SetSiblingIndex(int(parent->ChildCount()) - 1 - stackPositionFromTop);
  }
  // A screen that is already visible is only moved and told its new position; its Show and its
  // widgets' Show do not run again.
  if (!m_Visible) {
    object.SetActive(true);
    m_Visible = true;
    screen->Show(willBeOnTop);
    for (IScreenWidget* widget : m_Widgets) widget->Show(willBeOnTop);
  }
  m_TopScreen = willBeOnTop;
  screen->StackChange(true, willBeOnTop ? 0 : stackPositionFromTop);
}

void ScreenItemBase::ShowInstant(bool willBeOnTop, int stackPositionFromTop) {
  if (m_ScreenBackground) m_ScreenBackground->RenderBackgroundInstant(m_ScreenType);
  m_IsScreenOnStack = true;
  ShowInternal(willBeOnTop, stackPositionFromTop);
}

void ScreenItemBase::HideInternal(bool isOnStack, int stackPositionFromTop) {
  Screen* screen = m_Screen.Get();
  SceneObject& object = screen->GetSceneObject();
  // A screen leaving the stack moves below its siblings, so the position arithmetic in
  // ShowInternal, which counts from the end, still fits the remaining screens.
  if (!isOnStack) object.SetAsFirstSibling();
  m_TopScreen = false;
  screen->StackChange(false, stackPositionFromTop);
  if (m_Visible) {
    bool isOnTop = stackPositionFromTop == 0;
    for (IScreenWidget* widget : m_Widgets) widget->Hide(isOnStack, isOnTop);
    screen->Hide(isOnStack, isOnTop);
    m_Visible = false;
    // Switched off last, so the Hide handlers above run while the object is still active.
    object.SetActive(false);
  }
}

void ScreenItemBase::CleanUpScreenAndWidgets() {
  for (IScreenWidget* widget : m_Widgets) widget->CleanUp();
  m_Screen->CleanUp();
  if (m_ScreenBackground) m_ScreenBackground->CleanUp(m_ScreenType);
}

Task<> ScreenItemBase::HideAsync(int stackPositionFromTop) {
  m_Screen->BeforeHide(false, stackPositionFromTop == 0);
  co_await m_Screen->FadeOut();
  HideInternal(false, stackPositionFromTop);
  CleanUpScreenAndWidgets();
  // Cleared after the fade and the cleanup, because WaitForHide watches this flag and must not
  // finish earlier.
  m_IsScreenOnStack = false;
}

// With stayOnStack the cleanup is skipped, so a covered screen keeps its setup and ShowInstant can
// bring it back without running setup again.
void ScreenItemBase::HideInstant(bool stayOnStack, int stackPositionFromTop) {
  RequireInitialized();
  m_Screen->BeforeHide(stayOnStack, stackPositionFromTop == 0);
  HideInternal(stayOnStack, stackPositionFromTop);
  if (!stayOnStack) CleanUpScreenAndWidgets();
  m_IsScreenOnStack = stayOnStack;
}

bool ScreenItemBase::IsTransparent() const {
  Screen* screen = m_Screen.Get();
  return screen && screen->IsTransparent();
}

void ScreenItemBase::OnUpdate(float time) {
  if (!m_IsScreenOnStack || !m_Visible) return;
  if (Screen* screen = m_Screen.Get()) screen->ScreenUpdate(time, m_TopScreen);
}

// A missing screen object cannot object, so the answer is then true.
bool ScreenItemBase::OnCanHideScreen(bool isTopScreen) {
  Screen* screen = m_Screen.Get();
  return !screen || screen->OnCanHideScreen(isTopScreen);
}

void ScreenItemBase::CloseParentScreen() {
  m_ScreenHolder->Close(m_ScreenType);
}

}  // namespace Ostrel::Framework
