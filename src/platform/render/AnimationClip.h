#pragma once
// An animation clip: Length seconds of keyframed property tracks, played once or looped.
//
// A track drives one property of the object at Path below the animated object ("" is the object
// itself): "Position.x", "Position.y", "Position.z", "Rotation", "Scale" (all axes), "Scale.x",
// "Scale.y", "Scale.z", "Active" (on above 0.5), or "Color.r", "Color.g", "Color.b", "Color.a" of the
// object's first renderer. Values between keys blend linearly and hold beyond the first and last.
// A document naming an unknown property fails to load, naming the track.

#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

class SceneObject;

struct AnimationKey {
  float Time = 0;
  float Value = 0;
  template <class V>
  void VisitFields(V& v) {
    v("Time", Time);
    v("Value", Value);
  }
};

struct AnimationTrack {
  std::string Path;
  std::string Property;
  std::vector<AnimationKey> Keys;

  float Evaluate(float time) const;
  static bool IsKnownProperty(const std::string& property);

  template <class V>
  void VisitFields(V& v) {
    v("Path", Path);
    v("Property", Property);
    v("Keys", Keys);
  }
};

class AnimationClip final : public DataAsset {
  OSTREL_KEYS(AnimationClip, DataAsset)

 public:
  float Length = 1;
  bool Loop = false;
  std::vector<AnimationTrack> Tracks;

  // Sets every track's property on the objects below `root` to its value at `time`.
  void Sample(SceneObject& root, float time) const;

  void ReadDocument(const Json& document, const std::string& source);
  template <class V>
  void VisitFields(V& v) {
    v("Length", Length);
    v("Loop", Loop);
    v("Tracks", Tracks);
  }
};

}  // namespace Ostrel::Framework
