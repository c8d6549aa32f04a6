#pragma once
// The dialogs the match screen opens on top of itself to skip a level or super-charge its start
// node. Each task completes once its dialog has been hidden again.

#include "platform/tasks/Task.h"

namespace Ostrel::Game {

class IBoostScreens {
 public:
  virtual ~IBoostScreens() = default;

  // Runs the skip dialog to its end; a granted skip has raised CurrentLevelID.
  virtual Framework::Task<> ShowSkipLevel() = 0;
  // Runs the charge dialog to its end; true when the player took the charge.
  virtual Framework::Task<bool> ShowChargeStartNode() = 0;
};

}  // namespace Ostrel::Game
