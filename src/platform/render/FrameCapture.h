#pragma once
// Blurred copies of the board, for the backgrounds behind screens. A request is answered once, by
// the renderer that draws the frames: right after drawing the board of the frame the request was
// made in (so before the interface of that frame), it takes a blurred copy, and the capture is ready
// in the next frame. Without such a renderer (headless) the end of that frame answers the request
// without a picture. The pixels stay in the renderer; the game holds the capture's number, hands it
// to an Image to show it, and gives it back with Release.

#include <cstdint>
#include <vector>

namespace Ostrel::Framework {

class IFrameCapturer {
 public:
  virtual ~IFrameCapturer() = default;
  // Takes a blurred copy of the board just drawn as picture `id`; false when it cannot.
  virtual bool Capture(std::uint32_t id) = 0;
  // Frees picture `id` (one Capture returned true for).
  virtual void Release(std::uint32_t id) = 0;
};

class FrameCapture {
 public:
  using Id = std::uint32_t;
  static constexpr Id NONE = 0;
  enum class State { None, Pending, Ready };

  // Asks for a copy of the board of this frame.
  static Id Request();
  // None for NONE, released and unknown numbers.
  static State StateOf(Id id);
  static bool IsReady(Id id) { return StateOf(id) == State::Ready; }
  // Ready with pixels to show (never headless).
  static bool HasPicture(Id id);
  // Forgets the capture and frees its picture; NONE and unknown numbers do nothing.
  static void Release(Id id);
  // Captures asked for and not released.
  static int LiveCount() { return int(s_Captures.size()); }
  // A request waits for this frame's board (the board must be drawn to answer it).
  static bool AnyPending();

  // The renderer that draws the frames (null: none). It calls Serve after drawing each board.
  static void SetCapturer(IFrameCapturer* capturer);
  static IFrameCapturer* Capturer() { return s_Capturer; }
  // Answers every pending request with the capturer's copy of the board just drawn.
  static void Serve();
  // The frame loop's end of frame: without a capturer, answers pending requests without a picture.
  static void EndFrame();
  // Forgets every capture (tests).
  static void Reset();

 private:
  struct Entry {
    Id id = NONE;
    State state = State::Pending;
    bool picture = false;
  };
  static Entry* Find(Id id);

  static inline std::vector<Entry> s_Captures;
  static inline IFrameCapturer* s_Capturer = nullptr;
  static inline Id s_NextId = 1;
};

}  // namespace Ostrel::Framework
