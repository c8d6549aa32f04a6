// The simulation never sees a screen.
#include "gui/MainGameScreen.h"
