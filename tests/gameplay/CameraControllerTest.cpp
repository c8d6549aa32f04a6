#include <gtest/gtest.h>

#include <vector>

#include "../graph/GraphFixture.h"
#include "gameplay/CameraController.h"
#include "levels/LevelLoader.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {
namespace {

using namespace Framework;

class CameraControllerTest : public GraphTest {
 protected:
  CameraControllerTest() {
    Time::Reset();
    Loader = SceneObject::Create("Level")->AddComponent<LevelLoader>();
    Output = SceneObject::Create("Main Camera")->AddComponent<OrthographicCamera>();
    Controller = CameraController::CreateRig(nullptr, Loader, Output);
  }
  ~CameraControllerTest() override { Time::Reset(); }

  static std::vector<SceneObject*> Objects(const CameraTargetGroup& group) {
    std::vector<SceneObject*> out;
    for (const CameraTarget& t : group.Members()) out.push_back(t.Object.Get());
    return out;
  }

  LevelLoader* Loader = nullptr;
  OrthographicCamera* Output = nullptr;
  CameraController* Controller = nullptr;
};

TEST_F(CameraControllerTest, GroupFollowsTheLoadedGraph) {
  CameraTargetGroup& group = *Controller->m_AllNodesTargetGroup;
  EXPECT_TRUE(group.Members().empty());  // linked at creation, no graph yet

  // An empty graph is framed by its own object with radius 5.
  Loader->Graph = G;
  Loader->OnGraphLoaded.Invoke();
  ASSERT_EQ(group.Members().size(), 1u);
  EXPECT_EQ(group.Members()[0].Object.Get(), &G->GetSceneObject());
  EXPECT_EQ(group.Members()[0].Radius, 5);
  EXPECT_EQ(group.Members()[0].Weight, 1);

  // Nodes replace it, each with its radius; a second load clears the first.
  NodeSimple* a = AddNode({0, 0}, "P", 0.5f);
  NodeSimple* b = AddNode({6, 0}, "X", 0.8f);
  Controller->SetGraphLoaderTargets();
  Controller->SetGraphLoaderTargets();
  EXPECT_EQ(Objects(group), (std::vector<SceneObject*>{&a->GetSceneObject(), &b->GetSceneObject()}));
  EXPECT_EQ(group.Members()[1].Radius, 0.8f);

  // The brain frames them: the camera's centre lies between the nodes.
  FrameLoop::Frame(0.02f);
  EXPECT_NEAR(Output->GetSceneObject().Position().x, 3.15f, 1e-4);

  // Unlinked, a load leaves the group as it was.
  Controller->LinkCallback(false);
  Loader->Graph = nullptr;
  Loader->OnGraphLoaded.Invoke();
  EXPECT_EQ(group.Members().size(), 2u);
  Controller->SetGraphTargets(nullptr);
  EXPECT_TRUE(group.Members().empty());
}

// The hint panel (shown only before PLAY) moves the unzoomed board down below it and frames it smaller.
TEST_F(CameraControllerTest, GroupFramingFollowsZoomBannerAndHintPanel) {
  struct Case {
    bool zoomed, banner, hint;
    float size, screenY;
  } cases[] = {{false, false, false, 0.6f, 0.45f}, {true, false, false, 0.75f, 0.5f},
               {false, true, false, 0.53f, 0.4f},  {true, true, false, 0.68f, 0.45f},
               {false, false, true, 0.48f, 0.55f}, {true, false, true, 0.75f, 0.5f},
               {false, true, true, 0.41f, 0.5f}};
  for (const Case& c : cases) {
    Controller->ZoomInGroupCamera(c.zoomed);
    Controller->SetBannerVisible(c.banner);
    Controller->SetHintPanelVisible(c.hint);
    EXPECT_NEAR(Controller->m_GroupCamera->GroupFramingSize, c.size, 1e-6) << c.zoomed << c.banner << c.hint;
    EXPECT_NEAR(Controller->m_GroupCamera->ScreenY, c.screenY, 1e-6) << c.zoomed << c.banner << c.hint;
  }
}

TEST_F(CameraControllerTest, CloseUpOfACaptureRollsTowardsTheAttacker) {
  NodeSimple* captured = AddNode({2, 1}, "P", 0.5f);
  NodeSimple* left = AddNode({-3, 1}, "X", 0.3f);
  NodeSimple* below = AddNode({2, -4}, "X", 0.3f);
  VirtualCamera& detail = *Controller->m_DetailCamera;
  EXPECT_EQ(detail.Priority, 0);

  Controller->ShowDetailCamera(captured, left);
  EXPECT_EQ(detail.Priority, 100);
  EXPECT_NEAR(detail.Roll, 90, 1e-4);
  // Ten radii beyond the captured node, away from the attacker, keeping its z.
  EXPECT_EQ(Controller->m_DetailFollowTarget->LocalPosition(), (Vector3{7, 1, 0}));
  EXPECT_EQ(detail.Follow.Get(), Controller->m_DetailFollowTarget);
  const auto& members = Controller->m_DetailTargetGroup->Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].Object.Get(), &left->GetSceneObject());
  EXPECT_EQ(members[1].Weight, 0.5f);
  EXPECT_EQ(members[1].Radius, 0.5f);  // the captured node's radius

  Controller->ShowDetailCamera(captured, below);
  EXPECT_NEAR(detail.Roll, 180, 1e-4);
  FrameLoop::Frame(0.02f);
  EXPECT_EQ(Controller->m_Brain->LiveCamera(), &detail);

  // Without an attacker the close-up follows its group of one.
  Controller->ShowDetailCamera(captured, nullptr);
  EXPECT_EQ(Controller->m_DetailTargetGroup->Members().size(), 1u);
  EXPECT_EQ(detail.Follow.Get(), &Controller->m_DetailTargetGroup->GetSceneObject());

  Controller->HideNode();
  EXPECT_EQ(detail.Priority, 0);
  FrameLoop::Frame(0.02f);
  EXPECT_EQ(Controller->m_Brain->LiveCamera(), Controller->m_GroupCamera);
  EXPECT_EQ(Controller->CameraBlendTime(), Controller->m_Brain->DefaultBlendTime);
}

