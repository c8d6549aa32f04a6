/*
 * Drives one frame by calling each subsystem's step in a fixed order, holding no state of its own.
 */
#include "platform/loop/FrameLoop.h"

#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/loop/Tween.h"
#include "platform/objects/ComponentSystem.h"
#include "platform/render/FrameCapture.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Framework {

void FrameLoop::Frame(float unscaledStep, double realStep) {
  // Must come first: scripted input picks its events by the new frame count, and tweens compare
  // their start frame with it.
  Time::BeginFrame(unscaledStep, realStep);
  ComponentSystem::SetInFrame(true);
  Input::BeginFrame();
  ComponentSystem::RunStarts();
  ComponentSystem::RunUpdates();
  Tween::Advance();
  TaskScheduler::ResumeDue();
  TaskScheduler::RunEndOfFrame();
  AudioMixer::Instance().Update();
  FrameCapture::EndFrame();
  ComponentSystem::FlushDestroys();
  ComponentSystem::SetInFrame(false);
}

}  // namespace Ostrel::Framework
