#pragma once
// Adds loading messages to a text as a loading bar fills: one new line for each tenth of progress
// reached, taken in order from the list and never past its end.

#include <string>
#include <vector>

#include "gui/RectMask2DController.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game {

class LoadingTextFiller : public Framework::Component {
  OSTREL_KEYS(LoadingTextFiller, Framework::Component)

 public:
  // Editor-set fields. Type 0 reads the image's fill amount, 1 the mask controller's value.
  void SetSource(int type, Framework::Image* loadingImage, RectMask2DController* maskController) {
    m_Type = type;
    m_LoadingImage = loadingImage;
    m_MaskController = maskController;
  }
  void SetTextField(Framework::Text* text) { m_TextField = text; }
  void SetMessages(std::vector<std::string> messages) { m_MessageList = std::move(messages); }

  int Counter() const { return m_counter; }

 protected:
  void Update() override;

 private:
  int m_Type = 0;
  Framework::ObjectRef<Framework::Text> m_TextField;
  Framework::ObjectRef<Framework::Image> m_LoadingImage;
  Framework::ObjectRef<RectMask2DController> m_MaskController;
  std::vector<std::string> m_MessageList;
  int m_counter = 0;
};

}  // namespace Ostrel::Game
