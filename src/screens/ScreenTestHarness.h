#pragma once
// Drives a screen holder on the headless clock for tests and tools: runs frames until a screen
// operation completes, clicks controls by path, and reads which screens are on the stack and which
// are visible.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"
#include "screens/ICloseScreenOperation.h"
#include "screens/IScreenOperation.h"
#include "screens/ScreenHolderBase.h"

namespace Ostrel::Framework {

class ScreenTestHarness {
 public:
  static constexpr float FRAME = 1.0f / 60;
  static constexpr int MAX_FRAMES = 1200;

  explicit ScreenTestHarness(ScreenHolderBase& holder) : m_Holder(holder) {}

  // Runs frames until `done` holds (checked before each frame); false when it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = MAX_FRAMES);
  void RunFrames(int count);
  // Runs frames until the holder's queue is empty and idle.
  bool RunUntilIdle(int maxFrames = MAX_FRAMES);
  // Runs frames until the show has ended; the view, or null when it never ended.
  template <class TScreen>
  TScreen* RunUntilShown(IScreenOperation<TScreen>* operation, int maxFrames = MAX_FRAMES) {
    return RunTask(operation->WaitForShow(), maxFrames);
  }
  // Runs frames until the screen has left the stack; the view, or null when it never did.
  template <class TScreen>
  TScreen* RunUntilHidden(IScreenOperation<TScreen>* operation, int maxFrames = MAX_FRAMES) {
    return RunTask(operation->WaitForHide(), maxFrames);
  }
  bool RunUntilDone(const std::shared_ptr<ICloseScreenOperation>& operation, int maxFrames = MAX_FRAMES);

  // Presses and releases the control at `path` (display area name first); false when the press
  // did not reach that control.
  bool Click(const std::string& path);

  // Class names of the screens on the stack, bottom first.
  std::vector<std::string> StackNames() const;
  // Class names of the screens on the stack whose objects are active (visible), bottom first.
  std::vector<std::string> VisibleNames() const;

 private:
  template <class T>
  T* RunTask(Task<T*> task, int maxFrames) {
    RunUntil([&] { return task.IsCompleted(); }, maxFrames);
    return task.IsSucceeded() ? task.Result() : nullptr;
  }

  ScreenHolderBase& m_Holder;
};

}  // namespace Ostrel::Framework
