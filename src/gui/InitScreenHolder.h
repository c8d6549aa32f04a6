#pragma once
// The init scene's screen holder: a screen stack over the init scene's display area, with the
// loading overlay. The init scene shows no screens of its own.

#include <string>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "screens/InputBlocker.h"
#include "screens/ScreenHolder.h"

namespace Ostrel::Game {

class InitScreenHolder final : public Framework::ScreenHolder<Framework::IContext>,
                               public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(InitScreenHolder, Framework::ScreenHolderBase, Framework::IScreenHolder,
              Framework::IInitializable<Framework::IContext>)

 public:
  // Editor-set: the blocker, and the template of the loading overlay.
  Framework::InputBlocker* m_InputBlocker = nullptr;
  std::string m_ScreenLoadingOverlay;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}

 private:
  Framework::IScreenHolder* m_ThisHolder = nullptr;
};

}  // namespace Ostrel::Game
