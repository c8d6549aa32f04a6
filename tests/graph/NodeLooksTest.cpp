#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeliverCapture.h"
#include "GraphFixture.h"
#include "effects/TimeAnimatorEngine.h"
#include "effects/TransformAnimator.h"
#include "graph/GraphAudio.h"
#include "graph/NodeCharged.h"
#include "graph/NodeExtraShielded.h"
#include "graph/NodePowered.h"
#include "graph/looks/BackgroundLine.h"
#include "graph/looks/Dye.h"
#include "graph/looks/IShieldWidget.h"
#include "graph/looks/NodeCaptureEffectSimple.h"
#include "graph/looks/NodeLooks.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/loop/Tween.h"
#include "platform/math/ColorHsv.h"
#include "platform/math/Random.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace Ostrel::Game {
namespace {

using namespace Framework;

constexpr int WIN = 1, LOSE = 2, WIN_LAST = 3, LOSE_LAST = 4;

struct AudioLog final : IGraphAudio {
  std::vector<int> played;
  void PlayAction(int id) override { played.push_back(id); }
};

// Okabe-Ito blue, vermillion and bluish green for the three sides.
constexpr Color PLAYER{0, 0.447f, 0.698f, 1}, RED{0.835f, 0.369f, 0, 1}, GREEN{0, 0.62f, 0.451f, 1};

class NodeLooksTest : public GraphTest {
 protected:
  NodeLooksTest() {
    Time::Reset();
    AgentSettingsID("P").GetSettings()->Color = PLAYER;
    AgentSettingsID("X").GetSettings()->Color = RED;
    AgentSettingsID("Y").GetSettings()->Color = GREEN;
    // A cache that also serves the capture burst, as the game's does.
    SceneObject::Destroy(&Cache->GetSceneObject());
    Cache = SceneObject::Create("Cache")->AddComponent<TemplateCache>(
        std::vector<TemplateCacheItem>{{TemplateRef<CachedTemplate<>>(Packets), 4, 4},
                                       {TemplateRef<CachedTemplate<>>(NodeLooks::CaptureEffect()), 2, 2}});
    Previous = GraphAudio::Set(&Audio);
  }
  ~NodeLooksTest() override {
    GraphAudio::Set(Previous);
    Tween::KillAll();
    Time::Reset();
  }

  template <class T = NodeSimple>
  T* Add(Vector2 position, const char* owner) {
    T* node = G->AddNode<T>(position, AgentSettingsID(owner));
    node->EnergyTemplate = Packets;
    node->PlayerWinNodeAudio = WIN;
    node->PlayerLoseNodeAudio = LOSE;
    node->PlayerWinLastNodeAudio = WIN_LAST;
    node->PlayerLoseLastNodeAudio = LOSE_LAST;
    return node;
  }
  // One packet from `from` big enough to take `to`, then the 0.1 s until the looks follow.
  void Capture(Node* from, Node* to) {
    DeliverCapture(from, to);
    if (HasFatalFailure()) return;
    std::size_t sounds = Audio.played.size(), bursts = Bursts().size();
    to->UpdateNode(0.05f, 1);
    EXPECT_EQ(Audio.played.size(), sounds) << "sound before the delay";
    EXPECT_EQ(Bursts().size(), bursts) << "burst before the delay";
    to->UpdateNode(0.06f, 1);
  }
  // Capture bursts taken from the pool, with their explosion colour.
  std::vector<Color> Bursts() const {
    std::vector<Color> out;
    for (auto* effect : Cache->GetSceneObject().GetComponentsInChildren<NodeCaptureEffectSimple>())
      out.push_back(effect->m_ExplosionParticles->StartColor);
    return out;
  }
  static float Hue(Color c) { return RgbToHsv(c).h; }

