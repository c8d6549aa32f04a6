/*
 * Builds interface pieces in layers: Element places a rectangle, Picture adds an image to an
 * existing one, Label makes a child with text, and MakeButton joins the three with a click sound.
 * The localised forms first build the plain widget with its English text, then attach the term to
 * its text component.
 */
#include "gui/UiBuilder.h"

#include "audio/AudioController.h"
#include "gameaudio/GameSounds.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game::UiBuilder {

using namespace Framework;

RectTransform* Element(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
  RectTransform* rect = CreateUiObject(name, &parent);
  // Equal minimum and maximum anchors pin the element to one point, so its size does not follow
  // the parent's. An anchor of (0.5, 0) with position (0, 200) puts the centre 200 units above the
  // middle of the bottom edge.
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
  // The width alone decides: at zero or less, the height and the position are ignored as well and
  // the label fills its parent.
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

Text* LocalizedLabel(const std::string& name, SceneObject& parent, const std::string& term,
                     const std::string& english, float fontSize, Color color, Vector2 position,
                     Vector2 size) {
  Text* label = Label(name, parent, english, fontSize, color, position, size);
  // The English text is passed again as the fallback for a term without a translation, so the
  // label and its fallback start out the same.
  LocalizedText::Attach(*label, term, english);
  return label;
}

// Works on a finished button, since the caption is looked up among its children; a button without
// one comes back unchanged. Returning the button lets the call wrap MakeButton.
Button* Localize(Button* button, const std::string& term) {
  // The caption's English text stays for a term that no table has.
  if (Text* caption = button->GetSceneObject().GetComponentInChildren<Text>(true))
    LocalizedText::Attach(*caption, term, caption->GetText());
  return button;
}

Button* LocalizedButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                        Vector2 size, const char* sprite, Color color, const std::string& term,
                        const std::string& english, float fontSize) {
  // The order matters: MakeButton writes the English caption, which Localize then reads back as
  // the fallback.
  return Localize(MakeButton(name, parent, anchor, position, size, sprite, color, english, fontSize), term);
}

Button* MakeButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const char* sprite, Color color, const std::string& caption,
                   float fontSize) {
  RectTransform* rect = Element(name, parent, anchor, position, size);
  Picture(rect, sprite, color);
  Button* button = rect->GetSceneObject().AddComponent<Button>();
  rect->GetSceneObject().AddComponent<SoundPlayer>()->m_Action = {GameSounds::BUTTON_CLICK};
  // No size is given, so the caption stretches over the whole button. This child is also the text
  // that Localize finds.
  Label("Label", rect->GetSceneObject(), caption, fontSize, TEXT);
  return button;
}

Button* MakeButton(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size,
                   const char* sprite, Color color, const std::string& caption, float fontSize) {
  return MakeButton(name, parent, {0.5f, 0.5f}, position, size, sprite, color, caption, fontSize);
}

}  // namespace Ostrel::Game::UiBuilder
