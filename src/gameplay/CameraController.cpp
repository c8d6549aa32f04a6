/*
 * Builds the match's camera rig and then steers it through stored flags and camera priorities. A
 * graph load refills the group camera's target group, while zoom, banner and hint changes all end
 * in one function that derives the framing from the flags. The close-up takes over by raising its
 * priority above the group camera's. Effect calls set a bloom target or overwrite an intensity,
 * and the per-frame update does the easing, so a flash needs no timer.
 */
#include "gameplay/CameraController.h"

#include <algorithm>
#include <cmath>

#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/LevelLoader.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
bool Approximately(float a, float b) {
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

// Moves the value towards target by frame time × force of the way, snapping once within
// minLerpValue; true while the result is not about 0.
template <class Get, class Set>
bool LerpEffectValue(Get getter, Set setter, float target, float minLerpValue, float force, float deltaTime) {
  float value = getter();
  if (!Approximately(value, target)) {
    // The clamp keeps a long frame from overshooting. At force 5 a frame of 0.02 s covers a tenth
    // of the way, so 1.5 heading for 5 becomes 1.85; from 0.2 s on the target is reached at once.
    float next = value + (target - value) * Mathf::Clamp01(deltaTime * force);
    // Each step covers only a share of the remaining distance, so without the snap the value would
    // creep towards the target for many frames.
    if (std::fabs(next - target) < minLerpValue) next = target;
    setter(next);
    value = next;
  }
  return !Approximately(value, 0);
}
}  // namespace

CameraController* CameraController::CreateRig(Scene* scene, LevelLoader* loader, OrthographicCamera* output) {
  SceneObject* root = SceneObject::Create("CameraController", nullptr, scene);
  // Inactive until every field is set, so the controller links to the loader when it wakes.
  root->SetActive(false);
  auto* controller = root->AddComponent<CameraController>();
  controller->m_LevelLoader = loader;
  controller->m_Brain = (output ? &output->GetSceneObject() : root)->AddComponent<CameraBrain>();
  controller->m_Brain->OutputCamera = output;
  controller->m_AllNodesTargetGroup =
      SceneObject::Create("AllNodesTargetGroup", root)->AddComponent<CameraTargetGroup>();
  controller->m_DetailTargetGroup =
      SceneObject::Create("DetailTargetGroup", root)->AddComponent<CameraTargetGroup>();
  controller->m_DetailFollowTarget = SceneObject::Create("DetailFollowTarget", root);

  auto* group = SceneObject::Create("GroupCamera", root)->AddComponent<VirtualCamera>();
  // The group camera's 10 lies between the close-up's resting 0 and its active 100, so
  // ShowDetailCamera can switch views by priority alone.
  group->Priority = 10;
  group->FramingGroup = controller->m_AllNodesTargetGroup;
  group->SetFollow(&controller->m_AllNodesTargetGroup->GetSceneObject());
  controller->m_GroupCamera = group;

  auto* detail = SceneObject::Create("DetailCamera", root)->AddComponent<VirtualCamera>();
  detail->Priority = 0;
  detail->FramingGroup = controller->m_DetailTargetGroup;
  detail->GroupFramingSize = 0.35f;
  detail->MinimumOrthographicSize = 1.5f;
  controller->m_DetailCamera = detail;

  auto* volume = SceneObject::Create("PostProcessVolume", root)->AddComponent<PostProcessVolume>();
  volume->Bloom = BloomSettings{true, controller->m_BloomMenuAndIngame.first, 0.8f, Color()};
  volume->ChromaticAberration = ChromaticAberrationSettings{false, 0};
  controller->m_Volume = volume;

  controller->SetupGroupCam(false);
  root->SetActive(true);
  return controller;
}

void CameraController::Awake() {
  // Linking also applies the loader's present graph, so one loaded before this point is framed
  // too.
  LinkCallback(true);
  m_Bloom = m_Volume ? m_Volume->GetBloom() : nullptr;
  m_ChromaticAbberation = m_Volume ? m_Volume->GetChromaticAberration() : nullptr;
}

