#pragma once
// Receives the progress of a long step, from 0 to 1 (a loading bar, or a job processor).

namespace Ostrel::Framework {

class IProgressInfo {
 public:
  virtual ~IProgressInfo() = default;
  virtual void OnProgressChange(float progress) = 0;
};

}  // namespace Ostrel::Framework
