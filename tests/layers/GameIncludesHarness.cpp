// The game does not depend on the tools' harness.
#include "harness/HeadlessMatch.h"
