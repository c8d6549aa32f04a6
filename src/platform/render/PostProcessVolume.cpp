/*
 * Keeps enabled volumes in a shared list through OnEnable and OnDisable; Main reads its front and
 * returns null when none is enabled.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/render/ViewRegistry.h"

namespace Ostrel::Framework {

PostProcessVolume* PostProcessVolume::Main() {
  auto& list = Detail::EnabledList<PostProcessVolume>();
  return list.empty() ? nullptr : list.front();
}

void PostProcessVolume::OnEnable() {
  Detail::AddEnabled(this);
}

void PostProcessVolume::OnDisable() {
  Detail::RemoveEnabled(this);
}

}  // namespace Ostrel::Framework
