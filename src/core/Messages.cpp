#include "core/Messages.h"

namespace Ostrel::Framework {

Messages::SignalTable& Messages::Table() {
  // Built on first use, so channels may be subscribed to from any static initialiser.
  static SignalTable table;
  return table;
}

}  // namespace Ostrel::Framework
