// The harness serves tools, tests and benchmarks alike.
#include "cli/CliArgs.h"
