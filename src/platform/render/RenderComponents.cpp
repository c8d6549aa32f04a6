/*
 * Binds the world's drawable, animation, camera and post-processing classes to the text names that
 * data uses for them. It is one flat list of Register calls, each pairing a class given as
 * template argument with its name.
 */
#include "platform/render/RenderComponents.h"

#include "platform/objects/ComponentRegistry.h"
#include "platform/objects/RecordRegistry.h"
#include "platform/render/AnimationHandler.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/TriangleRenderer.h"
#include "platform/render/WorldText.h"

namespace Ostrel::Framework {

void RegisterRenderComponents() {
  // The string is separate from the class name: a class can be renamed in code alone, but changing
  // the string breaks every template that still uses the old one.
  ComponentRegistry::Register<DiscRenderer>("DiscRenderer");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<PolygonRenderer>("PolygonRenderer");
  ComponentRegistry::Register<TriangleRenderer>("TriangleRenderer");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<WorldText>("WorldText");
  ComponentRegistry::Register<AnimationPlayer>("AnimationPlayer");
  ComponentRegistry::Register<AnimationHandler>("AnimationHandler");
  ComponentRegistry::Register<PostProcessVolume>("PostProcessVolume");
  ComponentRegistry::Register<OrthographicCamera>("OrthographicCamera");
  // A clip goes to the record registry, so it cannot be named as a component.
  RecordRegistry::Register<AnimationClip>("AnimationClip");
}

}  // namespace Ostrel::Framework
