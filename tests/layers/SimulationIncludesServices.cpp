// The simulation never calls a service.
#include "services/AdsService.h"
