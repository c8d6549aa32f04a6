#pragma once
// The rating dialog, so far only what the rate-us command needs of it: its screen id, its class (the
// screen settings name its template by it) and its answer. The stars, buttons and template come with
// the dialog itself; until then the settings name a template that is not in the build, and the
// command reports the missing dialog instead of showing it.

#include "gui/IRateUsDialog.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class RateUsScreen : public Framework::ScreenView<RateUsScreen>, public IRateUsDialog {
  OSTREL_KEYS(RateUsScreen, Framework::Screen, IRateUsDialog)

 public:
  // How the dialog was last closed: reset at every show, set only by the rate button.
  CloseState LastCloseState = CloseState::RateUsLater;

  CloseState GetLastCloseState() const override { return LastCloseState; }
  int Stars() const override { return m_Stars; }

 protected:
  Framework::Task<> OnSetupBeforeShow() override {
    LastCloseState = CloseState::RateUsLater;
    m_Stars = 0;
    return Framework::Task<>::Completed();
  }

  int m_Stars = 0;
};

}  // namespace Ostrel::Game
