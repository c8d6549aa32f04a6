#pragma once
// A packet drawn with meshes; bigger with more energy, with a small extra-energy marker and a
// steady roll. EnergyRunnerMeshFast is the same packet in a pool of its own.

#include "graph/EdgeRunner.h"
#include "graph/RunnerDestroyEffect.h"
#include "graph/RunnerEnergyTransferEffect.h"

namespace Ostrel::Game {

class EnergyRunnerMesh : public EdgeRunner {
  OSTREL_KEYS(EnergyRunnerMesh, EdgeRunner)

 public:
  TemplateRef<RunnerDestroyEffect> m_DestroyEffect;
  TemplateRef<RunnerEnergyTransferEffect> m_EnergyTransferEffect;
  float m_RotationSpeed = 50;
  float m_DefaultEnergy = 10;
  Framework::SceneObject* m_ExtraEnergyTransform = nullptr;

  void UpdateVisual(bool isInit) override;
  void UpdateAnimations(float deltaTime) override;
  void SpawnDestroyEffects() override;

  float Roll() const { return m_Roll; }

  template <class V>
  void VisitFields(V& v) {
    EdgeRunner::VisitFields(v);
    v("m_RotationSpeed", m_RotationSpeed);
    v("m_DefaultEnergy", m_DefaultEnergy);
  }

 private:
  float m_Roll = 0;
};

}  // namespace Ostrel::Game
