#pragma once
// Full-screen effects over the world: bloom and chromatic aberration (colour fringing), each with
// an active flag and an intensity. A volume holds only the effects its profile has; code asks with
// GetBloom / GetChromaticAberration and gets null for an effect that is not there. The first enabled
// volume is the one in use (Main).

#include <optional>

#include "platform/assets/JsonFields.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {

struct BloomSettings {
  bool Active = true;
  float Intensity = 0;
  float Threshold = 0.9f;
  Color Tint;
  template <class V>
  void VisitFields(V& v) {
    v("Active", Active);
    v("Intensity", Intensity);
    v("Threshold", Threshold);
    v("Tint", Tint);
  }
};

struct ChromaticAberrationSettings {
  bool Active = true;
  float Intensity = 0;
  template <class V>
  void VisitFields(V& v) {
    v("Active", Active);
    v("Intensity", Intensity);
  }
};

class PostProcessVolume : public Component {
  OSTREL_KEYS(PostProcessVolume, Component)

 public:
  std::optional<BloomSettings> Bloom;
  std::optional<ChromaticAberrationSettings> ChromaticAberration;

  BloomSettings* GetBloom() { return Bloom ? &*Bloom : nullptr; }
  ChromaticAberrationSettings* GetChromaticAberration() {
    return ChromaticAberration ? &*ChromaticAberration : nullptr;
  }

  static PostProcessVolume* Main();

  template <class V>
  void VisitFields(V& v) {
    v("Bloom", Bloom);
    v("ChromaticAberration", ChromaticAberration);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Ostrel::Framework
