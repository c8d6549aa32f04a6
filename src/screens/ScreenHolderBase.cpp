/*
 * Runs the show and close requests of a screen stack one after another. A request becomes an entry
 * in m_ScreenOperations, and Enqueue starts ProcessQueue, which returns at once if a run is under
 * way, because that run also picks up the new entry. ShowProcedure, CloseProcedure and
 * CloseUntilProcedure change m_ScreenStack, whose last element is the top screen, then bring
 * visibility and the transparency flag in line with it. InitializeHolder must come before the
 * first request, and DeInitialize lets the items go at the end.
 */
#include "screens/ScreenHolderBase.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/text/Format.h"

namespace Ostrel::Framework {

namespace {
constexpr const char* FIRST_SCREEN_AGAIN = "You are showing first screen again!! this is not allowed!!!";

class ScreenOperationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
}  // namespace

ScreenHolderBase::~ScreenHolderBase() = default;

// Takes ownership of the loader but only borrows the context and the input blocker, which may be
// null. CreateItem needs the locator made here, so no screen can be asked for earlier.
void ScreenHolderBase::InitializeHolder(IScreenItemContext* itemContext,
                                        std::unique_ptr<IScreenLoader> screenLoader,
                                        IInputBlocker* inputBlocker) {
  m_Context = itemContext;
  m_ScreenLoader = std::move(screenLoader);
  m_InputBlocker = inputBlocker;
  if (m_InputBlocker) {
    m_InputBlocker->SetParent(m_InputBlockerRootTransform.Get());
    m_InputBlocker->SetBlocker(false);
  }
  m_LoadingShown = false;
  m_ProcessIsRunning = false;
  m_TransparentStack = true;
  m_BackActionEnabled = true;
  m_ScreenLocator = std::make_unique<ScreenLocator>(true);
  m_Locator = m_ScreenLocator.get();
  // Room set aside to avoid early reallocations, not a limit on the number of screens.
  m_ScreenStack.reserve(64);
  m_TransparencyReceivers.reserve(16);
}

void ScreenHolderBase::SetLoadingOverlay(IScreenLoadingOverlay* screenLoadingOverlay) {
  m_Loading = screenLoadingOverlay;
  if (m_Loading) m_Loading->Init();
}

// --- items ---------------------------------------------------------------------------------------

ScreenItemBase& ScreenHolderBase::CreateItem(ScreenType type, ItemMaker make) {
  std::unique_ptr<ScreenItemBase> item = make();
  item->SetDependencies(this, m_Context, m_ScreenLoader.get(), type);
  ScreenItemBase& created = *item;
  // Moving the pointer does not move the item, so the reference taken above stays valid, also when
  // m_Items grows.
  m_Items.push_back(std::move(item));
  m_ScreenLocator->Register(static_cast<IScreenItem*>(&created));
  return created;
}

bool ScreenHolderBase::IsOnStack(const ScreenItemBase& item, bool onlyTopPosition) const {
  if (m_ScreenStack.empty()) return false;
  const IScreenItem* wanted = &item;
  if (onlyTopPosition) return m_ScreenStack.back() == wanted;
  return std::find(m_ScreenStack.begin(), m_ScreenStack.end(), wanted) != m_ScreenStack.end();
}

IScreenView* ScreenHolderBase::GetTopOnStack() const {
  return m_ScreenStack.empty() ? nullptr : m_ScreenStack.back()->GetScreen();
}

std::vector<ScreenType> ScreenHolderBase::StackTypes() const {
  std::vector<ScreenType> types;
  for (IScreenItem* item : m_ScreenStack) types.push_back(item->GetScreenType());
  return types;
}

IScreenItem* ScreenHolderBase::ItemAt(int stackPositionFromTop) const {
  // Position 0 is the top: with three screens, position 0 gives index 2 and position 2 gives index
  // 0. The position must be from 0 to size - 1.
  return m_ScreenStack[m_ScreenStack.size() - 1 - std::size_t(stackPositionFromTop)];
}

int ScreenHolderBase::FindFromTop(ScreenType type) const {
  for (int p = 0; p < int(m_ScreenStack.size()); ++p)
    if (ItemAt(p)->GetScreenType() == type) return p;
  return -1;
}

// --- requests ------------------------------------------------------------------------------------

void ScreenHolderBase::EnqueueShow(ScreenItemBase& item, bool addOnTop) {
  // Must precede Enqueue: the queue entry is the item itself, and ShowProcedure reads the
  // placement back through AddOnTop.
  item.BeginOperation(addOnTop);
  // The holder owns its items; the queue only points at them.
  Enqueue(std::shared_ptr<IScreenOperation<>>(std::shared_ptr<void>(), static_cast<IScreenItem*>(&item)));
}

std::shared_ptr<ICloseScreenOperation> ScreenHolderBase::Close(ScreenType screenType) {
  // Shared by the queue and the caller, so the caller can still use it after the queue has dropped
  // its entry.
  auto operation = std::make_shared<CloseScreenOperation>();
  operation->SetScreenType(screenType);
  Enqueue(operation);
  return operation;
}

std::shared_ptr<ICloseScreenOperation> ScreenHolderBase::CloseUntil(ScreenType type, bool fast) {
  auto operation = std::make_shared<CloseUntilScreenOperation>();
  operation->SetScreenType(type);
  operation->SetType(fast);
  Enqueue(operation);
  return operation;
}

void ScreenHolderBase::CloseLast() {
  // A back press during a transition is dropped, not queued, so pressing twice while a screen
  // fades does not close two.
  if (m_ProcessIsRunning || m_ScreenStack.empty()) return;
  Close(m_ScreenStack.back()->GetScreenType());
}

void ScreenHolderBase::Enqueue(std::shared_ptr<IScreenOperation<>> operation) {
  m_ScreenOperations.push_back(std::move(operation));
  ProcessQueue().Forget();
}

void ScreenHolderBase::RegisterTransparency(IScreenTransparency* receiver) {
  if (std::find(m_TransparencyReceivers.begin(), m_TransparencyReceivers.end(), receiver) ==
      m_TransparencyReceivers.end())
    m_TransparencyReceivers.push_back(receiver);
  receiver->SetTransparency(m_TransparentStack);
}

void ScreenHolderBase::UnregisterTransparency(IScreenTransparency* receiver) {
  std::erase(m_TransparencyReceivers, receiver);
}

void ScreenHolderBase::Tick(float time, bool backKeyWentDown) {
  m_ScreenLocator->OnUpdate(time);
  if (m_BackActionEnabled && backKeyWentDown) CloseLast();
}

void ScreenHolderBase::Update() {
  Tick(Time::DeltaTime(), Input::BackKeyDown());
}

// --- the queue -----------------------------------------------------------------------------------

void ScreenHolderBase::ReportFailure(const char* what, ScreenType type, std::exception_ptr failure) const {
  // The original failure is wrapped in an error naming the request and the class, such as "Closing
  // the screen OptionsScreen failed: ...".
  TaskFailures::Report(std::make_exception_ptr(ScreenOperationError(
      Format("{0} {1} failed: {2}", what, ShortTypeName(type), TaskFailures::Describe(failure)))));
}

Task<> ScreenHolderBase::ProcessQueue() {
  // A request made while a procedure is suspended lands here; the running loop finds its entry in
  // the queue.
  if (m_ProcessIsRunning) co_return;
  m_ProcessIsRunning = true;
  if (m_InputBlocker) m_InputBlocker->SetBlocker(true);
  while (!m_ScreenOperations.empty()) {
    // Moved out before the pop, so the operation stays alive while its procedure is awaited.
    std::shared_ptr<IScreenOperation<>> operation = std::move(m_ScreenOperations.front());
    m_ScreenOperations.pop_front();
    std::exception_ptr failure;
    if (auto* until = dynamic_cast<CloseUntilScreenOperation*>(operation.get())) {
      try {
        co_await CloseUntilProcedure(*until);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) ReportFailure("Closing the screens above", until->GetScreenType(), failure);
      // Marked done after a failure too, so that nobody waits forever on a close that went wrong.
      until->SetDone();
    } else if (auto* close = dynamic_cast<CloseScreenOperation*>(operation.get())) {
      try {
        co_await CloseProcedure(*close);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) ReportFailure("Closing the screen", close->GetScreenType(), failure);
      close->SetDone();
    } else if (auto* item = dynamic_cast<IScreenItem*>(operation.get())) {
      // Recorded before ShowProcedure changes the stack; recovery needs it to decide whether the
      // item is taken off.
      bool wasOnStack = std::find(m_ScreenStack.begin(), m_ScreenStack.end(), item) != m_ScreenStack.end();
      try {
        co_await ShowProcedure(*item);
      } catch (...) {
        failure = std::current_exception();
      }
      // On success or refusal ShowProcedure has already ended the operation; only a failure leaves
      // that to be done here.
      if (failure) {
        ReportFailure("Showing the screen", item->GetScreenType(), failure);
        RecoverFailedShow(*item, wasOnStack);
        item->EndOperation();
      }
    }
  }
  if (m_InputBlocker) m_InputBlocker->SetBlocker(false);
  m_ProcessIsRunning = false;
}

Task<> ScreenHolderBase::ShowProcedure(IScreenItem& item) {
  // Nothing is under an empty stack: a show there puts the screen on top.
  if (!item.AddOnTop() && m_ScreenStack.empty()) item.BeginOperation(true);
  bool addOnTop = item.AddOnTop();

  bool refused = false;
  if (addOnTop) {
    // A show on top is refused only if the class is the top already; deeper in the stack it may be
    // moved up. A show under the top is refused if the class is anywhere on the stack.
    refused = !m_ScreenStack.empty() && m_ScreenStack.back()->GetScreenType() == item.GetScreenType();
    if (!refused && !item.IsInitialized()) {
      m_LoadingShown = true;
      if (m_Loading) m_Loading->Show(item.GetScreenType(), &item).Forget();
    }
  } else {
    refused = FindFromTop(item.GetScreenType()) >= 0;
  }
  if (!refused && addOnTop && !m_ScreenStack.empty()) m_ScreenStack.back()->SetNotOnTop();
  if (refused) {
    item.EndOperation();
    co_return;
  }

  // Everything after this may run frames later, so the item's place in the stack is looked up only
  // now.
  co_await item.Initialize();

  auto found = std::find(m_ScreenStack.begin(), m_ScreenStack.end(), &item);
  // The bottom screen may not be moved: with A, B on the stack, showing A on top throws, while
  // with A, B, C showing B gives A, C, B.
  if (found == m_ScreenStack.begin() && found != m_ScreenStack.end())
    throw std::logic_error(FIRST_SCREEN_AGAIN);
  if (found != m_ScreenStack.end()) m_ScreenStack.erase(found);
  if (addOnTop || m_ScreenStack.empty())
    m_ScreenStack.push_back(&item);
  else
    m_ScreenStack.insert(m_ScreenStack.end() - 1, &item);

  co_await item.ShowAsync();

  if (m_LoadingShown) HideLoadingOverlay(item.HasOwnBackground());
  // Done after the show has finished, so the screens below are not hidden while the new one is
  // still appearing.
  ApplyVisibility(m_ScreenStack.back()->IsTransparent());
  UpdateTransparencyAdded(item);

  if (addOnTop) {
    std::optional<ScreenType> from;
    // The new screen is at position 0, so position 1 is the former top; on a first show there is
    // none and the value stays empty.
    if (m_ScreenStack.size() >= 2) from = ItemAt(1)->GetScreenType();
    OnTopScreenChanged(from, item.GetScreenType());
  }
  item.EndOperation();
}

Task<> ScreenHolderBase::CloseProcedure(CloseScreenOperation& operation) {
  // The last screen is never popped by a request: with one screen or none, OnCloseLastScreen is
  // called instead, whichever class was asked for.
  if (m_ScreenStack.size() < 2) {
    OnCloseLastScreen();
    co_return;
  }
  if (m_LoadingShown) HideLoadingOverlay(false);
  int position = FindFromTop(operation.GetScreenType());
  if (position < 0) co_return;
  // The screen may refuse; the operation is still marked done by ProcessQueue, so completion does
  // not prove that the screen closed.
  if (!ItemAt(position)->OnCanHideScreen(position == 0)) co_return;
  co_await CloseInternal(position);
}

Task<> ScreenHolderBase::CloseUntilProcedure(CloseUntilScreenOperation& operation) {
  if (m_ScreenStack.size() < 2) {
    OnCloseLastScreen();
    co_return;
  }
  if (m_LoadingShown) HideLoadingOverlay(false);
  // This equals the number of screens above the target: with A, B, C, D and target B it is 2. The
  // slow way fades out D and then C; the fast way removes C at once, then fades D. Unlike
  // CloseProcedure, this does not ask OnCanHideScreen.
  int target = FindFromTop(operation.GetScreenType());
  if (target < 0) co_return;
  if (!operation.FastClose) {
    for (int i = 0; i < target; ++i) co_await CloseInternal(0);
  } else {
    // The screens between close at once, the one just above the target first; the top fades last.
    for (int p = target - 1; p >= 0; --p) co_await CloseInternal(p);
  }
}

Task<> ScreenHolderBase::CloseInternal(int stackPositionFromTop) {
  IScreenItem* closing = ItemAt(stackPositionFromTop);
  // Taken off before any waiting, so the visibility and transparency rules below already see the
  // remaining stack. In A, B, C position 1 removes B.
  m_ScreenStack.erase(m_ScreenStack.end() - 1 - stackPositionFromTop);
  IScreenItem* newTop = m_ScreenStack.empty() ? nullptr : m_ScreenStack.back();
  // Position 1: the closing screen is still drawn over the new top while it fades.
  if (stackPositionFromTop == 0 && newTop) newTop->ShowInstant(true, 1);
  ApplyVisibility(newTop ? newTop->IsTransparent() : true);
  UpdateTransparencyRemoved();

  ScreenType type = closing->GetScreenType();
  // A covered screen goes without a fade, and the top stays the same, so only OnScreenClosed is
  // called.
  if (stackPositionFromTop != 0) {
    closing->HideInstant(false, stackPositionFromTop);
    OnScreenClosed(type);
    co_return;
  }
  co_await closing->HideAsync(0);
  if (newTop) OnTopScreenChanged(type, newTop->GetScreenType());
  OnScreenClosed(type);
}

// --- stack rules ---------------------------------------------------------------------------------

void ScreenHolderBase::ApplyVisibility(bool transparent) {
  // Starts below the top, whose transparency is the argument. A screen shows only if every one
  // above it is transparent: with A, B, C, D from the bottom, transparent D and C and opaque B, C
  // and B are shown and A is hidden but stays on the stack.
  for (int p = 1; p < int(m_ScreenStack.size()); ++p) {
    IScreenItem* item = ItemAt(p);
    if (transparent)
      item->ShowInstant(false, p);
    else
      item->HideInstant(true, p);
    transparent = transparent && item->IsTransparent();
  }
}

void ScreenHolderBase::UpdateTransparencyAdded(IScreenItem& added) {
  // Adding a screen can only turn the flag from true to false, so checking the new one is enough.
  if (m_TransparentStack && !added.IsTransparent()) SetTransparentStack(false);
}

void ScreenHolderBase::UpdateTransparencyRemoved() {
  // Removing a screen cannot make a transparent stack opaque; otherwise the rest are checked, and
  // an empty stack counts as transparent.
  if (m_TransparentStack) return;
  SetTransparentStack(std::all_of(m_ScreenStack.begin(), m_ScreenStack.end(),
                                  [](IScreenItem* item) { return item->IsTransparent(); }));
}

void ScreenHolderBase::SetTransparentStack(bool transparent) {
  if (transparent == m_TransparentStack) return;
  m_TransparentStack = transparent;
  // A receiver may unregister while it is told.
  std::vector<IScreenTransparency*> receivers = m_TransparencyReceivers;
  // Receivers are told in reverse order of registration, and only when the value has changed.
  for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) (*it)->SetTransparency(transparent);
}

