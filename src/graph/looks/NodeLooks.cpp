/*
 * Builds a node's complete picture and stores the parts in the node's own fields, where its later
 * updates find them. BuildBody chooses the silhouette from the node's dynamic type and reports the
 * gauge's side count and the body's outer radius; Build then uses these to shape the gauge and to
 * place the shield ring and the texts. Each call creates new children and appends to the node's
 * lists, so a second call on the same node would double everything.
 */
#include "graph/looks/NodeLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/TransformAnimator.h"
#include "graph/NodeCharged.h"
#include "graph/NodeExtraShielded.h"
#include "graph/NodePowered.h"
#include "graph/TemplateCache.h"
#include "graph/looks/ArcShieldWidget.h"
#include "graph/looks/SortingLayers.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr float PI = Mathf::PI;
// Authored shades: dyeing keeps their brightness and transparency and takes the owner's hue.
constexpr Color BODY{0.16f, 0.16f, 0.16f, 0.94f};
constexpr Color BRIGHT{1, 1, 1, 1};
constexpr Color GAUGE_EDGE{0.8f, 0.8f, 0.8f, 1};

// Listed from back to front, since the values serve as sorting orders within one layer. The
// position in the list is what counts: a new entry belongs where it should be stacked.
enum Order {
  GLOW,
  AMBIENT,
  BODY_FILL,
  RIM,
  GAUGE,
  GAUGE_RIM,
  OVERDRIVE_ARC,
  DECOR,
  SHIELD_GLOW,
  SHIELD,
  SPARKS
};

// Works for component types that have SortingLayer and SortingOrder. The order only separates
// parts within one layer, which is why the order lines and texts, on layers of their own, can pass
// 0.
template <class T>
T* Part(SceneObject* parent, const char* name, int order, int layer = SortingLayers::Nodes) {
  T* part = SceneObject::Create(name, parent)->AddComponent<T>();
  part->SortingLayer = layer;
  part->SortingOrder = order;
  return part;
}

PolygonRenderer* Polygon(SceneObject* parent, const char* name, int order, int sides, float radius,
                         float angle, Color color, bool hollow = false, float thickness = 0.06f) {
  auto* p = Part<PolygonRenderer>(parent, name, order);
  p->Sides = sides;
  p->Radius = radius;
  p->Angle = angle;
  p->Color = color;
  p->Hollow = hollow;
  p->Thickness = thickness;
  return p;
}

DiscRenderer* Disc(SceneObject* parent, const char* name, int order, DiscType type, float radius, Color color,
                   float thickness = 0.06f) {
  auto* d = Part<DiscRenderer>(parent, name, order);
  d->Type = type;
  d->Radius = radius;
  d->Color = color;
  d->Thickness = thickness;
  return d;
}

ParticleSystem* Particles(SceneObject* parent, const char* name, int order, bool playOnAwake, float rate,
                          float life, float speed, float size) {
  auto* p = Part<ParticleSystem>(parent, name, order);
  p->PlayOnAwake = playOnAwake;
  p->EmissionRate = rate;
  p->StartLifetime = life;
  p->StartSpeed = speed;
  p->StartSize = size;
  // The ambient system needs far less: 2.5 particles a second living 3 seconds keep about 8 alive.
  // The rest is room for bursts.
  p->MaxParticles = 64;
  p->ColorOverLifetimeEnabled = true;
  p->ColorOverLifetime = Gradient::Single(BRIGHT, {{0, 0}, {0.9f, 0.15f}, {0, 1}});
  return p;
}

// A row of chevrons pointing at the target, so an order's direction reads in a still picture.
LineRenderer* OrderLine(SceneObject* parent, const char* name, float width, float stroke, float alpha) {
  auto* line = Part<LineRenderer>(parent, name, 0, SortingLayers::OrderLines);
  line->Thickness = width;
  line->Color = Color(1, 1, 1, alpha);
  line->Dashed = true;
  line->DashSize = stroke;
  // Stroke and gap add up to 0.34, so both order lines repeat at the same pitch: a stroke of 0.1
  // leaves 0.24, one of 0.07 leaves 0.27. A stroke must stay below 0.34.
  line->DashSpacing = 0.34f - stroke;
  line->DashChevron = 1.1f;
  line->SetEnabled(false);
  return line;
}

