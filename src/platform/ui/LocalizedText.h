#pragma once
// Keeps the text of the label on its object in the current language: it writes the translation of
// its term when it is enabled and whenever the language changes while it is. A term that no table
// has shows the English text it was given.

#include <string>

#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class Text;

class LocalizedText final : public Component {
  OSTREL_KEYS(LocalizedText, Component)

 public:
  // Adds one to the object of `label` (or reuses the one there) and shows `term` on it.
  static LocalizedText* Attach(Text& label, std::string term, std::string english = {});

  const std::string& Term() const { return m_Term; }
  // Shows another term; `english` is what shows when no table has it.
  void SetTerm(std::string term, std::string english = {});
  // Writes the current translation to the label now.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string m_Term;
  std::string m_English;
};

}  // namespace Ostrel::Framework
