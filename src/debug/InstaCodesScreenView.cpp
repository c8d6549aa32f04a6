/*
 * Builds the scrolling list of debug buttons and keeps it in step with the keys service. Each
 * showing destroys the previous blocks and instantiates new ones from the groups the service
 * returns at that moment, so keys registered since then appear too. A block receives its buttons
 * first, then computes its own height, which the view uses to stack the next block below it. The
 * scroll position is read on closing and written back by Update a few frames after the next
 * showing.
 */
#include "debug/InstaCodesScreenView.h"

#include <algorithm>

#include "debug/KeyAction.h"
#include "debug/KeysService.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// The block's layout: the group's name on the left, two columns of buttons on the right.
constexpr float NAME_WIDTH = 260;
constexpr Vector2 BUTTON_SIZE{300, 120};
constexpr float GAP = 20;
constexpr int COLUMNS = 2;
constexpr float BLOCK_GAP = 24;
}  // namespace

void KeyActionButton::Init(KeyAction& action) {
  m_KeyAction = &action;
  if (Text* text = m_Text.Get()) text->SetText(action.ActionName);
  if (Button* button = m_Button.Get()) {
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(this, [this] {
      // The button only borrows the key, which the service owns through a unique_ptr, so the key
      // must outlive any press.
      if (m_KeyAction) m_KeyAction->Dispatch();
    });
  }
}

void KeyGroupHolder::SetName(const std::string& name) {
  if (Text* text = m_GroupName.Get()) text->SetText(name);
}

KeyActionButton* KeyGroupHolder::AddKey(KeyAction& action) {
  SceneObject* parent = m_Content.Get() ? &m_Content->GetSceneObject() : &GetSceneObject();
  SceneObject* object = ObjectTemplate::Instantiate(m_KeyActionButtonTemplate, parent);
  auto* button = object->GetComponent<KeyActionButton>();
  if (!button) throw TemplateError(m_KeyActionButtonTemplate, "", "the template has no KeyActionButton");
  button->Init(action);
  m_Actions.push_back(button);
  return button;
}

float KeyGroupHolder::Resize() {
  // Rounds up to whole rows: 5 keys in 2 columns give (5 + 2 - 1) / 2 = 3.
  int rows = (int(m_Actions.size()) + COLUMNS - 1) / COLUMNS;
  // Three rows give 3 * 140 + 20 = 440. A group without keys still takes one row, 160.
  float height = std::max(1, rows) * (BUTTON_SIZE.y + GAP) + GAP;
  for (std::size_t i = 0; i < m_Actions.size(); ++i) {
    auto* rect = m_Actions[i]->GetSceneObject().GetComponent<RectTransform>();
    int row = int(i) / COLUMNS, column = int(i) % COLUMNS;
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(BUTTON_SIZE);
    // Anchored to the top left, so rows go down with negative y: button 3 is in row 1, column 1,
    // at (340, -160).
    rect->SetAnchoredPosition(
        {GAP + float(column) * (BUTTON_SIZE.x + GAP), -GAP - float(row) * (BUTTON_SIZE.y + GAP)});
  }
  if (RectTransform* content = m_Content.Get()) {
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    // At the default width of 940 this leaves 680, enough for two columns with their gaps (660).
    content->SetSizeDelta({float(m_Width) - NAME_WIDTH, height});
    content->SetAnchoredPosition({NAME_WIDTH, 0});
  }
  auto* rect = GetSceneObject().GetComponent<RectTransform>();
  rect->SetSizeDelta({float(m_Width), height});
  return height;
}

void InstaCodesScreenView::Init(KeysService* keysService) {
  m_KeysService = keysService;
  GetSceneObject().SetActive(false);
  for (Button* button : {m_BackButton.Get(), m_CloseButton.Get()})
    if (button) button->OnClick().AddListener(this, [this] { Close(); });
  // A normalized position of 1 is the top of the list and 0 the bottom.
  if (Button* top = m_TopButton.Get()) top->OnClick().AddListener(this, [this] { ScrollTo(1); });
  if (Button* down = m_DownButton.Get()) down->OnClick().AddListener(this, [this] { ScrollTo(0); });
}

bool InstaCodesScreenView::IsShown() const {
  return GetSceneObject().ActiveSelf();
}

void InstaCodesScreenView::Show() {
  GetSceneObject().SetActive(true);
  LogMessage("");
  for (KeyGroupHolder* block : m_Blocks) SceneObject::Destroy(&block->GetSceneObject());
  m_Blocks.clear();
  // The map holds the same plain pointers as m_Blocks, so both are emptied once the blocks are
  // destroyed.
  m_ActionButtons.clear();
  RectTransform* content = m_GroupContent.Get();
  if (!content || !m_KeysService) return;
  float y = 0;
  for (const auto& [name, keys] : m_KeysService->GetGroups()) {
    SceneObject* object = ObjectTemplate::Instantiate(m_GroupTemplate, &content->GetSceneObject());
    auto* block = object->GetComponent<KeyGroupHolder>();
    if (!block) throw TemplateError(m_GroupTemplate, "", "the template has no KeyGroupHolder");
    block->SetName(name);
    for (const auto& key : keys) block->AddKey(*key);
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    // Must follow the AddKey calls, because the height comes from the number of buttons added.
    float height = block->Resize();
    rect->SetAnchoredPosition({0, -y});
    y += height + BLOCK_GAP;
    m_ActionButtons[name] = block;
    m_Blocks.push_back(block);
  }
  content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y);
  // The controls settle in this frame and the next; the kept position is set after that.
  m_FramesToRestore = 2;
}

void InstaCodesScreenView::Close() {
  if (ScrollRect* scroll = m_ScrollRect.Get()) m_LastKnownPosition = scroll->VerticalNormalizedPosition();
  // Cancels a restore still being counted down.
  m_FramesToRestore = -1;
  GetSceneObject().SetActive(false);
}

void InstaCodesScreenView::LogMessage(const std::string& text) {
  if (Text* log = m_Log.Get()) log->SetText(text);
}

void InstaCodesScreenView::ScrollTo(float position) {
  if (ScrollRect* scroll = m_ScrollRect.Get()) scroll->SetVerticalNormalizedPosition(position);
}

void InstaCodesScreenView::Update() {
  if (m_FramesToRestore < 0) return;
  // The test sees the value before the decrement: successive updates see 2, 1 and 0, so the third
  // one scrolls and leaves -1, which idles the later ones.
  if (m_FramesToRestore-- == 0) ScrollTo(m_LastKnownPosition);
}

}  // namespace Ostrel::Game
