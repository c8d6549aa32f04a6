#pragma once
// The screen stack of a scene and its queue of operations (ScreenHolder<TContext> adds the context).
//
// The stack's index 0 is the bottom; positions are counted from the top (position 0 is the top
// screen). Requests are queued and processed strictly one at a time; while a run is in progress the
// input blocker is on and the back key is ignored. A screen is visible exactly when every screen
// above it is transparent.
//
// A failure inside one operation (a screen class without a template, a load that fails, a setup that
// throws) does not stop the queue: it is reported to TaskFailures with the screen class named, that
// operation ends as if refused (its waits complete), and the queue goes on and releases the blocker
// when it is empty, so one broken screen never locks the game's input.

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/tasks/Task.h"
#include "platform/ui/RectTransform.h"
#include "screens/CloseScreenOperation.h"
#include "screens/IInputBlocker.h"
#include "screens/IScreenHolder.h"
#include "screens/IScreenLoader.h"
#include "screens/IScreenLoadingOverlay.h"
#include "screens/IScreenTransparency.h"
#include "screens/ScreenLocator.h"

namespace Ostrel::Framework {

class ScreenHolderBase : public Component, public IScreenHolder {
  OSTREL_KEYS(ScreenHolderBase, Component, IScreenHolder)

 public:
  ~ScreenHolderBase() override;

  // Editor-set fields, wired by the holder's scene.
  void SetScreenRoot(RectTransform* root) { m_ScreenRootTransform = root; }
  void SetInputBlockerRoot(RectTransform* root) { m_InputBlockerRootTransform = root; }

  RectTransform* GetTransform() const override { return m_ScreenRootTransform.Get(); }
  IScreenView* GetTopOnStack() const override;
  std::shared_ptr<ICloseScreenOperation> Close(ScreenType screenType) override;
  std::shared_ptr<ICloseScreenOperation> CloseUntil(ScreenType type, bool fast) override;
  void SetBackAction(bool enabled) override { m_BackActionEnabled = enabled; }
  void RegisterTransparency(IScreenTransparency* receiver) override;
  void UnregisterTransparency(IScreenTransparency* receiver) override;

  void SetLoadingOverlay(IScreenLoadingOverlay* screenLoadingOverlay);
  // Closes the top screen (the back key); ignored while screens are changing or the stack is empty.
  void CloseLast();
  // Hides every screen on the stack, de-initialises every loaded item and forgets the items.
  void DeInitialize();

  // The per-frame tick: items' updates with the frame's scaled time step, then the back key.
  void Tick(float time, bool backKeyWentDown);

  // Inspection, for tests and tools.
  bool IsProcessRunning() const { return m_ProcessIsRunning; }
  bool IsStackTransparent() const { return m_TransparentStack; }
  std::vector<ScreenType> StackTypes() const;  // bottom first
  const std::vector<IScreenItem*>& Stack() const { return m_ScreenStack; }
  const ScreenLocator* Items() const { return m_ScreenLocator.get(); }

 protected:
  // Stores the loader and the blocker and resets the state (the typed holder adds the context).
  void InitializeHolder(IScreenItemContext* itemContext, std::unique_ptr<IScreenLoader> screenLoader,
                        IInputBlocker* inputBlocker);

  // Hooks of the game's holders.
  virtual void OnCloseLastScreen() {}
  virtual void OnTopScreenChanged(std::optional<ScreenType> /*fromScreen*/, ScreenType /*newTopScreen*/) {}
  virtual void OnScreenClosed(ScreenType /*screen*/) {}

  // Ticks with this frame's scaled time and the platform's back key.
  void Update() override;

  const ILocator<IScreenItem>& ItemLocator() const override { return *m_ScreenLocator; }
  ScreenItemBase& CreateItem(ScreenType type, ItemMaker make) override;
  void EnqueueShow(ScreenItemBase& item, bool addOnTop) override;
  bool IsOnStack(const ScreenItemBase& item, bool onlyTopPosition) const override;

 private:
  void Enqueue(std::shared_ptr<IScreenOperation<>> operation);
  Task<> ProcessQueue();
  Task<> ShowProcedure(IScreenItem& item);
  Task<> CloseProcedure(CloseScreenOperation& operation);
  Task<> CloseUntilProcedure(CloseUntilScreenOperation& operation);
  Task<> CloseInternal(int stackPositionFromTop);
  void ApplyVisibility(bool transparent);
  void UpdateTransparencyAdded(IScreenItem& added);
  void UpdateTransparencyRemoved();
  void SetTransparentStack(bool transparent);
  void HideLoadingOverlay(bool hasOwnBackground);
  void RecoverFailedShow(IScreenItem& item, bool wasOnStack);
  int FindFromTop(ScreenType type) const;  // position of the highest screen of the class, or -1
  IScreenItem* ItemAt(int stackPositionFromTop) const;
  void ReportFailure(const char* what, ScreenType type, std::exception_ptr failure) const;

  ObjectRef<RectTransform> m_ScreenRootTransform;
  ObjectRef<RectTransform> m_InputBlockerRootTransform;
  IScreenItemContext* m_Context = nullptr;
  ILocator<IScreenItem>* m_Locator = nullptr;
  std::unique_ptr<ScreenLocator> m_ScreenLocator = std::make_unique<ScreenLocator>(true);
  std::unique_ptr<IScreenLoader> m_ScreenLoader;
  std::vector<IScreenItem*> m_ScreenStack;
  std::deque<std::shared_ptr<IScreenOperation<>>> m_ScreenOperations;
  bool m_ProcessIsRunning = false;
  std::vector<IScreenTransparency*> m_TransparencyReceivers;
  bool m_TransparentStack = true;
  IScreenLoadingOverlay* m_Loading = nullptr;
  bool m_LoadingShown = false;
  IInputBlocker* m_InputBlocker = nullptr;
  bool m_BackActionEnabled = true;
  std::vector<std::unique_ptr<ScreenItemBase>> m_Items;  // owns what the locator lists
};

}  // namespace Ostrel::Framework
