// The simulation is written against no backend.
#include "platform/headless/ScriptedInput.h"
