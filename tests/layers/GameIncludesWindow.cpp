// Backends are chosen in the executables, never in game code.
#include "platform/sdl/DesktopApp.h"
