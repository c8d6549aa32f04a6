#pragma once
// The record of one agent: the player, a computer opponent or the neutral side. A settings asset
// of the agent collection, one document per agent.

#include <string>
#include <utility>

#include "platform/math/Math.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class AgentSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(AgentSettings, Framework::SettingsAsset)

  // Name used in diagnostics, authored as "Name" (Name() is the asset's own name).
  std::string AgentName;
  // Its nodes and packets are tinted with it.
  Framework::Color Color{0.6f, 0.6f, 0.6f, 1};
  bool ControlledByPlayer = true;
  // False marks the neutral side: its nodes neither make energy nor act.
  bool GenerateEnergy = true;
  bool AILog = false;
  // Delays of a computer opponent's first move and between its moves (min, max), seconds.
  std::pair<float, float> TimeToFirstMove{0.f, 0.5f};
  std::pair<float, float> TimeBetweenMoves{5.f, 8.f};
  // The computer opponent's scoring.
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
    v("Name", AgentName);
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