  AudioLog Audio;
  IGraphAudio* Previous = nullptr;
};

TEST_F(NodeLooksTest, EnergyGaugeFillsToTheThresholdThenTheArcAndSparks) {
  NodeSimple* node = Add({0, 0}, "P");
  node->MaxEnergy = 160;
  node->OverdriveEnergy = 80;
  G->Init(false);
  struct Case {
    float energy, fill, over, rate;
    bool sparks;
  } cases[] = {{0, 0, 0, 0, false},      {40, 0.5f, 0, 0, false}, {80, 1, 0, 0, false},
               {120, 1, 0.5f, 25, true}, {160, 1, 1, 50, true},   {80, 1, 0, 0, false}};
  for (const Case& c : cases) {
    node->Energy = c.energy;
    node->UpdateEnergyVisual();
    EXPECT_FLOAT_EQ(node->m_EnergyDisc->Radius, c.fill * 0.38f) << c.energy;
    EXPECT_FLOAT_EQ(node->m_EnergyDiscEdge->Radius, c.fill * 0.38f) << c.energy;
    EXPECT_FLOAT_EQ(node->m_EnergyDisc->Fill.RadialRadius, c.fill * 0.55f) << c.energy;
    DiscRenderer& arc = *node->m_EnergyOverdriveIndicator;
    EXPECT_NEAR(arc.AngleRadEnd - arc.AngleRadStart, -2 * Mathf::PI * c.over, 1e-5) << c.energy;
    EXPECT_EQ(node->m_OverdriveParticles->IsEmitting(), c.sparks) << c.energy;
    if (c.sparks) {
      EXPECT_FLOAT_EQ(node->m_OverdriveParticles->EmissionRate, c.rate) << c.energy;
    }
  }
}

// The read-out under the node shows the energy rounded down, follows every change (generation, a
// hit, a capture's remainder) and is rewritten only when the number it shows changes.
TEST_F(NodeLooksTest, EnergyReadOutShowsTheWholeEnergyAndChangesOnlyWithIt) {
  NodeSimple* node = Add({0, 0}, "P");
  node->MaxEnergy = 1000;
  G->Init(false);
  ASSERT_NE(node->m_EnergyText, nullptr);
  EXPECT_FALSE(node->m_EnergyText->RichText);
  struct Case {
    float energy;
    const char* shown;
  } cases[] = {{0, "0"},         {0.6f, "0"},  {1, "1"},        {41.99f, "41"},
               {41.9995f, "42"}, {160, "160"}, {999.5f, "999"}, {-3, "0"}};
  for (const Case& c : cases) {
    node->Energy = c.energy;
    node->UpdateEnergyVisual();
    EXPECT_EQ(node->m_EnergyText->Text, c.shown) << c.energy;
  }
  // The same number again leaves the text alone; another one rewrites it.
  node->m_EnergyText->Text = "kept";
  node->Energy = 0.4f;
  node->UpdateEnergyVisual();
  EXPECT_EQ(node->m_EnergyText->Text, "kept");
  node->Energy = 7.5f;
  node->UpdateEnergyVisual();
  EXPECT_EQ(node->m_EnergyText->Text, "7");
  // Through the simulation: a second of generation, then a frame drawn (ticks leave the looks to it).
  node->Energy = 10;
  node->SetEnergyPerSecond(5);
  for (int i = 0; i < 50; ++i) Tick(0.02f);
  EXPECT_EQ(node->m_EnergyText->Text, "7");
  Framework::DrawOrder::List();
  EXPECT_EQ(node->m_EnergyText->Text, std::to_string(NodeSimple::ShownEnergy(node->Energy)));
  EXPECT_EQ(node->m_EnergyText->Text, "15");
}

// Empty nodes of a side that makes no energy show no number; a taken one shows its energy.
TEST_F(NodeLooksTest, EmptyNeutralNodesShowNoNumber) {
  NodeSimple* player = Add({0, 0}, "P");
  NodeSimple* neutral = Add({2, 0}, "None");
  G->AddEdge(player, neutral);
  G->Init(false);
  struct Case {
    NodeSimple* node;
    float energy;
    const char* shown;
  } cases[] = {{player, 0, "0"}, {neutral, 0, ""}, {neutral, 3, "3"}, {neutral, 0.5f, ""}};
  for (const Case& c : cases) {
    c.node->Energy = c.energy;
    c.node->UpdateEnergyVisual();
    EXPECT_EQ(c.node->m_EnergyText->Text, c.shown) << c.node->AgentID.GetID() << " " << c.energy;
  }
  player->Energy = 200;
  Capture(player, neutral);
  ASSERT_EQ(neutral->AgentID.GetID(), "P");
  EXPECT_EQ(neutral->m_EnergyText->Text, std::to_string(NodeSimple::ShownEnergy(neutral->Energy)));
  EXPECT_FALSE(neutral->m_EnergyText->Text.empty());
}

TEST_F(NodeLooksTest, OwnerColourDyesShapesKeepingTheirBrightness) {
  Color shade{0.3f, 0.3f, 0.3f, 0.5f};
  Color dyed = Dye(shade, RED);
  EXPECT_NEAR(Hue(dyed), Hue(RED), 1e-4);
  EXPECT_NEAR(RgbToHsv(dyed).s, RgbToHsv(RED).s, 1e-4);
  EXPECT_NEAR(RgbToHsv(dyed).v, 0.3f, 1e-5);
  EXPECT_EQ(dyed.a, 0.5f);

  NodeSimple* mine = Add({0, 0}, "P");
  NodeSimple* neutral = Add({3, 0}, "None");
  G->AddEdge(mine, neutral);
  G->Init(false);
  for (VectorShape* shape : mine->m_AllShapes) EXPECT_NEAR(Hue(shape->Color), Hue(PLAYER), 1e-3);
  EXPECT_NEAR(Hue(mine->m_EnergyDisc->Fill.ColorEnd), Hue(PLAYER), 1e-3);
  // Owned nodes glow fully with their ambient particles on; neutral ones glow dimly without.
  EXPECT_EQ(mine->m_NodeGlow->Color.a, 1);
  EXPECT_EQ(neutral->m_NodeGlow->Color.a, 0.3f);
  EXPECT_TRUE(mine->m_BackgroundParticles[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(neutral->m_BackgroundParticles[0]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(mine->m_OverdriveParticles->StartColor, PLAYER);
}

TEST_F(NodeLooksTest, CaptureFeedbackComesWithTheDelayedLooks) {
  // Player, two opponents; every node joined to the first so any can attack any.
  NodeSimple* p1 = Add({0, 0}, "P");
  NodeSimple* p2 = Add({0, 3}, "P");
  NodeSimple* neutral = Add({3, 0}, "None");
  NodeSimple* x1 = Add({-3, 0}, "X");
  NodeSimple* y1 = Add({0, -3}, "Y");
  for (Node* n : std::vector<Node*>{p2, neutral, x1, y1}) G->AddEdge(p1, n);
  G->AddEdge(x1, y1);
  G->AddEdge(x1, p2);
  G->Init(false);

  // The player takes a neutral node while opponents play on: the win sound, no burst.
  Capture(p1, neutral);
  EXPECT_EQ(Audio.played, (std::vector<int>{WIN}));
  EXPECT_TRUE(Bursts().empty());
  EXPECT_EQ(neutral->PreviousAgentID(), AgentSettingsID("P"));

  // An opponent takes another opponent's node: a burst in the loser's colour, no sound.
  Capture(x1, y1);
  EXPECT_EQ(Audio.played.size(), 1u);
  EXPECT_EQ(Bursts(), (std::vector<Color>{GREEN}));

  // An opponent takes a player node while the player keeps others: burst in the player's colour.
  Capture(x1, p2);
  EXPECT_EQ(Audio.played.back(), LOSE);
  EXPECT_EQ(Bursts().back(), PLAYER);

  // The player wins nodes back; only taking X's very last node is the final win.
  Capture(p1, y1);
  EXPECT_EQ(Audio.played.back(), WIN);
  Capture(p1, x1);
  EXPECT_EQ(Audio.played.back(), WIN);
  Capture(p1, p2);
  EXPECT_EQ(Audio.played.back(), WIN_LAST);  // the last opponent is gone
}

TEST_F(NodeLooksTest, LosingTheLastNodePlaysTheLastLossSound) {
  NodeSimple* p = Add({0, 0}, "P");
  NodeSimple* x = Add({3, 0}, "X");
  G->AddEdge(p, x);
  G->Init(false);
  Capture(x, p);
  EXPECT_EQ(Audio.played, (std::vector<int>{LOSE_LAST}));
  EXPECT_EQ(Bursts(), (std::vector<Color>{PLAYER}));

  // Without the sounds set, nothing plays.
  NodeSimple* q = Add({0, 3}, "P");
  q->PlayerLoseNodeAudio = -1;
  G->AddEdge(q, x);
  G->Init(false);
  Capture(x, q);
  EXPECT_EQ(Audio.played.size(), 1u);
}

TEST_F(NodeLooksTest, CaptureSoundTableAndBurstRule) {
  Agents.Add("Q", Agent(true, true));  // a second side under the player's hand
  AgentSettingsID("Q").GetSettings()->Color = GREEN;
  constexpr int NONE = -1;
  struct Case {
    const char *before, *after;
    std::vector<const char*> active;  // the agents in play once the capture is counted
    bool winSet, loseSet;
    int sound;
    bool burst;  // in the previous owner's colour
  } cases[] = {
      {"P", "Q", {"Q", "X"}, true, true, NONE, true},     // from the player to the player
      {"P", "X", {"P", "X"}, true, true, LOSE, true},     // the player keeps other nodes
      {"P", "X", {"X"}, true, true, LOSE_LAST, true},     // the player's last node
      {"P", "X", {"X"}, true, false, NONE, true},         // no loss sound set: no last-loss sound either
      {"X", "P", {"P", "Y"}, true, true, WIN, true},      // opponents remain
      {"X", "P", {"P"}, true, true, WIN_LAST, true},      // the last opponent is gone
      {"X", "P", {"P"}, false, true, NONE, true},         // no win sound set: no last-win sound either
      {"X", "Y", {"P", "Y"}, true, true, NONE, true},     // between opponents
      {"None", "P", {"P", "X"}, true, true, WIN, false},  // a neutral node's first capture
      {"None", "X", {"P", "X"}, true, true, NONE, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " to " + c.after);
    NodeSimple* node = Add({x += 3, 0}, c.before);
    if (!c.winSet) node->PlayerWinNodeAudio = -1;
    if (!c.loseSet) node->PlayerLoseNodeAudio = -1;
    node->Init(G, 0);
    node->AgentID = AgentSettingsID(c.after);
    G->ActiveAgents.clear();
    for (const char* id : c.active) G->ActiveAgents.push_back(AgentSettingsID(id));
    Audio.played.clear();
    std::size_t bursts = Bursts().size();
    node->UpdateAgentVisual(false);
    EXPECT_EQ(Audio.played, c.sound == NONE ? std::vector<int>{} : std::vector<int>{c.sound});
    ASSERT_EQ(Bursts().size(), bursts + (c.burst ? 1 : 0));
    if (c.burst) {
      EXPECT_EQ(Bursts().back(), AgentSettingsID(c.before).GetSettings()->Color);
    }
  }
}

TEST_F(NodeLooksTest, OrderLinesRunRimToRimAndScroll) {
  NodeSimple* a = Add({0, 0}, "P");
  NodeSimple* b = Add({4, 3}, "P");
  a->Radius = 0.5f;
  b->Radius = 1;
  G->AddEdge(a, b);
  G->Init(false);
  EXPECT_FALSE(a->m_AttackLine->Enabled());
  a->SetAttackDirection(b, true);
  EXPECT_TRUE(a->m_AttackPlanLine->Enabled());
  EXPECT_FALSE(a->m_AttackLine->Enabled());
  a->ApplyAttackPlan();
  ASSERT_TRUE(a->m_AttackLine->Enabled());
  EXPECT_FALSE(a->m_AttackPlanLine->Enabled());
  EXPECT_NEAR(a->m_AttackLine->Start.x, 0.4f, 1e-5);
  EXPECT_NEAR(a->m_AttackLine->Start.y, 0.3f, 1e-5);
  EXPECT_NEAR(a->m_AttackLine->End.x, 4 - 0.8f, 1e-5);
  EXPECT_NEAR(a->m_AttackLine->End.y, 3 - 0.6f, 1e-5);

  // Dashes move by speed × dt and wrap at 1.
  a->m_AttackLineAnimationSpeed = 3;
  struct Step {
    float dt, offset;
  } steps[] = {{0.1f, 0.3f}, {0.2f, 0.9f}, {0.05f, 0.05f}, {0.3f, 0.95f}, {1.f, 0.95f}};
  for (const Step& s : steps) {
    a->UpdateAnimations(s.dt);
    EXPECT_NEAR(a->m_AttackLine->DashOffset, s.offset, 1e-4) << s.dt;
    EXPECT_NEAR(a->m_AttackPlanLine->DashOffset, s.offset, 1e-4) << s.dt;
  }
}

// Both order lines are rows of chevrons pointing at the target; the plan is narrower and fainter.
TEST_F(NodeLooksTest, OrderLinesAreChevronsThePlanFainter) {
  NodeSimple* a = Add({0, 0}, "P");
  G->Init(false);
  LineRenderer& order = *a->m_AttackLine;
  LineRenderer& plan = *a->m_AttackPlanLine;
  for (LineRenderer* line : {&order, &plan}) {
    EXPECT_TRUE(line->Dashed);
    EXPECT_GT(line->DashChevron, 0.f);
    // The arms reach back less than one period, so chevrons do not run into each other.
    EXPECT_LT(line->DashChevron * line->Thickness * 0.5f, line->DashSpacing);
  }
  EXPECT_LT(plan.Thickness, order.Thickness);
  EXPECT_LT(plan.Color.a, order.Color.a);
}

// Two nodes ordered against each other: each order keeps to the right of the edge, so the two rows
// of chevrons lie side by side, and the nodes stay where they are.
TEST_F(NodeLooksTest, OpposingOrdersRunSideBySide) {
  NodeSimple* a = Add({0, 0}, "P");
  NodeSimple* b = Add({4, 0}, "X");
  G->AddEdge(a, b);
  G->Init(false);
  a->SetAttackDirection(b, false);
  b->SetAttackDirection(a, false);
  float ay = a->m_AttackLine->GetSceneObject().Position().y;
  float by = b->m_AttackLine->GetSceneObject().Position().y;
  EXPECT_LT(ay, 0.f) << "right of a rightwards order";
  EXPECT_GT(by, 0.f) << "right of a leftwards order";
  EXPECT_GE(by - ay, a->m_AttackLine->Thickness) << "the rows do not overlap";
  EXPECT_EQ(a->Position(), Vector2(0, 0));
  EXPECT_EQ(b->Position(), Vector2(4, 0));
}

TEST_F(NodeLooksTest, ShieldWidgetsFollowTheShields) {
  NodeSimple* node = Add({0, 0}, "P");
  node->MaxShields = 3;
  G->Init(false);
  ASSERT_EQ(node->m_LineShields.size(), 3u);
  for (int shields = 0; shields <= 3; ++shields) {
    node->CurrentShields = shields;
    node->UpdateShieldVisual();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(node->m_LineShields[std::size_t(i)]->WidgetObject().ActiveSelf(), i < shields)
          << shields << i;
  }
}

TEST_F(NodeLooksTest, PoweredNodeShowsItsBallOnlyWithoutShields) {
  auto* node = Add<NodePowered>({0, 0}, "P");
  node->MaxShields = 2;
  G->Init(false);
  ASSERT_NE(node->m_PowerBall, nullptr);
  for (int shields : {0, 1, 2, 0}) {
    node->CurrentShields = shields;
    node->UpdateShieldVisual();
    EXPECT_EQ(node->m_PowerBall->ActiveSelf(), shields == 0) << shields;
  }
  // Out of overdrive the core rests at its tilt and the icon straight.
  node->m_IconHolder->SetLocalRotation(40);
  node->Energy = node->OverdriveEnergy * 1.5f;
  node->UpdateEnergyVisual();
  EXPECT_TRUE(node->m_OverdriveAction->Enabled());
  node->Energy = node->OverdriveEnergy;
  node->UpdateEnergyVisual();
  EXPECT_FALSE(node->m_OverdriveAction->Enabled());
  EXPECT_FLOAT_EQ(node->m_OverdriveAction->GetSceneObject().LocalRotation(), -17.153f);
  EXPECT_EQ(node->m_IconHolder->LocalRotation(), 0);
}

TEST_F(NodeLooksTest, KindsRunTheirOverdriveAnimationOnlyInOverdrive) {
  auto* charged = Add<NodeCharged>({0, 0}, "P");
  auto* fortress = Add<NodeExtraShielded>({3, 0}, "P");
  G->Init(false);
  FrameLoop::Frame(0.02f);  // starts the nodes
  ASSERT_EQ(charged->m_ArrowsOriginalPositions.size(), charged->m_Arrows.size());
  ASSERT_FALSE(charged->m_Arrows.empty());
  EXPECT_EQ(charged->m_ArrowsOriginalPositions[0], charged->m_Arrows[0]->LocalPosition());

  for (NodeSimple* node : std::vector<NodeSimple*>{charged, fortress}) {
    node->Energy = node->OverdriveEnergy + 1;
    node->UpdateEnergyVisual();
  }
  EXPECT_TRUE(charged->m_OverdriveAction->Enabled());
  EXPECT_TRUE(fortress->m_OverdriveAction->Enabled());
  for (int i = 0; i < 10; ++i) FrameLoop::Frame(0.05f);
  EXPECT_NE(fortress->m_OverdriveAction->GetSceneObject().LocalScale(), Vector3::One());  // it pulses

  for (NodeSimple* node : std::vector<NodeSimple*>{charged, fortress}) {
    node->Energy = node->OverdriveEnergy;
    node->UpdateEnergyVisual();
  }
  EXPECT_FALSE(charged->m_OverdriveAction->Enabled());
  EXPECT_FALSE(fortress->m_OverdriveAction->Enabled());
  EXPECT_EQ(fortress->m_OverdriveAction->GetSceneObject().LocalScale(), Vector3::One());
}

TEST_F(NodeLooksTest, DebugLabelListsEachOpponentInItsColour) {
  NodeSimple* node = Add({0, 0}, "None");
  G->Init(false);
  node->DebugAgent(AgentSettingsID("Y"), "defend 3");
  node->DebugAgent(AgentSettingsID("X"), "attack 1");
  EXPECT_EQ(node->m_DebugText->Text, "<color=#D55E00>attack 1</color>\n<color=#009E73>defend 3</color>\n");
  EXPECT_TRUE(node->m_DebugText->GetSceneObject().ActiveSelf());
  node->DebugAgent(AgentSettingsID("X"), "");
  EXPECT_EQ(node->m_DebugText->Text, "<color=#009E73>defend 3</color>\n");
}

TEST_F(NodeLooksTest, BackgroundLineKeepsMovingWithinItsRanges) {
  Random::InitState(7);
  auto* object = SceneObject::Create("Line");
  object->SetActive(false);
  auto* renderer = object->AddComponent<LineRenderer>();
  renderer->Start.y = 2;
  auto* line = object->AddComponent<BackgroundLine>();
  line->ChangeTimeFromTo = {0.2f, 0.4f};
  line->ThicknessFromTo = {0.02f, 0.04f};
  line->XFromTo = {-3, 3};
  line->HueFromTo = {0.5f, 0.6f};
  line->SaturationFromTo = {0.5f, 0.5f};
  line->BrightnessFromTo = {0.4f, 0.4f};
  line->AlphaFromTo = {0.1f, 0.2f};
  object->SetActive(true);
  ASSERT_EQ(line->Line(), renderer);

  float firstThickness = renderer->Thickness;
  bool thicknessChanged = false;
  for (int frame = 0; frame < 300; ++frame) {  // six seconds: many rounds of every animation
    FrameLoop::Frame(0.02f);
    ASSERT_GE(renderer->Thickness, 0.02f - 1e-6f);
    ASSERT_LE(renderer->Thickness, 0.04f + 1e-6f);
    ASSERT_GE(renderer->Start.x, -3 - 1e-5f);
    ASSERT_LE(renderer->End.x, 3 + 1e-5f);
    ASSERT_EQ(renderer->Start.y, 2);
    Hsv c = RgbToHsv(renderer->Color);
    ASSERT_NEAR(c.v, 0.4f, 1e-4);
    ASSERT_GE(c.a, 0.1f - 1e-5f);
    ASSERT_LE(c.a, 0.2f + 1e-5f);
    if (renderer->Thickness != firstThickness) thicknessChanged = true;
  }
  EXPECT_TRUE(thicknessChanged);
  EXPECT_EQ(Tween::ActiveCount(), 5u);  // still five, restarted over and over
  object->SetActive(false);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

}  // namespace
}  // namespace Ostrel::Game
