/*
 * Turns keyframed tracks into property changes on a tree of scene objects. ReadDocument rejects
 * unknown property names at load, so Apply needs no error path. Sample then finds each track's
 * target, lets Evaluate work out the value and passes it to Apply.
 */
#include "platform/render/AnimationClip.h"

#include "platform/objects/SceneObject.h"
#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

namespace {

// Must match the branches of Apply: a name found only here would load but change nothing.
const char* const PROPERTIES[] = {"Position.x", "Position.y", "Position.z", "Rotation", "Scale",
                                  "Scale.x",    "Scale.y",    "Scale.z",    "Active",   "Color.r",
                                  "Color.g",    "Color.b",    "Color.a"};

void Apply(SceneObject& object, const std::string& property, float value) {
  // Replaces one axis and keeps the other two, so separate tracks for x and y add up to one
  // movement.
  auto axis = [&](Vector3 v) -> Vector3 {
    char c = property.back();
    if (c == 'x') v.x = value;
    if (c == 'y') v.y = value;
    if (c == 'z') v.z = value;
    return v;
  };
  if (property.rfind("Position.", 0) == 0) {
    object.SetLocalPosition(axis(object.LocalPosition()));
  } else if (property == "Rotation") {
    object.SetLocalRotation(value);
  } else if (property == "Scale") {
    object.SetLocalScale({value, value, value});
  } else if (property.rfind("Scale.", 0) == 0) {
    object.SetLocalScale(axis(object.LocalScale()));
  } else if (property == "Active") {
    object.SetActive(value > 0.5f);
  } else if (property.rfind("Color.", 0) == 0) {
    auto* renderer = object.GetComponent<Renderer>();
    if (!renderer) return;
    Color c = renderer->GetColor();
    char channel = property.back();
    (channel == 'r' ? c.r : channel == 'g' ? c.g : channel == 'b' ? c.b : c.a) = value;
    renderer->SetColor(c);
  }
}

}  // namespace

bool AnimationTrack::IsKnownProperty(const std::string& property) {
  for (const char* known : PROPERTIES)
    if (property == known) return true;
  return false;
}

// Expects keys in rising time order. With keys (1, 10) and (3, 20), time 2.5 gives t = 0.75 and
// the value 17.5. Two keys at the same time make a step: the earlier value holds at that time, the
// later one after it.
float AnimationTrack::Evaluate(float time) const {
  if (Keys.empty()) return 0;
  if (time <= Keys.front().Time) return Keys.front().Value;
  for (std::size_t i = 1; i < Keys.size(); ++i) {
    if (time > Keys[i].Time) continue;
    float span = Keys[i].Time - Keys[i - 1].Time;
    float t = span > 0 ? (time - Keys[i - 1].Time) / span : 1;
    return Keys[i - 1].Value + (Keys[i].Value - Keys[i - 1].Value) * t;
  }
  return Keys.back().Value;
}

void AnimationClip::ReadDocument(const Json& document, const std::string&) {
  ReadFields(document, *this);
  for (std::size_t i = 0; i < Tracks.size(); ++i)
    if (!AnimationTrack::IsKnownProperty(Tracks[i].Property))
      throw JsonFieldError("Tracks[" + std::to_string(i) + "].Property",
                           "unknown property '" + Tracks[i].Property + "'");
}

// Tracks apply in order, so the last one wins on a shared property. Missing targets are skipped,
// and so are tracks without keys, whose 0 from Evaluate would overwrite the property.
void AnimationClip::Sample(SceneObject& root, float time) const {
  for (const AnimationTrack& track : Tracks) {
    SceneObject* target = track.Path.empty() ? &root : root.FindChild(track.Path);
    if (target && !track.Keys.empty()) Apply(*target, track.Property, track.Evaluate(time));
  }
}

}  // namespace Ostrel::Framework
