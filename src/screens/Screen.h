#pragma once
// The root component of every screen view. Concrete screens derive from ScreenView<Self> (or
// ScreenView<Self, TData1>) and override the On… hooks; the screen item calls the IScreen
// operations in the order of a show and a close:
//
//   SetupBeforeShow → widgets' SetupBeforeShow → Show(true), widgets' Show(true) → StackChange(true, 0)
//   → FadeIn … BeforeHide(false, true) → FadeOut → StackChange(false, 0) → widgets' Hide
//   → Hide(false, true) → widgets' CleanUp → CleanUp.

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/tasks/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/IScreen.h"

namespace Ostrel::Framework {

class Screen : public Component, public IScreenView {
  OSTREL_KEYS(Screen, Component)

 public:
  // Editor-set fields, wired by the screen's template.
  void SetCanvasGroup(CanvasGroup* group) { m_CanvasGroup = group; }
  CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup.Get(); }
  void SetTransparentScreen(bool transparent) { m_IsTransparentScreen = transparent; }

  void StackChange(bool visible, int stackPositionFromTop) override {
    OnStackChange(visible, stackPositionFromTop);
  }
  void Show(bool isOnTop) override { OnShow(isOnTop); }
  Task<> FadeIn() override { co_await OnFadeIn(); }
  void ScreenUpdate(float time, bool isTopScreen) override { OnUpdate(time, isTopScreen); }
  void BeforeHide(bool stayOnStack, bool isOnTop) override { OnBeforeHide(stayOnStack, isOnTop); }
  Task<> FadeOut() override { co_await OnFadeOut(); }
  void Hide(bool stayOnStack, bool isOnTop) override { OnHide(stayOnStack, isOnTop); }
  void CleanUp() override;
  bool OnCanHideScreen(bool) override { return true; }
  bool IsTransparent() const override { return m_IsTransparentScreen; }
  void SetScreenProviders(IScreenHolder* screenHolder, IWidgetProvider* widgetProvider) override {
    m_ScreenHolder = screenHolder;
    m_WidgetProvider = widgetProvider;
  }
  Task<> WaitForHide() override;

  bool IsScreenOnStack() const { return m_ScreenOnStack; }
  IScreenHolder* GetScreenHolder() const { return m_ScreenHolder; }

 protected:
  virtual void OnStackChange(bool /*visible*/, int /*stackPositionFromTop*/) {}
  virtual void OnShow(bool /*isOnTop*/) {}
  virtual Task<> OnFadeIn() { return Task<>::Completed(); }
  virtual void OnUpdate(float /*time*/, bool /*isTopScreen*/) {}
  virtual void OnBeforeHide(bool /*stayOnStack*/, bool /*isOnTop*/) {}
  virtual Task<> OnFadeOut() { return Task<>::Completed(); }
  virtual void OnHide(bool /*stayOnStack*/, bool /*isOnTop*/) {}
  virtual void OnCleanUp() {}

  // Asks the holder to close this screen's class.
  void CloseScreen();
  // Marks the screen as set up for a show (the views do it before their own setup).
  void MarkScreenOnStack() { m_ScreenOnStack = true; }

 private:
  ObjectRef<CanvasGroup> m_CanvasGroup;
  bool m_IsTransparentScreen = false;
  IWidgetProvider* m_WidgetProvider = nullptr;
  IScreenHolder* m_ScreenHolder = nullptr;
  bool m_ScreenOnStack = false;
};

}  // namespace Ostrel::Framework
