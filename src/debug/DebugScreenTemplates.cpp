/*
 * Builds the debug menu, the console and their repeated parts as object trees, and registers each
 * build function under its asset path. A build function receives a root object, adds the view
 * component and the children, and stores pointers to those children in the view's fields. Parts
 * are linked by path instead of by pointer: the menu names the key group, the group names the key
 * button, and the console names the command button. The paths stored in the views and those
 * registered must therefore stay the same.
 */
#include "debug/DebugScreenTemplates.h"

#include "debug/InstaCodesScreenView.h"
#include "debug/ServiceKeyView.h"
#include "gui/UiBuilder.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/CloseButtonWidget.h"

namespace Ostrel::Game {

using namespace Framework;
using namespace UiBuilder;

namespace {

constexpr Color BACKDROP{0.02f, 0.03f, 0.07f, 0.94f};
constexpr Color BLOCK{0.09f, 0.12f, 0.22f, 1};

RectTransform* Band(const std::string& name, SceneObject& parent, float top, float bottom) {
  // Full width, from `top` units under the parent's top to `bottom` units over its bottom.
  RectTransform* rect = CreateUiObject(name, &parent);
  rect->StretchToParent();
  rect->SetOffsetMin({0, bottom});
  // Offsets count upwards from the anchored edges, so the top distance is negated. Band with 250
  // and 180 gives offsets of -250 and 180, which is 1490 units high in a parent of 1920.
  rect->SetOffsetMax({0, -top});
  return rect;
}

void BuildMenu(SceneObject& root) {
  root.AddComponent<RectTransform>()->StretchToParent();
  auto* view = root.AddComponent<InstaCodesScreenView>();
  view->m_GroupTemplate = DebugScreenTemplates::KEY_GROUP_PATH;
  RectTransform* backdrop = CreateUiObject("Backdrop", &root);
  backdrop->StretchToParent();
  Picture(backdrop, "", BACKDROP, true);

  view->m_BackButton =
      MakeButton("BackButton", root, {0, 1}, {130, -90}, {220, 110}, "@pill", BUTTON, "BACK", 44);
  Label("Title", root, "DEBUG KEYS", 60, GOLD, {0, 0}, {0, 0});
  Text* title = root.FindChild("Title")->GetComponent<Text>();
  auto* titleRect = title->GetSceneObject().GetComponent<RectTransform>();
  // Anchoring to the top centre makes the position count from the parent's top edge, so -90 means
  // 90 units below it at whatever height the parent has.
  titleRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  titleRect->SetSizeDelta({520, 110});
  titleRect->SetAnchoredPosition({0, -90});
  view->m_CloseButton =
      MakeButton("CloseButton", root, {1, 1}, {-90, -90}, {110, 110}, "@circle", BUTTON, "X", 50);
  Text* log = Label("Log", root, "", 40, SKY, {0, 0}, {0, 0});
  auto* logRect = log->GetSceneObject().GetComponent<RectTransform>();
  logRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  logRect->SetSizeDelta({1000, 70});
  // With a centred pivot, a height of 70 at -200 ends 235 units below the top, clear of the scroll
  // band that begins at 250.
  logRect->SetAnchoredPosition({0, -200});
  view->m_Log = log;

  RectTransform* viewport = Band("Scroll", root, 250, 180);
  viewport->GetSceneObject().AddComponent<RectMask2D>();
  Picture(viewport, "", Color(0, 0, 0, 0.01f), true);
  auto* scroll = viewport->GetSceneObject().AddComponent<ScrollRect>();
  RectTransform* content = CreateUiObject("Content", &viewport->GetSceneObject());
  // Anchored along the viewport's top edge with the pivot there too, so a change of height extends
  // the content downwards and leaves its top in place. The offsets give it the viewport's full
  // width and a starting height of 10.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetOffsetMin({0, -10});
  content->SetOffsetMax({0, 0});
  scroll->Content = content;
  scroll->Viewport = viewport;
  view->m_ScrollRect = scroll;
  // The view gets the same rectangle that the scroll moves, so whatever is placed under it
  // scrolls.
  view->m_GroupContent = content;

  // With centred pivots the two buttons span -370 to -30 and 30 to 370 around the middle. They
  // reach 150 units above the bottom, below the scroll band that ends at 180.
  view->m_TopButton =
      MakeButton("TopButton", root, {0.5f, 0}, {-200, 90}, {340, 120}, "@pill", SKY, "TOP", 48);
  view->m_DownButton =
      MakeButton("DownButton", root, {0.5f, 0}, {200, 90}, {340, 120}, "@pill", SKY, "BOTTOM", 48);
}

void BuildGroup(SceneObject& root) {
  RectTransform* rect = root.AddComponent<RectTransform>();
  rect->SetSizeDelta({940, 140});
  Picture(rect, "@panel", BLOCK, false);
  auto* group = root.AddComponent<KeyGroupHolder>();
  group->m_KeyActionButtonTemplate = DebugScreenTemplates::KEY_BUTTON_PATH;
  Text* name = Label("GroupName", root, "", 44, GOLD, {0, 0}, {0, 0});
  auto* nameRect = name->GetSceneObject().GetComponent<RectTransform>();
  // Pins the name to the left edge over the block's full height; the offsets of 10 and 250 then
  // make a column 240 units wide.
  nameRect->SetAnchors({0, 0}, {0, 1});
  nameRect->SetPivot({0, 0.5f});
  nameRect->SetOffsetMin({10, 0});
  nameRect->SetOffsetMax({250, 0});
  group->m_GroupName = name;
  group->m_Content = CreateUiObject("Content", &root);
}

void BuildKeyButton(SceneObject& root) {
  RectTransform* rect = root.AddComponent<RectTransform>();
  rect->SetSizeDelta({300, 120});
  Picture(rect, "@pill", BUTTON, true);
  auto* key = root.AddComponent<KeyActionButton>();
  key->m_Button = root.AddComponent<Button>();
  key->m_Text = Label("Label", root, "", 40, TEXT);
}

void BuildCommandButton(SceneObject& root) {
  RectTransform* rect = root.AddComponent<RectTransform>();
  // Anchors and pivot share the top-left corner, so a button's position is the offset of its own
  // corner from that of its parent.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  // Eight units come off the scaled height, which leaves a gap of 8 between buttons placed one
  // full scaled height apart.
  rect->SetSizeDelta({400, float(ServiceKeyView::COMMAND_BUTTON_HEIGHT) * ServiceKeyView::LAYOUT_SCALE - 8});
  Picture(rect, "@pill", BUTTON, true);
  root.AddComponent<Button>();
  Label("Label", root, "", 44, TEXT);
  // The button is built inactive, so an instance has to be activated before it shows.
  root.SetActive(false);
}

void BuildConsole(SceneObject& root) {
  root.AddComponent<RectTransform>()->StretchToParent();
  auto* group = root.AddComponent<CanvasGroup>();
  auto* view = root.AddComponent<ServiceKeyView>();
  view->SetCanvasGroup(group);
  view->SetTransparentScreen(true);
  RectTransform* backdrop = CreateUiObject("Backdrop", &root);
  backdrop->StretchToParent();
  Picture(backdrop, "", BACKDROP, true);

  SceneObject& p = root;
  Label("Title", p, "CONSOLE", 60, GOLD, {0, 800}, {600, 110});
  Button* close = MakeButton("CloseButton", p, {1, 1}, {-90, -90}, {110, 110}, "@circle", BUTTON, "X", 50);
  // The menu keeps its close button in a view field; here a widget on the button itself is given
  // the button instead.
  close->GetSceneObject().AddComponent<CloseButtonWidget>()->SetButton(close);
  // The command buttons go here, one under the other from its top-left corner.
  view->Panel = &Band("Panel", root, 1000, 100)->GetSceneObject();

  RectTransform* fieldRect = Element("Inputfield", p, {-120, 620}, {700, 130});
  Picture(fieldRect, "@pill", Color(0.16f, 0.2f, 0.3f, 1), true);
  auto* field = fieldRect->GetSceneObject().AddComponent<InputField>();
  field->CharacterLimit = int(ServiceKeyView::MAX_LINE);
  Text* typed = Label("Text", fieldRect->GetSceneObject(), "", 48, TEXT);
  // The label is a separate object, and this listener is what copies each new field value into it.
  field->OnValueChanged().AddListener(typed, [typed](const std::string& text) { typed->SetText(text); });
  view->Inputfield = field;
  // Shares a row with the field: with centred pivots the field spans -470 to 230 and this button
  // 260 to 500, leaving 30 between them.
  view->SendButton = MakeButton("SendButton", p, {380, 620}, {240, 130}, "@pill", GREEN, "SEND", 50);

  RectTransform* messageRect = Element("MessageText", p, {0, 470}, {1000, 110});
  auto* message = messageRect->GetSceneObject().AddComponent<RichText>();
  message->FontSize = 44;
  message->color = TEXT;
  view->MessageText = message;
  view->_TemplateButton = DebugScreenTemplates::COMMAND_BUTTON_PATH;
  // Comes last because the view's fields must be filled by then; one assigned after this call
  // would still be unset during it.
  view->OnCreated();
}

}  // namespace

void DebugScreenTemplates::Register() {
  // Uses the same constants that the build functions store in the views, so changing a path there
  // keeps both sides in step.
  ObjectTemplate::Register(DEBUG_SCREEN_PATH, BuildMenu);
  ObjectTemplate::Register(KEY_GROUP_PATH, BuildGroup);
  ObjectTemplate::Register(KEY_BUTTON_PATH, BuildKeyButton);
  ObjectTemplate::Register(COMMAND_BUTTON_PATH, BuildCommandButton);
  ObjectTemplate::Register(KEY_SERVICE_SCREEN_PATH, BuildConsole);
}

}  // namespace Ostrel::Game