// A filled polygon under its bright hollow rim of the same outline, both kept in `shapes`.
void OutlinedPolygon(std::vector<VectorShape*>& shapes, SceneObject* parent, const char* fillName, int sides,
                     float radius, float angle) {
  shapes.push_back(Polygon(parent, fillName, BODY_FILL, sides, radius, angle, BODY));
  shapes.push_back(Polygon(parent, "Rim", RIM, sides, radius, angle, BRIGHT, true, 0.06f));
}

// Three children evenly round a circle of `radius`, the first at the top; `decorate` gets each child
// and the angle it sits at.
template <class F>
void InThirdsAround(SceneObject* parent, const char* name, float radius, F decorate) {
  for (int i = 0; i < 3; ++i) {
    // Gives 90, 210 and 330 degrees, counter-clockwise from the top.
    float a = PI / 2 + i * 2 * PI / 3;
    SceneObject* child = SceneObject::Create(name, parent);
    child->SetLocalPosition({radius * std::cos(a), radius * std::sin(a)});
    decorate(child, a);
  }
}

TransformAnimator* Animator(SceneObject* object, float duration, bool yoyo) {
  auto* animator = object->AddComponent<TransformAnimator>();
  TimeControler& timeline = *animator->GlobalTimeSettings();
  timeline.Duration = duration;
  timeline.Loops = -1;
  // Linear easing keeps a spin at constant speed across the seam between two loops; the sine is
  // for movements that go out and come back.
  timeline.EaseFunction = yoyo ? EaseFunctions::Sin : EaseFunctions::Linear;
  // Starts disabled so the node rests; BuildBody hands the animator to the node as its overdrive
  // action.
  animator->SetEnabled(false);
  return animator;
}

// The body of each kind: its silhouette, its rim and the energy gauge's number of sides; returns the
// body's outer radius.
float BuildBody(NodeSimple& node, SceneObject* looks, int& gaugeSides) {
  auto& shapes = node.m_AllShapes;
  // The casts are tried in turn, and a node that is none of the three kinds falls through to the
  // round body at the end.
  if (auto* charged = dynamic_cast<NodeCharged*>(&node)) {
    gaugeSides = 6;
    OutlinedPolygon(shapes, looks, "Body", 6, 0.54f, PI / 6);
    SceneObject* arrows = SceneObject::Create("Arrows", looks);
    InThirdsAround(arrows, "Arrow", 0.7f, [&](SceneObject* arrow, float a) {
      // Half a turn from the arrow's own angle, so the triangle points back at the centre.
      shapes.push_back(Polygon(arrow, "ArrowShape", DECOR, 3, 0.09f, a + PI, BRIGHT));
      charged->m_Arrows.push_back(arrow);
    });
    TransformAnimator* spin = Animator(arrows, 1.1f, false);
    spin->AnimateRotation = true;
    spin->RotationTo = -360;
    charged->m_OverdriveAction = spin;
    // Just clears the arrows, which reach 0.7 + 0.09 = 0.79.
    return 0.8f;
  }
  if (auto* powered = dynamic_cast<NodePowered*>(&node)) {
    gaugeSides = 3;
    shapes.push_back(Disc(looks, "Body", BODY_FILL, DiscType::Disc, 0.5f, BODY));
    // The rim and the tips hang on the core and turn with it, while the disc and the power ball
    // hang on the looks object and stay put.
    SceneObject* core = SceneObject::Create("Core", looks);
    core->SetLocalRotation(NodePowered::REST_ROTATION);
    shapes.push_back(Polygon(core, "Rim", RIM, 3, 0.62f, PI / 2, BRIGHT, true, 0.07f));
    TransformAnimator* spin = Animator(core, 0.9f, false);
    spin->AnimateRotation = true;
    spin->RotationFrom = NodePowered::REST_ROTATION;
    // Exactly one turn past the start, so the loop closes without a jump and begins from the same
    // tilt the core has at rest.
    spin->RotationTo = NodePowered::REST_ROTATION + 360;
    powered->m_OverdriveAction = spin;
    powered->m_IconHolder = SceneObject::Create("IconHolder", core);
    // Same radius and first angle as the triangular rim, which puts a dot on each of its corners.
    InThirdsAround(powered->m_IconHolder, "Tip", 0.62f, [&](SceneObject* tip, float) {
      shapes.push_back(Disc(tip, "TipDot", DECOR, DiscType::Disc, 0.06f, BRIGHT));
    });
    powered->m_PowerBall = SceneObject::Create("PowerBall", looks);
    shapes.push_back(Disc(powered->m_PowerBall, "Ball", SPARKS, DiscType::Disc, 0.11f, BRIGHT));
    return 0.66f;
  }
  if (auto* fortress = dynamic_cast<NodeExtraShielded*>(&node)) {
    gaugeSides = 4;
    // Holds the fill and both rims so that the pulse scales them together, without touching the
    // gauge or the shields.
    SceneObject* body = SceneObject::Create("Body", looks);
    OutlinedPolygon(shapes, body, "Fill", 4, 0.6f, PI / 4);
    shapes.push_back(
        Polygon(body, "OuterRim", RIM, 4, 0.7f, PI / 4, Color(0.75f, 0.75f, 0.75f, 0.8f), true, 0.03f));
    TransformAnimator* pulse = Animator(body, 0.7f, true);
    pulse->AnimateScale = true;
    pulse->ScaleTo = {1.1f, 1.1f, 1.1f};
    fortress->m_OverdriveAction = pulse;
    // At the peak of the pulse the outer rim reaches 0.7 * 1.1 = 0.77, still inside the shield
    // ring's line at 0.72 + 0.12 = 0.84.
    return 0.72f;
  }
  gaugeSides = 6;
  shapes.push_back(Disc(looks, "Body", BODY_FILL, DiscType::Disc, 0.5f, BODY));
  shapes.push_back(Disc(looks, "Rim", RIM, DiscType::Ring, 0.5f, BRIGHT, 0.06f));
  return 0.55f;
}

}  // namespace