void ScreenHolderBase::HideLoadingOverlay(bool hasOwnBackground) {
  if (m_Loading) m_Loading->Hide(hasOwnBackground);
  m_LoadingShown = false;
}

void ScreenHolderBase::RecoverFailedShow(IScreenItem& item, bool wasOnStack) {
  if (m_LoadingShown) HideLoadingOverlay(false);
  auto found = std::find(m_ScreenStack.begin(), m_ScreenStack.end(), &item);
  // An item that was on the stack before the failed show is kept; only one added by that show is
  // removed.
  if (found != m_ScreenStack.end() && !wasOnStack) {
    // Worked out before the erase, which invalidates the iterator.
    int position = int(m_ScreenStack.end() - 1 - found);
    m_ScreenStack.erase(found);
    if (item.IsInitialized()) {
      try {
        item.HideInstant(false, position);
      } catch (...) {
        ReportFailure("Hiding the failed screen", item.GetScreenType(), std::current_exception());
      }
    }
  }
  // The screen that was on top before stays the top, shown as it was.
  if (m_ScreenStack.empty()) return;
  try {
    // ShowProcedure may already have called SetNotOnTop on this screen, so it is told again that
    // it is the top.
    m_ScreenStack.back()->ShowInstant(true, 0);
    ApplyVisibility(m_ScreenStack.back()->IsTransparent());
  } catch (...) {
    ReportFailure("Restoring the screen", m_ScreenStack.back()->GetScreenType(), std::current_exception());
  }
  SetTransparentStack(std::all_of(m_ScreenStack.begin(), m_ScreenStack.end(),
                                  [](IScreenItem* i) { return i->IsTransparent(); }));
}

// --- shutdown ------------------------------------------------------------------------------------

void ScreenHolderBase::DeInitialize() {
  // Hidden from the top down; the stack is cleared only afterwards because ItemAt counts from its
  // current size.
  for (int p = 0; p < int(m_ScreenStack.size()); ++p) ItemAt(p)->HideInstant(false, p);
  m_ScreenStack.clear();
  // An item made by GetOnStack and never shown has nothing loaded to let go of.
  for (IScreenItem* item : m_ScreenLocator->Dependencies())
    if (item->IsInitialized()) item->DeInitialize();
  m_ScreenLocator->ReleaseAll();
}

}  // namespace Ostrel::Framework
