#pragma once
// A packet drawn with vector shapes and trails. Its looks follow its energy: bigger with more
// energy, an extra-energy marker from three default packets on, wider trails, a steady roll.

#include <array>
#include <cstddef>
#include <vector>

#include "graph/EdgeRunner.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "graph/looks/RunnerEnergyTransferEffect.h"

namespace Ostrel::Framework {
class DiscRenderer;
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
class VectorShape;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class EdgeRunnerSimple : public EdgeRunner {
  OSTREL_KEYS(EdgeRunnerSimple, EdgeRunner)

 private:
  // The roll of every tick first, in one line of its own (see EdgeRunner). The horseshoes and their
  // objects as last seen: the roll compares the list with the discs kept here and writes the objects
  // directly, instead of waiting for each disc to load before its object's address is known. Longer
  // lists (the shipped packets have one horseshoe) are walked.
  static constexpr std::size_t ROLL_CACHE = 1;
  alignas(64) float m_Roll = 0;

 public:
  float m_RotationSpeed = 50;
  std::vector<Framework::DiscRenderer*> m_HorseShoes;

 private:
  std::size_t m_RollCount = 0;
  std::array<Framework::SceneObject*, ROLL_CACHE> m_RollObjects{};
  std::array<Framework::DiscRenderer*, ROLL_CACHE> m_RollDiscs{};

 public:
  TemplateRef<RunnerDestroyEffect> m_DestroyEffect;
  TemplateRef<RunnerEnergyTransferEffect> m_EnergyTransferEffect;
  float m_DefaultEnergy = 10;
  Framework::SceneObject* m_ExtraEnergyTransform = nullptr;
  float m_MinTrailWidth = 0.05f;
  float m_TrailWidthExtraEnergyMultiplier = 0.02f;
  std::vector<Framework::VectorShape*> m_AllShapes;
  std::vector<Framework::TrailRenderer*> m_TrailRenderers;
  // Off for packets whose looks are all set by hand (tests, tools).
  bool BuildDefaultLooks = true;

  void OnNewInstance() override;

  void UpdateVisual(bool isInit) override;
  void UpdateAnimations(float deltaTime) override;
  void SpawnDestroyEffects() override;

  // Presentation values: the spin of the horseshoe discs (degrees) and the width of trails and
  // horseshoe discs.
  float Roll() const { return m_Roll; }
  float TrailWidth() const { return m_TrailWidth; }

  template <class V>
  void VisitFields(V& v) {
    EdgeRunner::VisitFields(v);
    v("m_AllShapes", m_AllShapes);
    v("m_DestroyEffect", m_DestroyEffect);
    v("m_EnergyTransferEffect", m_EnergyTransferEffect);
    v("m_RotationSpeed", m_RotationSpeed);
    v("m_DefaultEnergy", m_DefaultEnergy);
    v("m_ExtraEnergyTransform", m_ExtraEnergyTransform);
    v("m_HorseShoes", m_HorseShoes);
    v("m_TrailRenderers", m_TrailRenderers);
    v("m_MinTrailWidth", m_MinTrailWidth);
    v("m_TrailWidthExtraEnergyMultiplier", m_TrailWidthExtraEnergyMultiplier);
    v("m_Glow", m_Glow);
    v("BuildDefaultLooks", BuildDefaultLooks);
  }

 private:
  void ApplyRoll();
  bool RollCacheCurrent() const;

  Framework::SpriteRenderer* m_Glow = nullptr;
  float m_TrailWidth = 0.05f;
};

}  // namespace Ostrel::Game
