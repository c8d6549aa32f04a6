/*
 * Switches two sets of icons and objects so that just one of them shows: the free credit's or the
 * advertisement's.
 */
#include "gui/FreeOrAdIndicator.h"

#include <string>

namespace Ostrel::Game {

using namespace Framework;

namespace {

void SetShown(const ObjectRef<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// A count of 2 shows the free set and "2"; 0 or less shows the advertisement's.
void FreeOrAdIndicator::Setup(int freeCount) {
  const bool free = freeCount > 0;
  SetShown(m_AdIcon, !free);
  SetShown(m_FreeIcon, free);
  if (Text* count = m_FreeCount.Get()) count->SetText(std::to_string(freeCount));
  for (const auto& object : m_AdOnlyObjects) SetShown(object, !free);
  for (const auto& object : m_FreeOnlyObjects) SetShown(object, free);
}

}  // namespace Ostrel::Game
