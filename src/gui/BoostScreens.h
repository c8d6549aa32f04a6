#pragma once
// Opens the boost dialogs on top of the screen stack for the match screen and waits until they
// have been hidden again.

#include "gui/IBoostScreens.h"
#include "platform/objects/Object.h"

namespace Ostrel::Framework {
class IScreenHolder;
}

namespace Ostrel::Game {

class BoostScreens final : public Framework::Object, public IBoostScreens {
  OSTREL_KEYS(BoostScreens, Framework::Object, IBoostScreens)

 public:
  // On the scene's screen holder; without one no dialog opens and nothing is granted.
  explicit BoostScreens(Framework::IScreenHolder* holder = nullptr) : m_ScreenHolder(holder) {}
  void SetScreenHolder(Framework::IScreenHolder* holder) { m_ScreenHolder = holder; }

  Framework::Task<> ShowSkipLevel() override;
  Framework::Task<bool> ShowChargeStartNode() override;

 private:
  Framework::IScreenHolder* m_ScreenHolder = nullptr;
};

}  // namespace Ostrel::Game
