#include "gameplay/TutorialDragHint.h"

#include <string>

#include "gameplay/StopLoopOnNodeAttack.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/looks/SortingLayers.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/AnimationHandler.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr Color FINGER{1.0f, 0.97f, 0.88f, 1};
constexpr Color FINGER_GLOW{1.0f, 0.85f, 0.45f, 1};

// Times of one round, in seconds.
constexpr float PRESSED = 0.3f;   // the tip has come down on the node
constexpr float ARRIVED = 1.45f;  // ... and reached the target
constexpr float LIFTED = 1.8f;    // ... and faded out
// Hidden from LIFTED to the end: longer than the trail lasts, so the trail never joins the
// target to the next press.

AnimationTrack Track(std::string path, std::string property, std::vector<AnimationKey> keys) {
  AnimationTrack track;
  track.Path = std::move(path);
  track.Property = std::move(property);
  track.Keys = std::move(keys);
  return track;
}

// The drag eases in and out; a few keys are enough for the clip's linear blend between them.
std::vector<AnimationKey> DragKeys(float from, float to) {
  std::vector<AnimationKey> keys{{0, from}, {PRESSED, from}};
  constexpr int STEPS = 6;
  for (int i = 1; i <= STEPS; ++i) {
    float t = float(i) / STEPS;
    float eased = t * t * (3 - 2 * t);
    keys.push_back({PRESSED + (ARRIVED - PRESSED) * t, from + (to - from) * eased});
  }
  return keys;
}

DiscRenderer* Disc(SceneObject& parent, const char* name, float radius, Color color, int order) {
  DiscRenderer* disc = SceneObject::Create(name, &parent)->AddComponent<DiscRenderer>();
  disc->Radius = radius;
  disc->Color = color;
  disc->SortingLayer = SortingLayers::Labels;
  disc->SortingOrder = order;
  return disc;
}

}  // namespace

StopLoopOnNodeAttack* TutorialDragHint::Create(Graph& graph, Node* from, Node* to) {
  SceneObject* root = SceneObject::Create("TutorialHint", &graph.GetSceneObject());
  root->SetActive(false);  // the parts are wired before anything wakes
  auto* self = root->AddComponent<TutorialDragHint>();
  self->From = from;
  self->To = to;

  SceneObject* finger = SceneObject::Create("Finger", root);
  auto* trail = finger->AddComponent<TrailRenderer>();
  trail->Time = 0.35f;
  trail->StartWidth = 0.3f;
  trail->EndWidth = 0;
  trail->StartColor = {FINGER_GLOW.r, FINGER_GLOW.g, FINGER_GLOW.b, 0.7f};
  trail->EndColor = {FINGER_GLOW.r, FINGER_GLOW.g, FINGER_GLOW.b, 0};
  trail->SortingLayer = SortingLayers::Labels;
  DiscRenderer* glow = Disc(*finger, "Glow", 0.75f, FINGER_GLOW, 1);
  glow->ColorMode = DiscColorMode::Radial;
  glow->ColorInner = {FINGER_GLOW.r, FINGER_GLOW.g, FINGER_GLOW.b, 0.55f};
  glow->ColorOuter = {FINGER_GLOW.r, FINGER_GLOW.g, FINGER_GLOW.b, 0};
  DiscRenderer* ring = Disc(*finger, "Ring", 0.42f, FINGER, 2);
  ring->Type = DiscType::Ring;
  ring->Thickness = 0.06f;
  Disc(*finger, "Tip", 0.26f, FINGER, 3);

  Vector2 a = from->Position(), b = to->Position();
  AnimationClip& clip = *self->m_Clip;
  clip.SetName("TutorialDrag");
  clip.Length = LENGTH;
  clip.Tracks = {
      Track("Finger", "Position.x", DragKeys(a.x, b.x)),
      Track("Finger", "Position.y", DragKeys(a.y, b.y)),
      Track("Finger", "Position.z", {{0, 0}}),
      // Comes down on the node (large and faint to small and clear), lifts off at the target.
      Track("Finger", "Scale", {{0, 1.6f}, {PRESSED, 1}, {ARRIVED, 1}, {LIFTED, 1.4f}}),
      Track("Finger", "Active", {{0, 1}, {LIFTED, 1}, {LIFTED + 0.01f, 0}}),
      Track("Finger/Tip", "Color.a", {{0, 0}, {PRESSED, 0.95f}, {ARRIVED, 0.95f}, {LIFTED, 0}}),
      Track("Finger/Ring", "Color.a", {{0, 0}, {PRESSED, 0.8f}, {ARRIVED, 0.8f}, {LIFTED, 0}}),
  };

  auto* player = root->AddComponent<AnimationPlayer>();
  player->UnscaledTime = true;
  auto* handler = root->AddComponent<AnimationHandler>();
  handler->m_Animation = player;
  auto* stop = root->AddComponent<StopLoopOnNodeAttack>();
  stop->ReactToNode = from;
  stop->AnimationHandler = handler;
  stop->Animation = player;
  stop->Clip = &clip;
  clip.Sample(*root, LENGTH);  // hidden until the first round starts
  root->SetActive(true);
  return stop;
}

}  // namespace Ostrel::Game