const TemplateRef<NodeCaptureEffectSimple>& NodeLooks::CaptureEffect() {
  // Made on the first call and shared from then on, so the cache entry and the nodes refer to the
  // same template.
  static const TemplateRef<NodeCaptureEffectSimple> effect =
      TemplateRef<NodeCaptureEffectSimple>::Of<NodeCaptureEffectSimple>(
          &NodeCaptureEffectSimple::CreateDefault);
  return effect;
}

// A capture effect already set on the node is kept. BuildBody has to run before the gauge, shields
// and texts, because their shape and position depend on its results.
void NodeLooks::Build(NodeSimple& node) {
  // Only where a pool serves it: without one, every capture would report a missing setup.
  if (!node.m_NodeCaptureEffect && TemplateCache::Instance &&
      TemplateCache::Instance->HasSetup(CaptureEffect().TemplateType()))
    node.m_NodeCaptureEffect = CaptureEffect();
  SceneObject& object = node.GetSceneObject();
  SceneObject* looks = SceneObject::Create("Looks", &object);
  // Sizes below are written for a radius of 0.5; a node of radius 0.75 gets a scale of 1.5.
  float scale = node.Radius / 0.5f;
  looks->SetLocalScale({scale, scale, scale});

  auto* glow = Part<SpriteRenderer>(looks, "Glow", GLOW);
  glow->Sprite = "@glow";
  glow->Additive = true;
  glow->Size = {2.6f, 2.6f};
  node.m_NodeGlow = glow;
  node.m_BackgroundParticles.push_back(Particles(looks, "Ambient", AMBIENT, true, 2.5f, 3, 0.12f, 0.05f));

  int sides = 6;
  float outer = BuildBody(node, looks, sides);

  // The gauge starts with radius 0, so nothing shows until it is given a size. A square is turned
  // by 45 degrees to lie parallel to the fortress body; the others have a corner at the top. For
  // the generator that matches its body, since 90 and 30 degrees give the same hexagon.
  auto* gauge = Polygon(looks, "EnergyDisc", GAUGE, sides, 0, sides == 4 ? PI / 4 : PI / 2, BRIGHT);
  gauge->Fill.Type = ShapeFillType::Radial;
  gauge->Fill.ColorStart = BRIGHT;
  gauge->Fill.ColorEnd = Color(0.55f, 0.55f, 0.55f, 0.95f);
  node.m_EnergyDisc = gauge;
  node.m_EnergyDiscEdge =
      Polygon(looks, "EnergyDiscEdge", GAUGE_RIM, sides, 0, gauge->Angle, GAUGE_EDGE, true, 0.025f);
  auto* arc = Disc(looks, "OverdriveArc", OVERDRIVE_ARC, DiscType::Arc, 0.43f, BRIGHT, 0.05f);
  // Equal angles make an empty arc, anchored at the top.
  arc->AngleRadStart = arc->AngleRadEnd = PI / 2;
  node.m_EnergyOverdriveIndicator = arc;
  // The element type is spelled out because a braced list of different renderer pointers has no
  // common type to deduce.
  for (VectorShape* shape : std::initializer_list<VectorShape*>{gauge, node.m_EnergyDiscEdge, arc})
    node.m_AllShapes.push_back(shape);

  // Shields: equal segments of a ring just outside the body, from the top clockwise.
  int shields = std::max(node.MaxShields, 0);
  // A single shield gets no gap and closes into a full ring.
  float ring = outer + 0.12f, gap = shields > 1 ? 0.22f : 0.f;
  for (int i = 0; i < shields; ++i) {
    float span = 2 * PI / float(shields);
    // Angles fall, so segments run clockwise. With three shields the span is 120 degrees and the
    // gap about 12.6: the first runs from 83.7 to -23.7, the next starts at -36.3. The gap is
    // fixed, so beyond 28 shields no length would be left for a segment.
    float start = PI / 2 - i * span - gap / 2, end = start - span + gap;
    auto* widget = SceneObject::Create("Shield", looks)->AddComponent<ArcShieldWidget>();
    widget->m_GlowRenderer =
        Disc(&widget->GetSceneObject(), "Glow", SHIELD_GLOW, DiscType::Arc, ring, BRIGHT, 0.12f);
    widget->m_ShieldRenderer =
        Disc(&widget->GetSceneObject(), "Shield", SHIELD, DiscType::Arc, ring, BRIGHT, 0.045f);
    for (DiscRenderer* d : {widget->m_GlowRenderer, widget->m_ShieldRenderer}) {
      d->AngleRadStart = start;
      d->AngleRadEnd = end;
    }
    widget->GetSceneObject().SetActive(false);
    node.m_LineShields.push_back(widget);
  }
  node.m_UseLineShields = shields > 0;

  node.m_OverdriveParticles = Particles(looks, "OverdriveSparks", SPARKS, false, 0, 0.45f, 1.4f, 0.045f);
  node.m_ChargeParticles.push_back(Particles(looks, "ChargeSparks", SPARKS, false, 0, 0.6f, 2.2f, 0.06f));

  // The planned order is narrower and fainter than the committed one.
  node.m_AttackLine = OrderLine(&object, "AttackLine", 0.3f, 0.1f, 0.95f);
  node.m_AttackPlanLine = OrderLine(&object, "AttackPlanLine", 0.22f, 0.07f, 0.45f);
  node.m_AllShapes.push_back(node.m_AttackLine);
  node.m_AllShapes.push_back(node.m_AttackPlanLine);

  // The energy under the node, below its shield ring: white on a dark outline reads over glows,
  // lines and packets; a little smaller under small nodes.
  auto* energy = Part<WorldText>(&object, "EnergyText", 0, SortingLayers::Labels);
  energy->RichText = false;
  // Radius 0.5 gives 0.4; the limits take over below radius 0.3 and above 0.8.
  energy->FontSize = std::clamp(0.3f + 0.2f * node.Radius, 0.36f, 0.46f);
  energy->Color = Color(1, 1, 1, 0.95f);
  energy->OutlineColor = Color(0.02f, 0.025f, 0.05f, 0.9f);
  energy->OutlineWidth = 0.035f;
  // The text hangs on the node, not on the scaled looks, so the body part is scaled here and the
  // font size is not. The 0.18 is the ring's offset of 0.12 plus half the glow's thickness. A
  // basic node of radius 0.5 gives 0.73 + 0.2 = 0.93.
  float below = (outer + 0.18f) * scale + energy->FontSize * 0.5f;
  energy->GetSceneObject().SetLocalPosition({0, -below});
  node.m_EnergyText = energy;

  auto* label = Part<WorldText>(&object, "DebugText", 0, SortingLayers::Labels);
  label->FontSize = 0.22f;
  // Continues from the energy text: half its height and a margin of 0.2 further down, 1.33 in the
  // same example.
  label->GetSceneObject().SetLocalPosition({0, -(below + energy->FontSize * 0.5f + 0.2f)});
  label->GetSceneObject().SetActive(false);
  node.m_DebugText = label;
}

}  // namespace Ostrel::Game
