#include "gui/UiBuilder.h"

#include "audio/AudioController.h"
#include "gameaudio/GameSounds.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game::UiBuilder {

using namespace Framework;

RectTransform* Element(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
  RectTransform* rect = CreateUiObject(name, &parent);
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* Element(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size) {
  return Element(name, parent, {0.5f, 0.5f}, position, size);
}

Image* Picture(RectTransform* rect, const char* sprite, Color color, bool catchesPointer) {
  Image* image = rect->GetSceneObject().AddComponent<Image>();
  image->Sprite = sprite;
  image->color = color;
  image->RaycastTarget = catchesPointer;
  return image;
}

Text* Label(const std::string& name, SceneObject& parent, const std::string& text, float fontSize,
            Color color, Vector2 position, Vector2 size) {
  RectTransform* rect = CreateUiObject(name, &parent);
  if (size.x > 0) {
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
  } else {
    rect->StretchToParent();
  }
  Text* label = rect->GetSceneObject().AddComponent<Text>();
  label->SetText(text);
  label->FontSize = fontSize;
  label->color = color;
  return label;
}

Button* MakeButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const char* sprite, Color color, const std::string& caption,
                   float fontSize) {
  RectTransform* rect = Element(name, parent, anchor, position, size);
  Picture(rect, sprite, color);
  Button* button = rect->GetSceneObject().AddComponent<Button>();
  rect->GetSceneObject().AddComponent<SoundPlayer>()->m_Action = {GameSounds::BUTTON_CLICK};
  Label("Label", rect->GetSceneObject(), caption, fontSize, TEXT);
  return button;
}

Button* MakeButton(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size,
                   const char* sprite, Color color, const std::string& caption, float fontSize) {
  return MakeButton(name, parent, {0.5f, 0.5f}, position, size, sprite, color, caption, fontSize);
}

}  // namespace Ostrel::Game::UiBuilder