void CameraController::OnDestroy() {
  LinkCallback(false);
}

void CameraController::LinkCallback(bool link) {
  if (!m_LevelLoader) return;
  if (link == m_CallbackLinked) {
    // Subscribing twice would set the targets twice per load; the once-linked state is kept.
    if (link) SetGraphLoaderTargets();
    return;
  }
  m_CallbackLinked = link;
  if (link) {
    // m_LevelLoader is a plain pointer and cannot tell whether the loader still exists, so
    // unlinking tests this reference to its scene object instead.
    m_LinkedLoaderObject = &m_LevelLoader->GetSceneObject();
    m_LoaderToken = m_LevelLoader->OnGraphLoaded.Subscribe([this] { SetGraphLoaderTargets(); });
    SetGraphLoaderTargets();
  } else if (m_LinkedLoaderObject) {
    // The loader may have gone first when the scene is torn down.
    m_LevelLoader->OnGraphLoaded.Unsubscribe(m_LoaderToken);
  }
}

void CameraController::SetGraphLoaderTargets() {
  SetGraphTargets(m_LevelLoader ? m_LevelLoader->Graph : nullptr);
}

void CameraController::SetGraphTargets(Graph* graph) {
  // Clearing comes before the null check, so a null graph leaves the group empty instead of
  // holding the previous graph's nodes.
  if (m_AllNodesTargetGroup) ClearTargetGroup(*m_AllNodesTargetGroup);
  if (!graph || !m_AllNodesTargetGroup) return;
  if (!graph->Nodes().empty()) {
    for (Node* node : graph->Nodes())
      m_AllNodesTargetGroup->AddMember(&node->GetSceneObject(), 1, node->Radius);
  } else {
    // A graph without nodes still gives the camera something to frame: its own object with a
    // radius of 5.
    m_AllNodesTargetGroup->AddMember(&graph->GetSceneObject(), 1, 5);
  }
}

void CameraController::ClearTargetGroup(CameraTargetGroup& targetGroup) {
  while (!targetGroup.Members().empty()) targetGroup.RemoveMemberAt(targetGroup.Members().size() - 1);
}

void CameraController::ZoomInGroupCamera(bool zoomIn) {
  m_IsGroupCameraZoomed = zoomIn;
  SetupGroupCam(zoomIn);
}

void CameraController::SetBannerVisible(bool visible) {
  m_BannerVisible = visible;
  SetupGroupCam(m_IsGroupCameraZoomed);
}

void CameraController::SetHintPanelVisible(bool visible) {
  if (m_HintPanelVisible == visible) return;
  m_HintPanelVisible = visible;
  SetupGroupCam(m_IsGroupCameraZoomed);
}

// The argument is ignored; the framing follows the stored flags, so callers update those first.
// Zoom takes precedence over the hint panel, and the banner's reduction applies on top of either:
// panel and banner together give a size of 0.48 - 0.07 = 0.41 and a ScreenY of 0.55 - 0.05 = 0.5.
void CameraController::SetupGroupCam(bool) {
  if (!m_GroupCamera) return;
  // With the hint panel up (only before PLAY) the board sits between the panel and the play button.
  bool underPanel = m_HintPanelVisible && !m_IsGroupCameraZoomed;
  float size = m_IsGroupCameraZoomed ? 0.75f : underPanel ? 0.48f : 0.6f;
  float y = m_IsGroupCameraZoomed ? 0.5f : underPanel ? 0.55f : 0.45f;
  m_GroupCamera->GroupFramingSize = size - (m_BannerVisible ? 0.07f : 0.f);
  m_GroupCamera->ScreenY = y - (m_BannerVisible ? 0.05f : 0.f);
}

