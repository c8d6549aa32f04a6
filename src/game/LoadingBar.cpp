/*
 * Traces a progress value before handing it on, so the record is complete even while no bar is
 * set.
 */
#include "game/LoadingBar.h"

#include "game/LifecycleTrace.h"
#include "platform/text/Format.h"

namespace Ostrel::Game {

void LoadingBar::OnProgressChange(float progress) {
  // Tested here as well because the number would otherwise be turned into text on every call.
  if (LifecycleTrace::Enabled()) LifecycleTrace::Write("progress", Framework::ToText(progress));
  if (m_Bar) m_Bar->OnProgressChange(progress);
}

}  // namespace Ostrel::Game
