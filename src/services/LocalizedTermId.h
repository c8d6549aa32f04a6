#pragma once
// A reference to a term of the localisation tables.

#include <string>

#include "platform/text/Localization.h"

namespace Ostrel::Game {

struct LocalizedTermId {
  std::string m_TermId;

  // The term in the current language (English when that table lacks it), empty if no table has it.
  std::string GetTranslation() const {
    if (m_TermId.empty()) return {};
    return Framework::Localization::Translate(m_TermId);
  }

  template <class V>
  void VisitFields(V& v) {
    v("m_TermId", m_TermId);
  }
};

}  // namespace Ostrel::Game
