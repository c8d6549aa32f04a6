#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Framework {
namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    Time::Reset();
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->SetLocalPosition({0, 0, -10});
    Output = cameraObject->AddComponent<OrthographicCamera>();
    Output->Aspect = 0.5f;
    Brain = cameraObject->AddComponent<CameraBrain>();
    Brain->OutputCamera = Output;
    Brain->DefaultBlendTime = 1;
    Group = SceneObject::Create("Group")->AddComponent<CameraTargetGroup>();
  }
  ~CameraRigTest() override {
    SceneManager::Reset();
    Time::Reset();
  }
  SceneObject* At(Vector2 p) {
    auto* o = SceneObject::Create("Target");
    o->SetLocalPosition(Vector3(p));
    return o;
  }
  VirtualCamera* Camera(int priority) {
    auto* camera = SceneObject::Create("VirtualCamera")->AddComponent<VirtualCamera>();
    camera->Priority = priority;
    camera->FramingGroup = Group;
    return camera;
  }

  OrthographicCamera* Output = nullptr;
  CameraBrain* Brain = nullptr;
  CameraTargetGroup* Group = nullptr;
};

TEST_F(CameraRigTest, ComposerFitsTheGroupAndPlacesItAtScreenY) {
  Group->AddMember(At({-4, 0}), 1, 1);
  Group->AddMember(At({4, 2}), 1, 1);
  VirtualCamera* camera = Camera(10);
  camera->GroupFramingSize = 0.5f;
  camera->ScreenY = 0.5f;
  Brain->Step(0);
  // Box 10 × 4; at aspect 0.5 the width needs a half-height of 10, filling half the view: 20.
  EXPECT_FLOAT_EQ(Output->OrthographicSize, 20);
  EXPECT_FLOAT_EQ(Output->GetSceneObject().Position().x, 0);
  EXPECT_FLOAT_EQ(Output->GetSceneObject().Position().y, 1);
  EXPECT_FLOAT_EQ(Output->GetSceneObject().Position().z, -10);

  // A screen Y above the middle shows the group higher: the camera moves down.
  camera->ScreenY = 0.4f;
  Brain->Step(0);
  EXPECT_NEAR(Output->GetSceneObject().Position().y, 1 - 0.1f * 2 * 20, 1e-4);

  // A half-weighted member is pulled halfway to the weighted centre and half framed.
  Group->RemoveMemberAt(1);
  Group->AddMember(At({4, 0}), 0.5f, 1);
  Bounds box;
  ASSERT_TRUE(Group->BoundingBox(0, box));
  float centre = (-4 + 4 * 0.5f) / 1.5f;
  EXPECT_NEAR(box.Max().x, centre + (4 - centre) * 0.5f + 0.5f, 1e-5);
  EXPECT_NEAR(box.Min().x, -5, 1e-5);
}

TEST_F(CameraRigTest, HigherPriorityTakesOverWithAnEasedBlendInRealTime) {
  Group->AddMember(At({0, 0}), 1, 1);
  VirtualCamera* wide = Camera(10);
  wide->UseGroupComposer = false;
  wide->SetFollow(At({0, 0}));
  wide->OrthographicSize = 8;
  VirtualCamera* close = Camera(0);
  close->UseGroupComposer = false;
  close->SetFollow(At({10, 0}));
  close->OrthographicSize = 2;
  close->SetRoll(90);

  FrameLoop::Frame(0.1f);
  EXPECT_EQ(Brain->LiveCamera(), wide);
  EXPECT_FLOAT_EQ(Output->OrthographicSize, 8);  // the first camera is taken at once

  close->SetPriority(100);
  Time::SetTimeScale(0.3f);
  FrameLoop::Frame(0.5f);  // the switch
  EXPECT_EQ(Brain->LiveCamera(), close);
  EXPECT_TRUE(Brain->IsBlending());
  FrameLoop::Frame(0.5f);  // halfway in real time, whatever the time scale
  EXPECT_NEAR(Output->GetSceneObject().Position().x, 5, 1e-4);
  EXPECT_NEAR(Output->OrthographicSize, 5, 1e-4);
  EXPECT_NEAR(Output->GetSceneObject().Rotation(), 45, 1e-3);
  FrameLoop::Frame(0.25f);
  float eased = Output->GetSceneObject().Position().x;
  EXPECT_GT(eased, 7.5f);  // eases in and out, so ahead of a straight line after the middle
  FrameLoop::Frame(0.25f);
  EXPECT_FALSE(Brain->IsBlending());
  EXPECT_FLOAT_EQ(Output->GetSceneObject().Position().x, 10);
  EXPECT_FLOAT_EQ(Output->OrthographicSize, 2);

  // A disabled camera is out of the choice.
  close->SetEnabled(false);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(Brain->LiveCamera(), wide);
}

TEST_F(CameraRigTest, RolledComposerFramesInTheCameraAxes) {
  Group->AddMember(At({-4, 0}), 1, 0);
  Group->AddMember(At({4, 0}), 1, 0);
  VirtualCamera* camera = Camera(10);
  camera->GroupFramingSize = 1;
  camera->MinimumOrthographicSize = 0;
  Brain->Step(0);
  EXPECT_FLOAT_EQ(Output->OrthographicSize, 8);  // 8 wide at aspect 0.5
  camera->SetRoll(90);
  Brain->Step(0);
  EXPECT_NEAR(Output->OrthographicSize, 4, 1e-4);  // now along the view's height
}

}  // namespace
}  // namespace Ostrel::Framework
