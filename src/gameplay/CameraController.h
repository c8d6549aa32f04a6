#pragma once
// Frames the board and adds the two full-screen effects. A group camera keeps every node of the
// current graph in view (closer while a match runs, higher when a banner takes the bottom strip);
// a close-up camera shows the capture that ended a match. Bloom eases towards a menu or match
// target; the player's gains flash bloom and losses flash colour fringing, both easing back.
//
// The rig's parts are editor-set fields; CreateRig builds a complete rig under one object.

#include <utility>

#include "gameplay/IMatchCameraController.h"
#include "levels/LevelGenerator.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/PostProcessVolume.h"

namespace Ostrel::Framework {
class CameraBrain;
class CameraTargetGroup;
class OrthographicCamera;
class Scene;
class VirtualCamera;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class Graph;
class LevelLoader;
class Node;

class CameraController : public Framework::Component,
                         public IMatchCameraController,
                         public IGraphLoaderTargets {
  OSTREL_KEYS(CameraController, Framework::Component, IMatchCameraController, IGraphLoaderTargets)

 public:
  LevelLoader* m_LevelLoader = nullptr;
  Framework::CameraBrain* m_Brain = nullptr;
  Framework::VirtualCamera* m_GroupCamera = nullptr;
  Framework::VirtualCamera* m_DetailCamera = nullptr;
  Framework::CameraTargetGroup* m_AllNodesTargetGroup = nullptr;
  Framework::CameraTargetGroup* m_DetailTargetGroup = nullptr;
  Framework::SceneObject* m_DetailFollowTarget = nullptr;
  Framework::PostProcessVolume* m_Volume = nullptr;
  std::pair<float, float> m_BloomMenuAndIngame{1.5f, 5.f};
  float m_GlitchBloomValue = 35;
  float m_BloomLerpForce = 5;
  float m_ChormaGlitchValue = 10;
  float m_ChromaLerpForce = 5;

  // A camera object with the brain, both virtual cameras, their groups, the follow target and a
  // volume with bloom and colour fringing, all under one new object; the controller is created
  // after its fields are set, so it links to `loader` at once.
  static CameraController* CreateRig(Framework::Scene* scene, LevelLoader* loader,
                                     Framework::OrthographicCamera* output);

  void LinkCallback(bool link);
  void SetGraphLoaderTargets() override;
  void SetGraphTargets(Graph* graph);
  static void ClearTargetGroup(Framework::CameraTargetGroup& targetGroup);

  void ZoomInGroupCamera(bool zoomIn) override;
  void SetBannerVisible(bool visible);
  void SetHintPanelVisible(bool visible) override;
  void SetupGroupCam(bool zoomIn);

  void ShowDetailCamera(Node* detailNode, Node* fromNode) override;
  // Diagnostics: a close-up of a random node from a random neighbour, and back.
  void ShowNode();
  void HideNode();

  void SetGameRunningEffects(bool running) override;
  void GlitchBloom() override;
  void GlitchChromaticAbberation() override;

  float CameraBlendTime() const override;
  Framework::PostProcessVolume* MainVolume() const { return m_Volume; }
  float TargetBloom() const { return m_TargetBloom; }
  bool IsGroupCameraZoomed() const { return m_IsGroupCameraZoomed; }
  bool BannerVisible() const { return m_BannerVisible; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void GraphLoaded();

  float m_TargetBloom = 1;
  bool m_CallbackLinked = false;
  Framework::BloomSettings* m_Bloom = nullptr;
  Framework::ChromaticAberrationSettings* m_ChromaticAbberation = nullptr;
  bool m_IsGroupCameraZoomed = false;
  bool m_BannerVisible = false;
  bool m_HintPanelVisible = false;
  int m_LoaderToken = 0;
  Framework::ObjectRef<Framework::SceneObject> m_LinkedLoaderObject;
};

}  // namespace Ostrel::Game
