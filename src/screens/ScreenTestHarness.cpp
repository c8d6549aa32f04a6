/*
 * Advances the frame loop in fixed steps until a condition on the holder or an operation holds,
 * and turns the holder's stack into class names that tests can compare. The waiting helpers all go
 * through RunUntil, so they share its frame limit: the default 1200 frames at 1/60 second make 20
 * seconds of simulated time.
 */
#include "screens/ScreenTestHarness.h"

#include "platform/loop/FrameLoop.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/ScriptedUiInput.h"
#include "screens/Screen.h"

namespace Ostrel::Framework {

bool ScreenTestHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  return FrameLoop::RunUntil(done, FRAME, maxFrames);
}

void ScreenTestHarness::RunFrames(int count) {
  for (int i = 0; i < count; ++i) FrameLoop::Frame(FRAME);
}

// Returns true straight away when no run is in progress, so queue the request before calling it.
bool ScreenTestHarness::RunUntilIdle(int maxFrames) {
  return RunUntil([this] { return !m_Holder.IsProcessRunning(); }, maxFrames);
}

bool ScreenTestHarness::RunUntilDone(const std::shared_ptr<ICloseScreenOperation>& operation, int maxFrames) {
  return RunUntil([&] { return operation->IsDone(); }, maxFrames);
}

bool ScreenTestHarness::Click(const std::string& path) {
  return ScriptedUiInput::Click(path);
}

std::vector<std::string> ScreenTestHarness::StackNames() const {
  std::vector<std::string> names;
  for (ScreenType type : m_Holder.StackTypes()) names.push_back(ShortTypeName(type));
  return names;
}

std::vector<std::string> ScreenTestHarness::VisibleNames() const {
  std::vector<std::string> names;
  for (IScreenItem* item : m_Holder.Stack()) {
    auto* screen = dynamic_cast<Screen*>(item->GetScreen());
    // An item whose screen is not loaded has no view, so the cast gives null and it is left out.
    if (screen && screen->GetSceneObject().ActiveInHierarchy())
      names.push_back(ShortTypeName(item->GetScreenType()));
  }
  return names;
}

}  // namespace Ostrel::Framework
