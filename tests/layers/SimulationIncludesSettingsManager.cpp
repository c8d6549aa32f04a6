// The simulation gets its settings records from its caller.
#include "game/SettingsManager.h"