void CameraController::ShowDetailCamera(Node* detailNode, Node* fromNode) {
  if (!m_DetailCamera) return;
  if (!detailNode) {
    m_DetailCamera->SetPriority(0);
    return;
  }
  if (m_DetailTargetGroup) {
    ClearTargetGroup(*m_DetailTargetGroup);
    m_DetailTargetGroup->AddMember(&detailNode->GetSceneObject(), 1, detailNode->Radius);
  }
  if (fromNode) {
    if (m_DetailTargetGroup)
      m_DetailTargetGroup->AddMember(&fromNode->GetSceneObject(), 0.5f, detailNode->Radius);
    // The offset continues the line from fromNode through detailNode by ten radii, and the follow
    // target goes to its end. From (0, 0) to (3, 0) with radius 0.5 it is (5, 0), the follow
    // target lands at (8, 0) and the roll is 90 degrees; an attack pointing straight down has roll
    // 0.
    Vector2 offset = (detailNode->Position() - fromNode->Position()).Normalized() * detailNode->Radius * 10;
    m_DetailCamera->SetRoll(std::atan2(offset.x, -offset.y) * (360 / (2 * Mathf::PI)));
    if (m_DetailFollowTarget) {
      Vector2 p = detailNode->Position() + offset;
      m_DetailFollowTarget->SetLocalPosition({p.x, p.y, m_DetailFollowTarget->LocalPosition().z});
      m_DetailCamera->SetFollow(m_DetailFollowTarget);
    }
  } else {
    m_DetailCamera->SetFollow(m_DetailTargetGroup ? &m_DetailTargetGroup->GetSceneObject() : nullptr);
  }
  m_DetailCamera->SetPriority(100);
}

void CameraController::ShowNode() {
  Graph* graph = m_LevelLoader ? m_LevelLoader->Graph : nullptr;
  if (!graph || graph->Nodes().empty()) return;
  Node* node = graph->Nodes()[std::size_t(Random::LooksRange(0, int(graph->Nodes().size())))];
  Node* from = node->Neighbors().empty()
                   ? nullptr
                   : node->Neighbors()[std::size_t(Random::LooksRange(0, int(node->Neighbors().size())))];
  ShowDetailCamera(node, from);
}

void CameraController::HideNode() {
  ShowDetailCamera(nullptr, nullptr);
}

void CameraController::SetGameRunningEffects(bool running) {
  if (m_Bloom) m_TargetBloom = running ? m_BloomMenuAndIngame.second : m_BloomMenuAndIngame.first;
}

void CameraController::GlitchBloom() {
  // The target is left alone, so Update pulls the intensity back from its next run on: 35 heading
  // for 5 at force 5 drops by 3 in a 0.02 s frame.
  if (m_Bloom) m_Bloom->Intensity = m_GlitchBloomValue;
}

void CameraController::GlitchChromaticAbberation() {
  if (m_ChromaticAbberation) m_ChromaticAbberation->Intensity = m_ChormaGlitchValue;
}

float CameraController::CameraBlendTime() const {
  return m_Brain ? m_Brain->DefaultBlendTime : 0.f;
}

void CameraController::Update() {
  float dt = Time::DeltaTime();
  if (BloomSettings* bloom = m_Bloom) {
    LerpEffectValue([bloom] { return bloom->Intensity; }, [bloom](float v) { bloom->Intensity = v; },
                    m_TargetBloom, 0.1f, m_BloomLerpForce, dt);
  }
  if (ChromaticAberrationSettings* chroma = m_ChromaticAbberation) {
    // Within 0.01 of 0 the intensity snaps to 0 and the result turns false, which switches the
    // effect off until the next glitch raises it.
    chroma->Active =
        LerpEffectValue([chroma] { return chroma->Intensity; }, [chroma](float v) { chroma->Intensity = v; },
                        0, 0.01f, m_ChromaLerpForce, dt);
  }
}

}  // namespace Ostrel::Game
