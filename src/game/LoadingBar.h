#pragma once
// The loading scene's progress bar: holds the last progress value it received, from 0 to 1.

#include "core/IProgressInfo.h"
#include "platform/Component.h"

namespace Ostrel::Game {

class LoadingBar final : public Framework::Component, public Framework::IProgressInfo {
  OSTREL_KEYS(LoadingBar, Framework::Component, Framework::IProgressInfo)

 public:
  void OnProgressChange(float progress) override;
  float Progress() const { return m_Progress; }

 private:
  float m_Progress = 0;
};

}  // namespace Ostrel::Game
