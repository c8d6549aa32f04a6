// The GL renderer serves every GL backend, so it knows none of them.
#include "platform/sdl/SdlWindow.h"
