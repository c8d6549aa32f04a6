/*
 * Stores a term with its English fallback and writes the translation to the Text on the same
 * object, on SetTerm, on enabling and on each language change while enabled.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/objects/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace Ostrel::Framework {

LocalizedText* LocalizedText::Attach(Text& label, std::string term, std::string english) {
  SceneObject& object = label.GetSceneObject();
  LocalizedText* localized = object.GetComponent<LocalizedText>();
  if (!localized) localized = object.AddComponent<LocalizedText>();
  localized->SetTerm(std::move(term), std::move(english));
  return localized;
}

void LocalizedText::SetTerm(std::string term, std::string english) {
  m_Term = std::move(term);
  m_English = std::move(english);
  Refresh();
}

void LocalizedText::Refresh() {
  // Without a term the label keeps the text it already has.
  if (m_Term.empty()) return;
  if (Text* label = GetSceneObject().GetComponent<Text>())
    label->SetText(Localization::Translate(m_Term, m_English));
}

void LocalizedText::OnEnable() {
  // A change made while the label was hidden shows as soon as it is back.
  Refresh();
  Localization::AddListener(this, [this] { Refresh(); });
}

void LocalizedText::OnDisable() {
  // The listener captures this, so it must not stay registered after the component is disabled.
  Localization::RemoveListener(this);
}

}  // namespace Ostrel::Framework
