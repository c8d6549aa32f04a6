#pragma once
// What the rate-us command reads of the rating dialog once it has closed: how it was closed, and how
// many stars were lit. Any way of closing other than the rate button reads RateUsLater.

namespace Ostrel::Game {

class IRateUsDialog {
 public:
  enum class CloseState { RateUsLater = 0, RateUsClicked = 1 };

  virtual ~IRateUsDialog() = default;
  virtual CloseState GetLastCloseState() const = 0;
  // 0 to 5; at least 1 whenever the rate button closed the dialog.
  virtual int Stars() const = 0;
};

}  // namespace Ostrel::Game
