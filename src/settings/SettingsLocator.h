#pragma once
// The settings locator: the dependency locator over settings objects that opt into it, so an
// object is found by its own class, each base class and each interface.

#include "core/DependencyLocator.h"
#include "settings/ILocatorSettings.h"

namespace Ostrel::Framework {

using SettingsLocator = DependencyLocator<ILocatorSettings>;

}  // namespace Ostrel::Framework
