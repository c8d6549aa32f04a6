#pragma once
// A close request in a holder's queue: done once the holder has processed it (also when nothing
// was closed).

#include "platform/tasks/Task.h"
#include "screens/IScreenOperation.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class ICloseScreenOperation : public virtual IScreenOperation<> {
 public:
  virtual bool IsDone() const = 0;
  virtual ScreenType GetScreenType() const = 0;
  // Completes on the first frame on which the request is done.
  virtual Task<> WaitForDone() = 0;
};

}  // namespace Ostrel::Framework
