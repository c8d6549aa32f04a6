/*
 * Tracks requests for pictures of a frame. Request adds a pending entry, Serve settles it through
 * the capturer, and the caller polls by id and calls Release when done. The pictures stay with the
 * capturer; an entry only notes whether one exists.
 */
#include "platform/render/FrameCapture.h"

#include <algorithm>

namespace Ostrel::Framework {

// The pointer goes into s_Captures and holds only until an entry is added or removed.
FrameCapture::Entry* FrameCapture::Find(Id id) {
  auto it = std::find_if(s_Captures.begin(), s_Captures.end(), [id](const Entry& e) { return e.id == id; });
  return it == s_Captures.end() ? nullptr : &*it;
}

FrameCapture::Id FrameCapture::Request() {
  Id id = s_NextId++;
  // When the counter reaches NONE it goes on from 1, so NONE is not handed out as an id.
  if (s_NextId == NONE) s_NextId = 1;
  s_Captures.push_back({id, State::Pending, false});
  return id;
}

FrameCapture::State FrameCapture::StateOf(Id id) {
  const Entry* e = Find(id);
  return e ? e->state : State::None;
}

bool FrameCapture::HasPicture(Id id) {
  const Entry* e = Find(id);
  return e && e->state == State::Ready && e->picture;
}

bool FrameCapture::AnyPending() {
  return std::any_of(s_Captures.begin(), s_Captures.end(),
                     [](const Entry& e) { return e.state == State::Pending; });
}

void FrameCapture::Release(Id id) {
  Entry* e = Find(id);
  if (!e) return;
  if (e->picture && s_Capturer) s_Capturer->Release(id);
  s_Captures.erase(s_Captures.begin() + (e - s_Captures.data()));
}

void FrameCapture::SetCapturer(IFrameCapturer* capturer) {
  if (capturer == s_Capturer) return;
  // Pictures live in the renderer that took them: a new one has none of them.
  for (Entry& e : s_Captures) {
    if (e.picture && s_Capturer) s_Capturer->Release(e.id);
    e.picture = false;
  }
  s_Capturer = capturer;
}

void FrameCapture::Serve() {
  for (Entry& e : s_Captures) {
    if (e.state != State::Pending) continue;
    // Without a capturer, or when it fails, the entry still becomes Ready but has no picture, so a
    // waiter is not left pending.
    e.picture = s_Capturer && s_Capturer->Capture(e.id);
    e.state = State::Ready;
  }
}

void FrameCapture::EndFrame() {
  if (!s_Capturer) Serve();
}

void FrameCapture::Reset() {
  for (const Entry& e : s_Captures)
    if (e.picture && s_Capturer) s_Capturer->Release(e.id);
  s_Captures.clear();
  s_NextId = 1;
}

}  // namespace Ostrel::Framework
