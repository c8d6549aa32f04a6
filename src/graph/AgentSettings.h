#pragma once
// The record of one agent: the player, a computer opponent or the neutral side.
//
// Interim form: a plain record with the authored field list, kept in AgentSettingsCollection until
// the settings store's collection classes carry it. Graph code reads only these fields.

#include <string>
#include <utility>

#include "platform/Math.h"

namespace Ostrel::Game {

struct AgentSettings {
  std::string Name;
  Framework::Color Color{0.6f, 0.6f, 0.6f, 1};
  bool ControlledByPlayer = true;
  bool GenerateEnergy = true;
  bool AILog = false;
  std::pair<float, float> TimeToFirstMove{0.f, 0.5f};
  std::pair<float, float> TimeBetweenMoves{5.f, 8.f};
  float m_AIEnergyFlowPrefferenceWeight = 0;
  float m_AIStrongSelfPrefferenceWeight = 1;
  float m_AIWeakTargetPrefferenceWeight = 1;
  float m_AIPreferMoreConnectionsWeight = 0;
  float m_AISelfPrefferenceMultiplier = 1;
  float m_AIEmptyPrefferenceMultiplier = 1;
  float m_AIEnemyPrefferenceMultiplier = 1;
  float m_AIRandomModifier = 0;

  template <class V>
  void VisitFields(V& v) {
    v("Name", Name);
    v("Color", Color);
    v("ControlledByPlayer", ControlledByPlayer);
    v("GenerateEnergy", GenerateEnergy);
    v("AILog", AILog);
    v("TimeToFirstMove", TimeToFirstMove);
    v("TimeBetweenMoves", TimeBetweenMoves);
    v("m_AIEnergyFlowPrefferenceWeight", m_AIEnergyFlowPrefferenceWeight);
    v("m_AIStrongSelfPrefferenceWeight", m_AIStrongSelfPrefferenceWeight);
    v("m_AIWeakTargetPrefferenceWeight", m_AIWeakTargetPrefferenceWeight);
    v("m_AIPreferMoreConnectionsWeight", m_AIPreferMoreConnectionsWeight);
    v("m_AISelfPrefferenceMultiplier", m_AISelfPrefferenceMultiplier);
    v("m_AIEmptyPrefferenceMultiplier", m_AIEmptyPrefferenceMultiplier);
    v("m_AIEnemyPrefferenceMultiplier", m_AIEnemyPrefferenceMultiplier);
    v("m_AIRandomModifier", m_AIRandomModifier);
  }
};

}  // namespace Ostrel::Game
