#pragma once
// A reference to a term of the localisation tables.

#include <string>

namespace Ostrel::Game {

struct LocalizedTermId {
  std::string m_TermId;

  template <class V>
  void VisitFields(V& v) {
    v("m_TermId", m_TermId);
  }
};

}  // namespace Ostrel::Game
