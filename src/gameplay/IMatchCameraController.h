#pragma once
// What the match screen asks of the camera: framing while the match runs, the close-up of the
// deciding capture, and the short full-screen effects when the player gains or loses a node.

namespace Ostrel::Game {

class Node;

class IMatchCameraController {
 public:
  virtual ~IMatchCameraController() = default;

  virtual void ZoomInGroupCamera(bool zoomIn) = 0;
  virtual void SetGameRunningEffects(bool running) = 0;
  // Two null nodes return to the normal view.
  virtual void ShowDetailCamera(Node* detailNode, Node* fromNode) = 0;
  // Seconds a change of camera takes to blend.
  virtual float CameraBlendTime() const = 0;
  virtual void GlitchBloom() = 0;
  virtual void GlitchChromaticAbberation() = 0;
  // A panel under the top bar (the level's hint before PLAY): the board is framed below it.
  virtual void SetHintPanelVisible(bool) {}
};

}  // namespace Ostrel::Game
