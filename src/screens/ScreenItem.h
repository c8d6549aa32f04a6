#pragma once
// The screen item of one screen class in one holder: loads the screen the first time it is needed,
// initialises it and its widgets with the scene context, and runs every show and hide. The holder
// makes exactly one per class and calls its operations in the order of its queue procedures; the
// caller of Show sees it as IScreenOperation<TScreen>.

#include <memory>
#include <vector>

#include "platform/objects/ObjectRef.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Wait.h"
#include "platform/ui/RectTransform.h"
#include "screens/IScreenBackground.h"
#include "screens/IScreenData.h"
#include "screens/IScreenItem.h"
#include "screens/IScreenItemContext.h"
#include "screens/IScreenLoader.h"
#include "screens/IScreenWidget.h"
#include "screens/IWidgetProvider.h"
#include "screens/Screen.h"
#include "screens/ScreenData.h"

namespace Ostrel::Framework {

class IScreenHolder;
class ScreenWidget;

class ScreenItemBase : public Object, public IScreenItem, public IWidgetProvider {
  OSTREL_KEYS(ScreenItemBase, Object, IScreenItem, IWidgetProvider)

 public:
  ScreenItemBase() = default;
  ~ScreenItemBase() override { *m_Alive = false; }

  // Called once by the holder right after it made the item.
  void SetDependencies(IScreenHolder* screenHolder, IScreenItemContext* sceneContext,
                       IScreenLoader* screenLoader, ScreenType screenType);

  Task<> Initialize() override;
  void DeInitialize() override;
  bool AddOnTop() const override { return m_AddOnTop; }
  ScreenType GetScreenType() const override { return m_ScreenType; }
  Task<> ShowAsync() override;
  void ShowInstant(bool willBeOnTop, int stackPositionFromTop) override;
  Task<> HideAsync(int stackPositionFromTop) override;
  void HideInstant(bool stayOnStack, int stackPositionFromTop) override;
  bool IsTransparent() const override;
  bool IsInitialized() const override { return m_Initialized; }
  bool HasOwnBackground() const override { return m_HasBackgroundRenderer; }
  void OnUpdate(float time) override;
  void SetNotOnTop() override { m_TopScreen = false; }
  void BeginOperation(bool addOnTop) override {
    m_AddOnTop = addOnTop;
    m_ShowOperationState = true;
  }
  void EndOperation() override { m_ShowOperationState = false; }
  bool OnCanHideScreen(bool isTopScreen) override;
  IScreenView* GetScreen() const override { return m_Screen.Get(); }

  void CloseParentScreen() override;

  // Registers a widget added to the screen after it was loaded (it is set up at once while the
  // screen is being shown).
  Task<> RegisterWidget(ScreenWidget* widget);

  // The data value for the next show, made on first use and reused afterwards.
  template <class TData1>
  Framework::ScreenData<TData1>& Data() {
    auto* typed = dynamic_cast<Framework::ScreenData<TData1>*>(ScreenData.get());
    if (!typed) {
      auto made = std::make_unique<Framework::ScreenData<TData1>>();
      typed = made.get();
      ScreenData = std::move(made);
    }
    return *typed;
  }

  bool IsScreenOnStack() const { return m_IsScreenOnStack; }
  bool IsVisible() const { return m_Visible; }
  bool IsTopScreen() const { return m_TopScreen; }
  bool IsShowPending() const { return m_ShowOperationState; }
  const std::vector<IScreenWidget*>& Widgets() const { return m_Widgets; }

  std::unique_ptr<IScreenData> ScreenData;

 protected:
  // Loads the screen object under the holder's display area; null when it could not be loaded.
  virtual Task<Screen*> LoadScreen(IScreenLoader& loader, RectTransform* parent) = 0;
  // True while this item exists (waits check it, so a destroyed holder ends them).
  std::shared_ptr<bool> AliveFlag() const { return m_Alive; }

  Screen* ScreenComponent() const { return m_Screen.Get(); }

 private:
  Task<> RegisterWidgets(std::vector<ScreenWidget*> widgets);
  Task<> ShowInternalAsync(bool addOnTop);
  void ShowInternal(bool willBeOnTop, int stackPositionFromTop);
  void HideInternal(bool isOnStack, int stackPositionFromTop);
  void CleanUpScreenAndWidgets();
  void RequireInitialized() const;

  IScreenItemContext* m_Context = nullptr;
  ScreenType m_ScreenType = KeyOf<void>();
  ObjectRef<Screen> m_Screen;
  ObjectRef<Component> m_ScreenBehaviour;
  ObjectRef<RectTransform> m_ScreenTransform;
  std::vector<IScreenWidget*> m_Widgets;
  IScreenLoader* m_ScreenLoader = nullptr;
  IScreenHolder* m_ScreenHolder = nullptr;
  IScreenBackground* m_ScreenBackground = nullptr;
  bool m_HasBackgroundRenderer = false;
  bool m_AutoSetupNewWidgets = false;
  bool m_Visible = false;
  bool m_TopScreen = false;
  bool m_Initialized = false;
  bool m_ShowOperationState = false;
  bool m_AddOnTop = false;
  bool m_IsScreenOnStack = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

template <class TScreen>
class ScreenItem final : public ScreenItemBase, public IScreenOperation<TScreen> {
  OSTREL_KEYS(ScreenItem, ScreenItemBase, IScreenOperation<TScreen>)

 public:
  TScreen* GetView() const { return static_cast<TScreen*>(ScreenComponent()); }

  // The waits are named locals: g++ 12 destroys a temporary with owning captures twice when it
  // sits inside a co_await expression.
  Task<TScreen*> WaitForShow() override {
    auto alive = AliveFlag();
    auto shown = Wait::Until([this, alive] { return !*alive || !IsShowPending(); });
    co_await shown;
    co_return *alive ? GetView() : nullptr;
  }
  Task<TScreen*> WaitForHide() override {
    auto alive = AliveFlag();
    auto shown = Wait::Until([this, alive] { return !*alive || !IsShowPending(); });
    co_await shown;
    auto hidden = Wait::Until([this, alive] { return !*alive || !IsScreenOnStack(); });
    co_await hidden;
    co_return *alive ? GetView() : nullptr;
  }

 protected:
  Task<Screen*> LoadScreen(IScreenLoader& loader, RectTransform* parent) override {
    TScreen* screen = co_await loader.template LoadScreen<TScreen>(parent);
    co_return screen;
  }
};

}  // namespace Ostrel::Framework
