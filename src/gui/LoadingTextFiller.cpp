/*
 * Follows a loading bar each frame and appends the messages whose tenth has been reached.
 */
#include "gui/LoadingTextFiller.h"

#include <cmath>

namespace Ostrel::Game {

void LoadingTextFiller::Update() {
  float progress = 0;
  if (m_Type == 0 && m_LoadingImage) {
    progress = m_LoadingImage->FillAmount;
  } else if (m_Type == 1 && m_MaskController) {
    progress = m_MaskController->GetValue();
  } else {
    SetEnabled(false);  // nothing to follow
    return;
  }
  int tenths = int(std::floor(10 * progress));
  if (tenths <= m_counter) return;
  if (Framework::Text* text = m_TextField.Get()) {
    std::string lines = text->GetText();
    for (int line = m_counter; line < tenths && line < int(m_MessageList.size()); ++line)
      lines += "\n" + m_MessageList[std::size_t(line)];
    text->SetText(std::move(lines));
  }
  m_counter = tenths;
}

}  // namespace Ostrel::Game
