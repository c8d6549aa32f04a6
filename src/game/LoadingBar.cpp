#include "game/LoadingBar.h"

#include "game/LifecycleTrace.h"
#include "platform/Format.h"

namespace Ostrel::Game {

void LoadingBar::OnProgressChange(float progress) {
  m_Progress = progress;
  if (LifecycleTrace::Enabled()) LifecycleTrace::Write("progress", Framework::ToText(progress));
}

}  // namespace Ostrel::Game
