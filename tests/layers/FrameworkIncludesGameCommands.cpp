// The command pipeline knows no game command or condition.
#include "gamecommands/ShowRateUsCommand.h"
