#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "gameplay/CameraController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/headless/RecordingRewardedVideoSdk.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game::Testing {
namespace {

using namespace Framework;

class AdsBannerTest : public AdsFixture {
 protected:
  RecordingRewardedVideoSdk Sdk;  // outlives the service, which the fixture ends in TearDown
};

// A reserved strip makes the group camera frame the board smaller and higher, in the menu and in a
// match alike; taking the strip away restores the framing.
TEST_F(AdsBannerTest, ABannerStripReframesTheBoard) {
  auto* output = SceneObject::Create("Main Camera")->AddComponent<OrthographicCamera>();
  CameraController* camera = CameraController::CreateRig(nullptr, nullptr, output);
  Locator.Register(camera);
  Start(Sdk);
  struct Case {
    bool zoomed;
    float banner;
    float size, screenY;
  };
  for (const Case& c :
       {Case{false, 0, 0.6f, 0.45f}, Case{false, 150, 0.53f, 0.40f}, Case{true, 150, 0.68f, 0.45f},
        Case{true, 0, 0.75f, 0.5f}, Case{true, 0.5f, 0.68f, 0.45f}}) {
    camera->ZoomInGroupCamera(c.zoomed);
    Ads->RefreshCanvas(c.banner);
    EXPECT_EQ(camera->BannerVisible(), c.banner > 0);
    EXPECT_FLOAT_EQ(camera->m_GroupCamera->GroupFramingSize, c.size) << c.zoomed << " " << c.banner;
    EXPECT_FLOAT_EQ(camera->m_GroupCamera->ScreenY, c.screenY) << c.zoomed << " " << c.banner;
  }
}

}  // namespace
}  // namespace Ostrel::Game::Testing
