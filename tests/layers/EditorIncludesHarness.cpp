// The editor is part of the game, not of the tools' harness.
#include "harness/HeadlessMatch.h"
