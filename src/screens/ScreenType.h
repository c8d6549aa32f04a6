#pragma once
// The class identity of a screen (or of any type an asset is loaded as): its type key, with its
// readable name for log lines and for the screen settings, which name screens by class.

#include <string>

#include "platform/objects/Object.h"

namespace Ostrel::Framework {

using ScreenType = TypeKey;

// The class name with its namespaces ("Ostrel::Game::ExitScreen").
std::string FullTypeName(TypeKey type);
// The class name alone ("ExitScreen").
std::string ShortTypeName(TypeKey type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(KeyOf<T>());
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(KeyOf<T>());
}

}  // namespace Ostrel::Framework
