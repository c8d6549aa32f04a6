// The framework knows no game class.
#include "game/Game.h"
