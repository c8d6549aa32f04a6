/*
 * Schedules pointer, touch and key events for numbered frames, steps FrameLoop one frame at a time
 * and checks what Input and the interface report. The frame numbers are absolute, so a test either
 * starts from a reset clock or counts from the current frame. The camera ray test needs no script:
 * it checks rays from an orthographic camera against a plane.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestArea.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/CameraRay.h"
#include "platform/input/Input.h"
#include "platform/loop/FrameLoop.h"
#include "platform/math/Plane.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/Button.h"

using namespace Ostrel::Framework;

namespace {

class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    UiInput::Reset();
  }
  void TearDown() override {
    Input::Reset();
    UiInput::Reset();
    SceneManager::Reset();
  }
};

// Puts the first touch into one line of text so that a whole run compares as a list. The phase
// serves as an index, so the names must keep its enum's order.
std::string Describe() {
  if (!Input::TouchPresent()) return "none";
  const Touch& t = Input::GetTouch(0);
  static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return std::string(phases[int(t.Phase)]) + " " + std::to_string(int(t.Position.x)) + "," +
         std::to_string(int(t.Position.y)) + " d" + std::to_string(int(t.DeltaPosition.x));
}

TEST_F(ScriptedInputTest, TouchDragGoesThroughItsPhasesFrameByFrame) {
  ScriptedInput input;
  // Pressed in frame 2, moved by 200 / 2 = 100 pixels in each of frames 3 and 4, released in frame
  // 5, the number returned.
  long release = input.Drag(2, {100, 50}, {300, 50}, 2);
  input.TouchDown(6, {10, 10});  // then held still
  input.TouchCancel(8);
  std::vector<std::string> seen;
  for (int f = 1; f <= 9; ++f) {
    FrameLoop::Frame(0.1f);
    seen.push_back(Describe());
  }
  EXPECT_EQ(release, 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "Began 100,50 d0", "Moved 200,50 d100",
                                            "Moved 300,50 d100", "Ended 300,50 d0", "Began 10,10 d0",
                                            "Stationary 10,10 d0", "Canceled 10,10 d0", "none"}));
  EXPECT_EQ(input.Pending(), 0u);
}

TEST_F(ScriptedInputTest, MouseButtonsBackKeyAndReleasesInThePressFrame) {
  ScriptedInput input;
  input.MouseDown(1, {5, 5});
  input.MouseUp(1, {7, 5});  // same frame: seen held first, released in the next
  input.TouchDown(1, {1, 1}, 3);
  input.TouchUp(1, {1, 1}, 3);
  input.BackKey(2);
  input.MouseDown(3, {0, 0}, 1);
  struct State {
    bool held, down, up, back, rightHeld;
    float x;
    int touches;
  };
  // One row per frame. The touch still counts in frame 2, because its release is held over like
  // the mouse's, and is gone in frame 3.
  std::vector<State> expected = {{true, true, false, false, false, 5, 1},
                                 {false, false, true, true, false, 7, 1},
                                 {false, false, false, false, true, 0, 0}};
  for (std::size_t f = 0; f < expected.size(); ++f) {
    SCOPED_TRACE(f + 1);
    FrameLoop::Frame(0.1f);
    const State& e = expected[f];
    EXPECT_EQ(Input::GetMouseButton(0), e.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
    EXPECT_EQ(Input::BackKeyDown(), e.back);
    EXPECT_EQ(Input::GetMouseButton(1), e.rightHeld);
    EXPECT_EQ(Input::MousePosition().x, e.x);
    EXPECT_EQ(Input::TouchCount(), e.touches);
    if (e.touches) {
      EXPECT_EQ(Input::GetTouch(0).FingerId, 3);
    }
  }
  EXPECT_FALSE(Input::GetMouseButton(7));
}

class ScriptedInputUiTest : public Ostrel::Framework::Testing::UiTestArea {};

TEST_F(ScriptedInputUiTest, PointerEventsReachTheInterfaceBeforeTheGame) {
  Input::Reset();
  int clicks = 0;
  SceneObject* button = Element<Button>("Play", &Root(), {100, 100, 200, 100});
  button->GetComponent<Button>()->OnClick().AddListener(&clicks, [&] { ++clicks; });
  {
    ScriptedInput input;
    input.MouseDown(1, {150, 150});
    input.MouseUp(2, {150, 150});
    // The press on the button belongs to the interface; this one stays uncaptured, so the game
    // sees the mouse button held.
    input.MouseDown(3, {600, 600});  // nothing there: the game's press
    FrameLoop::Frame(0.1f);
    EXPECT_TRUE(UiInput::IsPointerCaptured(Input::MOUSE_POINTER_ID));
    FrameLoop::Frame(0.1f);
    EXPECT_EQ(clicks, 1);
    FrameLoop::Frame(0.1f);
    EXPECT_FALSE(UiInput::IsPointerCaptured(Input::MOUSE_POINTER_ID));
    EXPECT_TRUE(Input::GetMouseButton(0));
  }
  EXPECT_EQ(Input::Source(), nullptr);  // the script was the source only while it lived
  // The script ended with the mouse button still down, so that state is cleared before the next
  // one starts.
  Input::Reset();

  // A scaled interface: screen pixels are divided by the scale before they reach it.
  Input::SetUiScale(2);
  ScriptedInput input;
  // Frames have already run, so the tap is set from the current count. Pixel 300 / 2 = 150 is on
  // the button, and two frames cover press and release.
  input.Tap(Time::FrameCount() + 1, {300, 300}, 4);
  for (int i = 0; i < 2; ++i) FrameLoop::Frame(0.1f);
  Input::SetUiScale(1);
  EXPECT_EQ(clicks, 2);
}

TEST(CameraRayTest, RayThroughScreenPointsMeetsTheGraphPlane) {
  struct Case {
    Vector3 camera;
    float rotation, size, aspect;
    Vector2 screen;
    Vector2 expected;
  };
  const Vector2 screen{540, 960};
  // The half-height of the view is size and the half-width size × aspect, here 5 × 0.5625 =
  // 2.8125. The lower-left corner seen from (2, 3) is therefore (2 - 2.8125, 3 - 5). The last case
  // has aspect 1 on the same 540 × 960 screen, so the width follows the aspect passed in, not the
  // pixels: 1 - 10 = -9.
  const Case cases[] = {
      {{0, 0, -10}, 0, 5, 0.5625f, {270, 480}, {0, 0}},         // centre of the screen: under the camera
      {{2, 3, -10}, 0, 5, 0.5625f, {0, 0}, {2 - 2.8125f, -2}},  // lower-left corner
      {{0, 0, -10}, 0, 5, 0.5625f, {540, 960}, {2.8125f, 5}},
      {{0, 0, -10}, 90, 5, 0.5625f, {540, 480}, {0, 2.8125f}},  // turned a quarter: right edge points up
      {{1, 1, -10}, 0, 10, 1, {0, 480}, {-9, 1}},
  };
  const Plane graphPlane;
  for (const Case& c : cases) {
    Ray ray = CameraRay::ScreenPointToRay(c.camera, c.rotation, c.size, c.aspect, c.screen, screen);
    float enter = 0;
    ASSERT_TRUE(graphPlane.Raycast(ray, enter));
    // The default plane is z = 0, and each camera stands 10 in front of it.
    EXPECT_FLOAT_EQ(enter, 10);
    Vector3 hit = ray.GetPoint(enter);
    EXPECT_NEAR(hit.x, c.expected.x, 1e-4);
    EXPECT_NEAR(hit.y, c.expected.y, 1e-4);
    EXPECT_NEAR(hit.z, 0, 1e-6);
  }
  // Starts at 1 to show that a parallel ray writes 0 as well as returning false.
  float enter = 1;
  EXPECT_FALSE(graphPlane.Raycast(Ray{{0, 0, -1}, {1, 0, 0}}, enter));  // parallel
  EXPECT_EQ(enter, 0);
  EXPECT_FALSE(graphPlane.Raycast(Ray{{0, 0, -1}, {0, 0, -1}}, enter));  // pointing away
}

}  // namespace
