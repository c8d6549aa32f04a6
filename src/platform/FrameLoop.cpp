/*
 * Runs one engine frame: time and input are refreshed before components start and update, tweens
 * and due tasks follow, and after the frame capture the destroys are flushed while the in-frame
 * flag is still set.
 */
#include "platform/FrameLoop.h"

#include "platform/ComponentSystem.h"
#include "platform/Input.h"
#include "platform/TaskScheduler.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/render/FrameCapture.h"

namespace Ostrel::Framework {

void FrameLoop::Frame(float unscaledStep, double realStep) {
  Time::BeginFrame(unscaledStep, realStep);
  ComponentSystem::SetInFrame(true);
  Input::BeginFrame();
  ComponentSystem::RunStarts();
  ComponentSystem::RunUpdates();
  Tween::Advance();
  TaskScheduler::ResumeDue();
  TaskScheduler::RunEndOfFrame();
  FrameCapture::EndFrame();
  ComponentSystem::FlushDestroys();
  ComponentSystem::SetInFrame(false);
}

}  // namespace Ostrel::Framework
