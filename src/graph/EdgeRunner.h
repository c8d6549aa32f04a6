#pragma once
// One packet of energy travelling from the node that launched it to a neighbour. It arrives (and
// hands its energy to the target) or meets a packet of another agent and trades energy with it.
// Packets come from and go back to the TemplateCache; none is created or destroyed during play.

#include <cstdint>
#include <utility>

#include "graph/AgentSettingsID.h"
#include "graph/CachedTemplate.h"
#include "graph/TemplateRef.h"
#include "platform/math/Math.h"

namespace Ostrel::Game {

class Node;
class RunnerDestroyEffect;
class RunnerEnergyTransferEffect;

// Aligned to a cache line, with the fields every tick reads first: the move and the contact pass
// find all they read of this class in its first line. Concrete packets put their own per-tick fields
// first too, in the line after this class's.
class alignas(64) EdgeRunner : public CachedTemplate<EdgeRunner> {
  OSTREL_KEYS(EdgeRunner, CachedTemplate<EdgeRunner>)

 protected:
  bool m_ReachedEndNode = false;

 public:
  float Energy = 10;
  // Radius of the collision circle that meets other packets (a template value).
  float CollisionRadius = 0.1f;

 private:
  Framework::Vector2 m_Position;

 public:
  float Speed = 2;
  Node* EndNode = nullptr;
  Node* StartNode = nullptr;

 private:
  std::uint64_t m_FlightId = 0;

 protected:
  const EdgeRunner* m_LastCollision = nullptr;
  std::uint64_t m_LastCollisionFlight = 0;

 public:
  // The launcher's owner at launch; never changes during a flight.
  AgentSettingsID AgentID;
  int PlayerNodeAttackedAudio = -1;  // audio action ids; -1 = none
  int EnemyNodeAttackedAudio = -1;

  // The (x, y) of the packet in the graph plane.
  Framework::Vector2 Position() const { return m_Position; }
  bool ReachedEndNode() const { return m_ReachedEndNode; }
  const EdgeRunner* LastCollision() const { return m_LastCollision; }
  // Changes at every launch, so pooled instances are told apart from their previous flights.
  std::uint64_t FlightId() const { return m_FlightId; }
  // Taking part in contacts: not arrived and still carrying energy.
  bool InPlay() const { return !m_ReachedEndNode && Energy > 0; }

  void Init(Node* startNode, Node* endNode, float energy);
  void UpdateRunner(float deltaTime);
  // The animations (the roll) wait for drawing: the launcher brings them up to date with its own
  // looks (Node::BringLooksUpToDate).
  void BringLooksUpToDate() {
    if (m_AnimationTimeBehind > 0) UpdateAnimations(std::exchange(m_AnimationTimeBehind, 0.f));
  }
  void Finish();
  virtual void Deinit() {}
  // The contact report of the packets' collision circles (once per touching pair, to both).
  void OnRunnerContact(EdgeRunner& other);

  virtual void UpdateVisual(bool isInit) = 0;
  virtual void UpdateAnimations(float deltaTime) = 0;
  virtual void SpawnDestroyEffects();

  template <class V>
  void VisitFields(V& v) {
    v("Speed", Speed);
    v("CollisionRadius", CollisionRadius);
    v("PlayerNodeAttackedAudio", PlayerNodeAttackedAudio);
    v("EnemyNodeAttackedAudio", EnemyNodeAttackedAudio);
    v("Energy", Energy);
  }

 protected:
  void PlayNodeArrivedAudio(const AgentSettingsID& ownerAgentID, const AgentSettingsID& targetAgentID);
  void SetPosition(Framework::Vector2 position);
  // The drawn variants' removal: the destroy effect always, the transfer effect only after an
  // arrival, both tinted with the agent's colour at this packet's place.
  void SpawnEffects(const TemplateRef<RunnerDestroyEffect>& destroyEffect,
                    const TemplateRef<RunnerEnergyTransferEffect>& transferEffect);

 private:
  void DecreaseEnergy(float energyDecrease);

  float m_AnimationTimeBehind = 0;

  static inline std::uint64_t s_LastFlightId = 0;
};

}  // namespace Ostrel::Game
