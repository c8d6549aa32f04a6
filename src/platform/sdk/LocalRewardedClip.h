#pragma once
// The desktop stand-in for a rewarded video: a full-screen overlay with a countdown and a close
// button. Watching to the end earns the reward; closing before that earns nothing. It counts real
// frame time, so a paused game does not hold it. While it is up the back key closes it and nothing
// else: the screens under it never see the press.

#include <functional>

#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class Button;
class Text;

class LocalRewardedClip final : public Component {
  OSTREL_KEYS(LocalRewardedClip, Component)

 public:
  static constexpr const char* AREA_NAME = "RewardedVideo";
  static constexpr int SORT_ORDER = 30000;  // over every screen of the game

  // Builds the overlay in its own display area. finished runs when the countdown ends, closed when
  // the player closes it early; the overlay is destroyed after either.
  static LocalRewardedClip* Create(double seconds, std::function<void()> finished,
                                   std::function<void()> closed);

  double RemainingSeconds() const { return m_Remaining; }
  const Text* Countdown() const { return m_Countdown; }
  // Closes the clip as the close button does.
  void Close();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void End(bool finished);
  void ShowRemaining();

  double m_Remaining = 0;
  bool m_Ended = false;
  Text* m_Countdown = nullptr;
  Button* m_CloseButton = nullptr;
  std::function<void()> m_Finished;
  std::function<void()> m_Closed;
};

}  // namespace Ostrel::Framework
