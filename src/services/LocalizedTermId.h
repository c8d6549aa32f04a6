#pragma once
// A reference to a term of the localisation tables.

#include <string>

namespace Ostrel::Game {

struct LocalizedTermId {
  std::string m_TermId;

  // The term in the current language, empty when there is none. The game has no localisation
  // tables yet, so no term has a translation and callers fall back to their English texts; this is
  // where the tables plug in.
  std::string GetTranslation() const { return {}; }

  template <class V>
  void VisitFields(V& v) {
    v("m_TermId", m_TermId);
  }
};

}  // namespace Ostrel::Game
