#pragma once
// A small display area for control tests: 1000 × 2000 pixels, with helpers that add elements.

#include <gtest/gtest.h>

#include <string>

#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Framework::Testing {

class UiTestArea : public ::testing::Test {
 protected:
  void SetUp() override {
    UiInput::Reset();
    Time::Reset();
    area = DisplayArea::Create("Ui", {1000, 2000});
  }
  void TearDown() override {
    SceneManager::Reset();
    UiInput::Reset();
  }

 public:
  SceneObject& Root() { return area->GetSceneObject(); }

  // An element with its lower-left corner at `at` and the given size, anchored at the parent's
  // lower-left corner, carrying an image that catches the pointer.
  template <class TControl = void>
  SceneObject* Element(const std::string& name, SceneObject* parent, UiRect rect) {
    RectTransform* t = CreateUiObject(name, parent);
    t->SetAnchors({0, 0}, {0, 0});
    t->SetOffsetMin({rect.x, rect.y});
    t->SetOffsetMax({rect.x + rect.width, rect.y + rect.height});
    t->GetSceneObject().AddComponent<Image>();
    if constexpr (!std::is_void_v<TControl>) t->GetSceneObject().AddComponent<TControl>();
    return &t->GetSceneObject();
  }

  DisplayArea* area = nullptr;
};

}  // namespace Ostrel::Framework::Testing
