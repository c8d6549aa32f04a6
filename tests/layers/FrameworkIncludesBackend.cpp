// The framework is written against no backend.
#include "platform/sdl/DesktopApp.h"
