/*
 * Carries the target of a close request and its done flag: SetScreenType arms the request, SetDone
 * ends it and WaitForDone polls the flag.
 */
#pragma once
// Close requests: one screen class, or everything above a screen class.

#include "platform/tasks/Wait.h"
#include "screens/ICloseScreenOperation.h"

namespace Ostrel::Framework {

class CloseScreenOperation : public ICloseScreenOperation {
 public:
  Framework::ScreenType ScreenType = KeyOf<void>();

  void SetScreenType(Framework::ScreenType screenType) {
    ScreenType = screenType;
    // Rearms the object, so it can carry another request after a finished one.
    m_Done = false;
  }
  void SetDone() { m_Done = true; }
  bool IsDone() const override { return m_Done; }
  Framework::ScreenType GetScreenType() const override { return ScreenType; }
  Task<> WaitForDone() override {
    // The condition reads through this, so the operation must outlive the wait.
    co_await Wait::Until([this] { return m_Done; });
  }

 private:
  bool m_Done = false;
};

class CloseUntilScreenOperation final : public CloseScreenOperation {
 public:
  bool FastClose = false;
  void SetType(bool fast) { FastClose = fast; }
};

}  // namespace Ostrel::Framework
