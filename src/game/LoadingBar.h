#pragma once
// What the loading scene registers with the loading service: it passes every progress value on to
// the scene's bar and records it in the lifecycle trace.

#include "core/IProgressInfo.h"

namespace Ostrel::Game {

class LoadingBar final : public Framework::IProgressInfo {
 public:
  explicit LoadingBar(Framework::IProgressInfo* bar = nullptr) : m_Bar(bar) {}
  void SetBar(Framework::IProgressInfo* bar) { m_Bar = bar; }

  void OnProgressChange(float progress) override;

 private:
  Framework::IProgressInfo* m_Bar;
};

}  // namespace Ostrel::Game
