#pragma once
// Gives memory back between two scenes: collects spare objects, releases unused assets, and leaves
// frames around each step so that objects destroyed at the end of a frame are gone first.

#include "core/Job.h"

namespace Ostrel::Framework {

class LoadCleanupJob final : public Job {
 public:
  explicit LoadCleanupJob(float progressWeight) : Job(progressWeight) {}
  Task<> Execute() override;
};

}  // namespace Ostrel::Framework