TEST_F(CameraControllerTest, FlashesEaseBackWithoutOvershoot) {
  BloomSettings& bloom = *Controller->MainVolume()->GetBloom();
  ChromaticAberrationSettings& chroma = *Controller->MainVolume()->GetChromaticAberration();
  Controller->SetGameRunningEffects(true);
  EXPECT_EQ(Controller->TargetBloom(), 5);
  bloom.Intensity = 5;
  Controller->GlitchBloom();
  Controller->GlitchChromaticAbberation();
  EXPECT_EQ(bloom.Intensity, 35);
  EXPECT_EQ(chroma.Intensity, 10);

  float previous = bloom.Intensity;
  int snapped = 0;
  for (int frame = 0; frame < 200; ++frame) {
    FrameLoop::Frame(0.02f);
    ASSERT_GE(bloom.Intensity, 5) << frame;
    ASSERT_LE(bloom.Intensity, previous) << frame;
    // Each step is a tenth of the way (0.02 s × force 5) unless within 0.1, where it lands on 5.
    if (previous != 5) {
      float expected = previous + (5 - previous) * 0.1f;
      if (expected - 5 < 0.1f) {
        EXPECT_EQ(bloom.Intensity, 5) << frame;
        ++snapped;
      } else {
        EXPECT_NEAR(bloom.Intensity, expected, 1e-4) << frame;
      }
    }
    previous = bloom.Intensity;
    EXPECT_EQ(chroma.Active, chroma.Intensity != 0) << frame;
  }
  EXPECT_EQ(snapped, 1);
  EXPECT_EQ(bloom.Intensity, 5);
  EXPECT_EQ(chroma.Intensity, 0);
  EXPECT_FALSE(chroma.Active);

  // Out of a match the target is the menu value.
  Controller->SetGameRunningEffects(false);
  EXPECT_EQ(Controller->TargetBloom(), 1.5f);
}

}  // namespace
}  // namespace Ostrel::Game
