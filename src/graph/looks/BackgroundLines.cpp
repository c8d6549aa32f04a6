/*
 * Fills a rectangle with slightly slanted lines, each a child object that gets its ends and
 * horizontal range before it is activated. The container keeps plain pointers to them, ordered
 * from bottom to top.
 */
#include "graph/looks/BackgroundLines.h"

#include "graph/looks/BackgroundLine.h"
#include "graph/looks/SortingLayers.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace Ostrel::Game {

using namespace Framework;

BackgroundLines* BackgroundLines::Create(SceneObject* parent, Bounds boundaries, int count) {
  auto* lines = SceneObject::Create("BackgroundLines", parent)->AddComponent<BackgroundLines>();
  lines->m_Boundaries = boundaries;
  Vector3 lo = boundaries.Min(), hi = boundaries.Max();
  for (int i = 0; i < count; ++i) {
    // Spacing includes both edges: three lines between y -10 and 10 start at -10, 0 and 10. A
    // single line would divide by zero here, so it takes the centre.
    float y = count > 1 ? lo.y + (hi.y - lo.y) * float(i) / float(count - 1) : boundaries.center.y;
    // Inactive while set up, so the line starts its animations with its ranges in place.
    SceneObject* object = SceneObject::Create("BackgroundLine", &lines->GetSceneObject());
    object->SetActive(false);
    auto* renderer = object->AddComponent<LineRenderer>();
    renderer->SortingLayer = SortingLayers::Background;
    renderer->Start = {lo.x, y, 0};
    renderer->End = {hi.x, y + (hi.y - lo.y) * 0.15f, 0};
    auto* line = object->AddComponent<BackgroundLine>();
    line->XFromTo = {lo.x, hi.x};
    lines->m_Lines.push_back(line);
    object->SetActive(true);
  }
  return lines;
}

}  // namespace Ostrel::Game
