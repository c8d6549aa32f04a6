#pragma once
// Registers the renderer and animation components with the component registry (so templates can
// name them: "DiscRenderer", "LineRenderer", "PolygonRenderer", "TriangleRenderer", "SpriteRenderer",
// "TrailRenderer", "ParticleSystem", "WorldText", "AnimationPlayer", "AnimationHandler",
// "PostProcessVolume", "OrthographicCamera") and the animation clip with the record registry
// ("AnimationClip"). Safe to call more than once.

namespace Ostrel::Framework {

void RegisterRenderComponents();

}  // namespace Ostrel::Framework
