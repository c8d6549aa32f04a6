#pragma once
// A dependency that takes its collaborators from a context when its manager initialises it, and
// lets go of them when the manager de-initialises it.

namespace Ostrel::Framework {

template <class TContext>
class IInitializable {
 public:
  virtual ~IInitializable() = default;

  // Take references to collaborators here; siblings later in the list are registered but not yet
  // initialised, so do not use them yet.
  virtual void Initialize(TContext& context) = 0;
  virtual void DeInitialize() = 0;
};

}  // namespace Ostrel::Framework
