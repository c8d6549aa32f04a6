// The framework knows no game class.
#include "graph/Graph.h"
