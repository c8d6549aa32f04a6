#pragma once
// Memory reclamation steps of a scene change. C++ has no garbage collector: what can give memory
// back is the code that keeps spare objects (caches, pools, loaded assets), and it registers here.
//   CollectGarbage        runs every collector at once, in registration order;
//   ReleaseUnusedAssets   runs the asset releasers one per frame, from the task step of the frame
//                         after the call; progress is the share that ran. It finishes in the step of
//                         the last one (with none registered: in the next frame's task step).

#include <functional>

#include "platform/tasks/AsyncOperation.h"

namespace Ostrel::Framework {

class Memory {
 public:
  static void CollectGarbage();
  static AsyncOperationRef ReleaseUnusedAssets();

  static int AddCollector(std::function<void()> collector);
  static int AddAssetReleaser(std::function<void()> releaser);
  // Removes a collector or releaser by the id it was added with.
  static void Remove(int id);
};

}  // namespace Ostrel::Framework
