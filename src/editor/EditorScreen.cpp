/*
 * Turns taps, drags and button clicks into steps of a LevelEditor and shows the result on a board
 * between two panels. Create builds the editor, camera and widgets, opens the level and frames it.
 * From then on Update runs each frame: it either ticks the match being tried or lets HandlePointer
 * follow a press, which PressEnded turns into an edit. Edits leave their outcome in m_Status and
 * end in Refresh, which copies the state into the widgets. StartTry and EndTry swap the edited
 * graph for a separate match graph, and a non-null m_TryGraph marks that mode.
 */
#include "editor/EditorScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "editor/LevelEditor.h"
#include "editor/LevelFiles.h"
#include "game/MatchContent.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/PlayerController.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/looks/SortingLayers.h"
#include "gui/UiBuilder.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Game {

using namespace Framework;
using UiBuilder::BUTTON;

namespace {

// The reference layout's bands: the action bar on top, the tool panel below the board.
constexpr float TOP_BAND = 300;
constexpr float BOTTOM_BAND = 600;
constexpr Color CHOSEN{0.2f, 0.45f, 0.75f, 0.98f};
constexpr Color PANEL{0.05f, 0.065f, 0.11f, 0.92f};

// Keeps what follows the last slash, so "Nodes/Node" gives "Node"; a path without a slash comes
// back whole.
std::string ShortName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whole values print without decimals and others with one: 3 gives "3" and 2.5 gives "2.5".
std::string Number(float value) {
  char text[16];
  std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.1f", double(value));
  return text;
}

// Colours the button's own Image; a button without one is left as it is.
void Tint(Button* button, Color color) {
  if (Image* image = button->GetSceneObject().GetComponent<Image>()) image->color = color;
}

}  // namespace

EditorScreen* EditorScreen::Create(Scene& scene, const LevelTemplate& level, EditorSetup setup) {
  SceneObject* root = SceneObject::Create("LevelEditor", nullptr, &scene);
  EditorScreen* screen = root->AddComponent<EditorScreen>();
  screen->m_Setup = std::move(setup);
  screen->m_Editor = std::make_unique<LevelEditor>(root, screen->m_Setup.GraphTemplate);
  std::vector<std::string> kinds = LevelEditor::Kinds();
  // The first kind is the starting choice unless one with the short name "Node" exists, and with
  // no kinds at all the choice is empty.
  screen->m_Kind = kinds.empty() ? "" : kinds.front();
  for (const std::string& kind : kinds)
    if (ShortName(kind) == "Node") screen->m_Kind = kind;
  // Build has to run before the framing, the grid and Refresh: they use the camera and write
  // through widget pointers that are null until then.
  screen->Build(scene);
  if (!screen->m_Editor->Open(level)) {
    // The reason is copied before the empty level is opened, because that second Open works on the
    // same editor and its Error().
    screen->m_Status = "Cannot open the level: " + screen->m_Editor->Error();
    screen->m_Opened = false;
    screen->m_Editor->Open(LevelTemplate{});
  } else {
    screen->m_Status =
        level.Nodes.empty() ? "Tap the board to place a node" : "Opened " + screen->m_Setup.FileName;
  }
  // The order matters: framing reads the opened level's nodes, and the grid is laid around the
  // camera position and size that framing sets.
  screen->FrameBoard();
  screen->BuildGrid();
  screen->Refresh();
  return screen;
}

// Defined here because the header only declares LevelEditor, and unique_ptr needs the complete
// type to delete it.
EditorScreen::~EditorScreen() = default;

void EditorScreen::Close() {
  // The interface's root is an object of its own, beside the editor's.
  SceneObject::Destroy(&m_Area->GetSceneObject());
  SceneObject::Destroy(&GetSceneObject());
}

void EditorScreen::OnDestroy() {
  // The level's objects go with the editor's, while they are all still there.
  if (Trying()) EndTry();
  // EndTry reaches through m_Editor to show the edited graph again, so the editor may go only
  // after it.
  m_Editor.reset();
}

Button* EditorScreen::AddButton(const std::string& name, SceneObject& parent, Vector2 anchor,
                                Vector2 position, Vector2 size, const std::string& caption, float fontSize) {
  return UiBuilder::MakeButton(name, parent, anchor, position, size, "@pill", BUTTON, caption, fontSize);
}

// Creates the camera, the markers and the widgets, and ties each button to the public method it
// stands for. Captions, colours and enabled states that depend on the editor's state are left to
// Refresh. The click handlers copy their strings and values, since they run long after the loop
// variables here are gone.
void EditorScreen::Build(Scene& scene) {
  m_Camera = SceneObject::Create("EditorCamera", &GetSceneObject())->AddComponent<OrthographicCamera>();
  m_Camera->BackgroundColor = Color(0.02f, 0.025f, 0.05f, 1);
  m_Camera->GetSceneObject().SetLocalPosition({0, 0, -10});

  auto* ring = SceneObject::Create("Selection", &GetSceneObject());
  m_SelectionRing = ring->AddComponent<DiscRenderer>();
  m_SelectionRing->Type = DiscType::Ring;
  m_SelectionRing->Thickness = 0.08f;
  m_SelectionRing->Color = UiBuilder::GOLD;
  m_SelectionRing->SortingLayer = SortingLayers::Labels;
  auto* pair = SceneObject::Create("PairLine", &GetSceneObject());
  m_PairLine = pair->AddComponent<LineRenderer>();
  m_PairLine->Thickness = 0.08f;
  m_PairLine->Color = UiBuilder::SKY;
  m_PairLine->Dashed = true;
  m_PairLine->DashSize = 0.3f;
  m_PairLine->DashSpacing = 0.2f;
  m_PairLine->SortingLayer = SortingLayers::OrderLines;
  pair->SetActive(false);

  m_Area = DisplayArea::Create("Editor", {1080, 1920}, 0, &scene);
  SceneObject& area = m_Area->GetSceneObject();
  RectTransform* panels = CreateUiObject("Panels", &area);
  panels->StretchToParent();
  m_EditPanels = &panels->GetSceneObject();

  // The action bar.
  RectTransform* top =
      UiBuilder::Element("TopBar", *m_EditPanels, {0.5f, 1}, {0, -TOP_BAND / 2}, {1080, TOP_BAND});
  UiBuilder::Picture(top, "@panel", PANEL);
  m_TitleText =
      UiBuilder::Label("Title", top->GetSceneObject(), "", 38, UiBuilder::TEXT, {-300, 105}, {440, 60});
  // The name the level is saved under, which the player may change.
  RectTransform* nameRect = UiBuilder::Element("NameField", top->GetSceneObject(), {200, 105}, {560, 68});
  UiBuilder::Picture(nameRect, "@pill", Color(0.12f, 0.15f, 0.24f, 1));
  m_NameField = nameRect->GetSceneObject().AddComponent<InputField>();
  m_NameField->CharacterLimit = 48;
  Text* typed = UiBuilder::Label("Text", nameRect->GetSceneObject(), m_Setup.FileName, 38, UiBuilder::GOLD);
  // The field's text and the label that draws it are separate. The label was created with the same
  // name, so the field is filled without a notification, and from then on the listener below
  // carries each change to the label.
  m_NameField->SetTextWithoutNotify(m_Setup.FileName);
  m_NameField->OnValueChanged().AddListener(typed,
                                            [typed](const std::string& text) { typed->SetText(text); });
  m_NameField->OnEndEdit().AddListener(this, [this](const std::string& text) { Rename(text); });
  m_StatusText =
      UiBuilder::Label("Status", top->GetSceneObject(), "", 32, UiBuilder::MUTED, {0, 50}, {1040, 50});
  const char* actions[] = {"Undo", "Redo", "Grid", "Try", "Save"};
  // Five buttons of width 190 stand 210 apart, at x = -420, -210, 0, 210 and 420, which leaves
  // gaps of 20.
  for (int i = 0; i < 5; ++i) {
    Button* button = AddButton(std::string(actions[i]) + "Button", top->GetSceneObject(), {0.5f, 0.5f},
                               {-420.f + 210.f * float(i), -55}, {190, 110}, actions[i], 40);
    std::string action = actions[i];
    button->OnClick().AddListener(this, [this, action] {
      if (action == "Undo") Undo();
      if (action == "Redo") Redo();
      if (action == "Grid") ToggleGrid();
      if (action == "Try") StartTry();
      if (action == "Save") Save();
    });
    if (action == "Undo") m_UndoButton = button;
    if (action == "Redo") m_RedoButton = button;
    if (action == "Grid") m_GridButton = button;
    if (action == "Try") Tint(button, UiBuilder::GREEN);
  }

  // The tool panel: tools, kinds, owners, fields.
  RectTransform* bottom =
      UiBuilder::Element("ToolPanel", *m_EditPanels, {0.5f, 0}, {0, BOTTOM_BAND / 2}, {1080, BOTTOM_BAND});
  UiBuilder::Picture(bottom, "@panel", PANEL);
  SceneObject& panel = bottom->GetSceneObject();
  const std::pair<Tool, const char*> tools[] = {
      {Tool::Place, "Place"}, {Tool::Join, "Join"}, {Tool::Cut, "Cut"}, {Tool::Delete, "Delete"}};
  for (int i = 0; i < 4; ++i) {
    Tool tool = tools[i].first;
    Button* button = AddButton(std::string(tools[i].second) + "Tool", panel, {0.5f, 1},
                               {-390.f + 260.f * float(i), -70}, {240, 110}, tools[i].second, 40);
    button->OnClick().AddListener(this, [this, tool] { ChooseTool(tool); });
    m_ToolButtons.emplace_back(tool, button);
  }
  UiBuilder::Label("KindsLabel", panel, "Kind", 28, UiBuilder::MUTED, {-460, 142}, {120, 36});
  std::vector<std::string> kinds = LevelEditor::Kinds();
  // The row of 1000 units is shared equally, and the max avoids a division by zero when there are
  // no kinds. Four kinds get 250 each: centres at -375, -125, 125 and 375, and buttons 234 wide
  // with 16 between them. The owners' row below works the same way.
  float kindWidth = 1000.f / float(std::max<std::size_t>(kinds.size(), 1));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string kind = kinds[i];
    Button* button =
        AddButton("Kind" + ShortName(kind), panel, {0.5f, 0.5f}, {-500 + kindWidth * (float(i) + 0.5f), 72},
                  {kindWidth - 16, 100}, ShortName(kind), 34);
    button->OnClick().AddListener(this, [this, kind] { ChooseKind(kind); });
    m_KindButtons.emplace_back(kind, button);
  }
  UiBuilder::Label("OwnersLabel", panel, "Owner", 28, UiBuilder::MUTED, {-450, -4}, {140, 36});
  std::vector<std::string> owners = LevelEditor::Owners();
  float ownerWidth = 1000.f / float(std::max<std::size_t>(owners.size(), 1));
  for (std::size_t i = 0; i < owners.size(); ++i) {
    std::string owner = owners[i];
    Button* button =
        AddButton("Owner" + owner, panel, {0.5f, 0.5f}, {-500 + ownerWidth * (float(i) + 0.5f), -78},
                  {ownerWidth - 16, 100}, owner, 34);
    button->OnClick().AddListener(this, [this, owner] { ChooseOwner(owner); });
    m_OwnerButtons.emplace_back(owner, button);
  }
  // The selected node's fields: shields and energy made per second.
  auto fieldRow = [&](const char* field, const char* caption, float x, float by, Text*& value) {
    UiBuilder::Label(std::string(caption) + "Label", panel, caption, 32, UiBuilder::MUTED, {x - 120, -215},
                     {220, 50});
    Button* less =
        AddButton(std::string(field) + "Less", panel, {0.5f, 0.5f}, {x + 20, -215}, {90, 90}, "-", 48);
    value = UiBuilder::Label(std::string(field) + "Value", panel, "-", 38, UiBuilder::TEXT, {x + 110, -215},
                             {90, 60});
    Button* more =
        AddButton(std::string(field) + "More", panel, {0.5f, 0.5f}, {x + 200, -215}, {90, 90}, "+", 48);
    std::string name = field;
    less->OnClick().AddListener(this, [this, name, by] { ChangeField(name.c_str(), -by); });
    more->OnClick().AddListener(this, [this, name, by] { ChangeField(name.c_str(), by); });
  };
  fieldRow(LevelEditor::SHIELDS_FIELD, "Shields", -300, 1, m_ShieldsText);
  fieldRow(LevelEditor::GENERATION_FIELD, "Energy/s", 230, 0.5f, m_GenerationText);

  // While trying: a bar with the way back.
  RectTransform* tryBar = UiBuilder::Element("TryBar", area, {0.5f, 1}, {0, -90}, {1080, 180});
  UiBuilder::Picture(tryBar, "@panel", PANEL);
  m_TryBar = &tryBar->GetSceneObject();
  Button* back = AddButton("BackButton", *m_TryBar, {0, 0.5f}, {130, 0}, {220, 110}, "Back", 42);
  back->OnClick().AddListener(this, [this] { EndTry(); });
  m_TryText = UiBuilder::Label("TryStatus", *m_TryBar, "", 36, UiBuilder::TEXT, {110, 0}, {760, 120});
  m_TryBar->SetActive(false);
}

// Places and sizes the camera so that the level fits between the two panels. It runs once, from
// Create, so the view stays still while nodes are moved or added; Update afterwards changes only
// the aspect.
void EditorScreen::FrameBoard() {
  Vector2 screen = Application::ScreenSize();
  float aspect = screen.y > 0 ? screen.x / screen.y : 9.f / 16.f;
  // The box starts at 8 by 12 units and nodes can only widen it, so an empty or tiny level still
  // gets a board of useful size.
  Vector2 low{-4, -6}, high{4, 6};
  for (int id : m_Editor->NodeIds()) {
    Vector2 p = m_Editor->Find(id)->Position;
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  // The board shows between the bands: that share of the screen's height holds the level and a
  // margin of two units.
  float share = (1920 - TOP_BAND - BOTTOM_BAND) / 1920;
  // The larger need wins, so the level fits both ways. For the starting box on a 9:16 screen,
  // share is 1020 / 1920 = 0.53125: the height needs 16 / 0.53125 = 30.1 and the width 12 / 0.5625
  // = 21.3, so half is about 15.06.
  float half = std::max((high.y - low.y + 4) / share, (high.x - low.x + 4) / aspect) / 2;
  m_Camera->OrthographicSize = half;
  m_Camera->Aspect = aspect;
  // The middle of the board's band lies above the screen's middle.
  float shift = (BOTTOM_BAND - TOP_BAND) / 1920 * half;
  Vector2 centre = (low + high) * 0.5f;
  m_Camera->GetSceneObject().SetLocalPosition({centre.x, centre.y - shift, -10});
}

// Draws lines at whole units around the camera, centred on its rounded position, while Snap works
// in steps of GRID, so there is also a snap point midway between two lines. The two lines through
// zero are thicker and brighter. An earlier grid is destroyed first, so calling this again does
// not stack lines.
void EditorScreen::BuildGrid() {
  if (m_GridObject) SceneObject::Destroy(m_GridObject);
  m_GridObject = SceneObject::Create("Grid", &GetSceneObject());
  Vector2 centre = m_Camera->GetSceneObject().Position().XY();
  float half = m_Camera->OrthographicSize + 2;
  // Two units beyond the camera's half height, rounded up: a half height of 15.06 gives a half of
  // 17.06 and a reach of 18, so 37 lines each way.
  int reach = int(std::ceil(half));
  int cx = int(std::round(centre.x)), cy = int(std::round(centre.y));
  for (int i = -reach; i <= reach; ++i) {
    for (int vertical = 0; vertical < 2; ++vertical) {
      auto* line = SceneObject::Create("Line", m_GridObject)->AddComponent<LineRenderer>();
      float at = float(vertical ? cx + i : cy + i);
      bool axis = std::abs(at) < 0.01f;
      line->Thickness = axis ? 0.04f : 0.025f;
      line->Color = Color(0.45f, 0.55f, 0.8f, axis ? 0.22f : 0.1f);
      line->SortingLayer = SortingLayers::Background;
      if (vertical)
        line->Start = {at, float(cy) - half, 0}, line->End = {at, float(cy) + half, 0};
      else
        line->Start = {float(cx) - half, at, 0}, line->End = {float(cx) + half, at, 0};
    }
  }
  m_GridObject->SetActive(m_Grid && !Trying());
}

Vector2 EditorScreen::ToScreen(Vector2 world) const {
  return m_Camera->WorldToScreenPoint({world.x, world.y, 0}, Application::ScreenSize());
}

Vector2 EditorScreen::ToWorld(Vector2 screen) const {
  return m_Camera->ScreenToWorldPoint(screen, Application::ScreenSize()).XY();
}

// With the grid on, each coordinate goes to the nearest multiple of GRID: 1.3 / 0.5 = 2.6 rounds
// to 3 and gives 1.5. With it off, positions are still rounded to hundredths, so 1.234 becomes
// 1.23.
Vector2 EditorScreen::Snap(Vector2 world) const {
  if (!m_Grid) return {std::round(world.x * 100) / 100, std::round(world.y * 100) / 100};
  return {std::round(world.x / GRID) * GRID, std::round(world.y / GRID) * GRID};
}

void EditorScreen::Update() {
  Vector2 screen = Application::ScreenSize();
  if (screen.y > 0) m_Camera->Aspect = screen.x / screen.y;
  if (Trying()) {
    if (Input::BackKeyDown()) {
      EndTry();
      // EndTry has cleared m_TryPlayer, so the lines below must not run in this frame.
      return;
    }
    if (!m_TryPlayer->Finished) m_TryPlayer->Tick(Time::DeltaTime());
    m_TryText->SetText(!m_TryPlayer->Finished   ? "Trying: drag from your nodes to play"
                       : m_TryPlayer->PlayerWon ? "You won. Back to the editor?"
                                                : "You lost. Back to the editor?");
    // While a match is tried the pointer belongs to its PlayerController; falling through would
    // edit the hidden level.
    return;
  }
  HandlePointer();
}

// Reduces touch or mouse to one position and three flags, then follows a single press from its
// start to its end. The first touch takes precedence over the mouse.
void EditorScreen::HandlePointer() {
  int pointer = Input::MOUSE_POINTER_ID;
  Vector2 at;
  bool began = false, ended = false, held = false;
  if (Input::TouchCount() > 0) {
    const Touch& touch = Input::GetTouch(0);
    pointer = touch.FingerId;
    at = touch.Position;
    began = touch.Phase == TouchPhase::Began;
    ended = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    held = !ended;
  } else {
    at = Input::MousePosition();
    began = Input::GetMouseButtonDown(0);
    ended = Input::GetMouseButtonUp(0);
    held = Input::GetMouseButton(0);
  }
  // A press the interface took (a button) is not a press on the board.
  if (UiInput::IsPointerCaptured(pointer)) {
    // Forgetting the press here also means that its release, seen later, does nothing on the
    // board.
    m_Pressing = false;
    return;
  }
  Vector2 world = ToWorld(at);
  if (began) {
    m_Pressing = true;
    m_Dragging = false;
    m_PressScreen = at;
    m_PressNode = m_Editor->NodeAt(world);
    if (const EditorNode* node = m_Editor->Find(m_PressNode)) {
      m_DragStart = node->Position;
      // The distance from the pointer to the node's centre is kept for the whole drag, so the node
      // does not jump under the finger. A node at (2, 1) pressed at (2.2, 1.1) has the offset
      // (-0.2, -0.1); with the pointer at (3.4, 1.1) it goes to (3.2, 1) and snaps to (3, 1).
      m_PressOffset = node->Position - world;
    }
  }
  if (!m_Pressing) return;
  // Measured in screen distance from where the press began to where the pointer is now, so it
  // turns false again if the pointer comes back. m_Dragging stays true once set, which is why
  // PressEnded asks it first for the Place tool.
  bool moved = Vector2::Distance(at, m_PressScreen) > UiInput::DRAG_THRESHOLD * Input::UiScale();
  if (held && moved && m_PressNode >= 0) {
    if (m_Tool == Tool::Place) {
      m_Dragging = true;
      // The drag is shown through Preview in each frame; the Move step comes once, on release, in
      // PressEnded.
      m_Editor->Preview(m_PressNode, Snap(world + m_PressOffset));
      Refresh();
    } else if (m_Tool == Tool::Join || m_Tool == Tool::Cut) {
      m_PairLine->GetSceneObject().SetActive(true);
      m_PairLine->Start = Vector3(m_Editor->Find(m_PressNode)->Position);
      m_PairLine->End = Vector3(world);
      m_PairLine->Color = m_Tool == Tool::Join ? UiBuilder::SKY : Color(0.95f, 0.35f, 0.3f, 1);
    }
  }
  if (ended) {
    m_Pressing = false;
    m_PairLine->GetSceneObject().SetActive(false);
    PressEnded(world, moved);
  }
}

// Decides what a finished press means for the current tool. moved separates a drag from a tap,
// m_PressNode is the node where the press began and under is the one where it ended; a negative id
// means no node.
void EditorScreen::PressEnded(Vector2 world, bool moved) {
  int under = m_Editor->NodeAt(world);
  switch (m_Tool) {
    case Tool::Place:
      if (m_Dragging) {
        Vector2 to = Snap(world + m_PressOffset);
        // A node dropped back where it started gets its position restored without a Move step.
        // With the grid on, a node that began off the grid at (0.3, 0) snaps to (0.5, 0), so that
        // counts as a move.
        if (to == m_DragStart) {
          m_Editor->Preview(m_PressNode, m_DragStart);
        } else {
          Report(m_Editor->Move(m_PressNode, to), "Moved the node");
        }
        m_Selected = m_PressNode;
      } else if (m_PressNode >= 0) {
        m_Selected = m_PressNode;
        m_Status = "Selected: " + ShortName(m_Editor->Find(m_Selected)->Kind) + " of " +
                   m_Editor->Find(m_Selected)->Owner;
      } else if (!moved) {
        int id = m_Editor->Place(m_Kind, Snap(world), m_Owner);
        Report(id >= 0, "Placed a " + ShortName(m_Kind));
        if (id >= 0) m_Selected = id;
      }
      break;
    case Tool::Join:
    case Tool::Cut:
      if (moved && m_PressNode >= 0 && under >= 0 && under != m_PressNode) {
        // A drag gives both ends at once: its start replaces any node picked earlier, so
        // PairTapped goes straight to joining or cutting.
        m_PairFirst = m_PressNode;
        PairTapped(under);
      } else if (!moved && under >= 0) {
        PairTapped(under);
      } else if (!moved) {
        // A tap on empty ground drops a half-made pair.
        m_PairFirst = -1;
      }
      break;
    case Tool::Delete:
      if (!moved && under >= 0) {
        Report(m_Editor->Remove(under), "Removed the node and its edges");
        if (m_Selected == under) m_Selected = -1;
      }
      break;
  }
  Refresh();
}

// The first call remembers a node and the second acts on the pair.
void EditorScreen::PairTapped(int id) {
  if (m_PairFirst < 0) {
    m_PairFirst = id;
    m_Status = m_Tool == Tool::Join ? "Now tap the node to join it to" : "Now tap the other end of the edge";
    return;
  }
  // The first node is cleared before the result is known, so after a refusal the next tap starts a
  // new pair.
  int first = std::exchange(m_PairFirst, -1);
  if (m_Tool == Tool::Join)
    Report(m_Editor->Join(first, id), "Joined the two nodes");
  else
    Report(m_Editor->Unjoin(first, id), "Removed the edge");
}

void EditorScreen::Rename(const std::string& name) {
  if (IsLevelFileName(name)) {
    m_Setup.FileName = name;
    m_Status = "Saves as " + name;
  } else {
    m_Status = "Not a level name (letters, digits, - and _): " + name;
    // The field goes back to the last accepted name, which is still the one Save uses.
    m_NameField->SetText(m_Setup.FileName);
  }
  Refresh();
}

// Expects the result of the editor call just made: on false it shows the editor's Error(), so no
// other editor call should come between.
void EditorScreen::Report(bool done, const std::string& what) {
  m_Status = done ? what : "Refused: " + m_Editor->Error();
}

void EditorScreen::Undo() {
  Report(m_Editor->Undo(), "Undone");
  // Undoing may take the selected node away. m_Selected must be -1 or the id of an existing node,
  // because ChooseOwner uses the result of Find without testing it.
  if (!m_Editor->Find(m_Selected)) m_Selected = -1;
  Refresh();
}

void EditorScreen::Redo() {
  Report(m_Editor->Redo(), "Redone");
  if (!m_Editor->Find(m_Selected)) m_Selected = -1;
  Refresh();
}

void EditorScreen::ToggleGrid() {
  m_Grid = !m_Grid;
  m_Status = m_Grid ? "Grid on: nodes snap to half units" : "Grid off: nodes go where they are dropped";
  Refresh();
}

void EditorScreen::ChooseTool(Tool tool) {
  m_Tool = tool;
  m_PairFirst = -1;
  // Indexed by the Tool value, so the hints must keep the order Place, Join, Cut, Delete.
  const char* hints[] = {"Tap to place, tap a node to select it, drag to move it",
                         "Drag from one node to another to join them",
                         "Drag between two joined nodes to cut their edge", "Tap a node to remove it"};
  m_Status = hints[int(tool)];
  Refresh();
}

void EditorScreen::ChooseKind(const std::string& kind) {
  m_Kind = kind;
  m_Status = "New nodes: " + ShortName(kind);
  Refresh();
}

// Sets the owner for nodes placed later and, when a node is selected, gives that node the owner
// too. The choice for new nodes stays even if the change of the selected node is refused.
void EditorScreen::ChooseOwner(const std::string& owner) {
  m_Owner = owner;
  if (m_Selected >= 0 && m_Editor->Find(m_Selected)->Owner != owner)
    Report(m_Editor->SetOwner(m_Selected, owner), "The node is " + owner + "'s");
  else
    m_Status = "New nodes: " + owner + "'s";
  Refresh();
}

// Reads the node's present value, adds by and hands the sum to SetField: with energy at 1.5 per
// second the minus button asks for 1.0. No range is applied here; when SetField returns false,
// Report shows its error.
void EditorScreen::ChangeField(const char* field, float by) {
  Node* node = m_Editor->NodeOf(m_Selected);
  if (!node) {
    m_Status = "Select a node first";
    Refresh();
    return;
  }
  float now = std::string(field) == LevelEditor::SHIELDS_FIELD ? float(node->CurrentShields)
                                                               : node->EnergyPerSecond();
  Report(m_Editor->SetField(m_Selected, field, now + by),
         std::string(field) == LevelEditor::SHIELDS_FIELD ? "Shields set" : "Energy per second set");
  Refresh();
}

void EditorScreen::Save() {
  std::vector<std::string> problems = m_Editor->ReachProblems();
  // A level with reach problems needs two saves at the same revision. At revision 7 the first one
  // warns and stores 7, and the second finds them equal and goes on; at any other revision the
  // warning comes again.
  if (!problems.empty() && m_WarnedRevision != m_Editor->Revision()) {
    m_WarnedRevision = m_Editor->Revision();
    m_Status = "Warning: " + problems.front() + ". Save again to save it anyway";
    Refresh();
    return;
  }
  try {
    LevelTemplate level = m_Editor->Document();
    // If saving throws, the assignment does not happen, so m_SavedFile keeps the path of the last
    // successful save.
    m_SavedFile = m_Setup.ToCatalogue ? SaveCatalogueLevel(level, m_Setup.FileName)
                                      : SavePlayerLevel(level, m_Setup.FileName);
    m_Status = "Saved " + m_SavedFile;
  } catch (const std::exception& e) {
    m_Status = std::string("Not saved: ") + e.what();
  }
  Refresh();
}

void EditorScreen::StartTry() {
  if (Trying()) return;
  LevelTemplate level = m_Editor->Document();
  std::vector<std::string> problems = level.Problems();
  // Unlike the reach problems in Save, which only delay it, anything from Problems() stops the
  // try.
  if (level.Nodes.empty() || !problems.empty()) {
    m_Status = level.Nodes.empty() ? "Place some nodes first" : "Cannot play it: " + problems.front();
    Refresh();
    return;
  }
  // The match gets a graph of its own built from the level's saved form, so nothing of the match
  // reaches the level being edited.
  try {
    // Built before anything is hidden: if this throws, m_TryGraph stays null, Trying() stays false
    // and the editor is still fully shown.
    m_TryGraph = level.Instantiate(&GetSceneObject(), "TriedLevel", m_Setup.GraphTemplate);
  } catch (const std::exception& e) {
    m_Status = std::string("Cannot play it: ") + e.what();
    Refresh();
    return;
  }
  m_TryGraph->SetGeneralSettings(m_Setup.Settings);
  m_Editor->Graph().GetSceneObject().SetActive(false);
  m_EditPanels->SetActive(false);
  m_TryBar->SetActive(true);
  m_TryPlayer = SceneObject::Create("TryLevelPlayer", &GetSceneObject())->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, m_TryPlayer);
  m_TryController =
      SceneObject::Create("TryPlayerController", &GetSceneObject())->AddComponent<PlayerController>();
  m_TryController->SetCamera(m_Camera);
  m_TryPlayer->Init(m_TryGraph, 0, false);
  m_TryController->Init(m_TryGraph);
  // A press under way is dropped, so it cannot carry on as an edit after the return.
  m_Pressing = false;
  Refresh();
}

// Takes down what StartTry set up, the controller before the player and both before the graph they
// were initialised with. The edited graph was only switched off, so switching it on again brings
// the board back as it was.
void EditorScreen::EndTry() {
  if (!Trying()) return;
  m_TryController->Deinit();
  m_TryPlayer->Deinit();
  SceneObject::Destroy(&m_TryController->GetSceneObject());
  SceneObject::Destroy(&m_TryPlayer->GetSceneObject());
  SceneObject::Destroy(&m_TryGraph->GetSceneObject());
  // This makes Trying() false, and it has to happen before Refresh, which would otherwise keep the
  // grid and the selection ring hidden.
  m_TryGraph = nullptr;
  m_TryPlayer = nullptr;
  m_TryController = nullptr;
  m_Editor->Graph().GetSceneObject().SetActive(true);
  m_EditPanels->SetActive(true);
  m_TryBar->SetActive(false);
  m_Status = "Back from trying";
  Refresh();
}

// Writes the whole state into the widgets rather than tracking what changed, so a method that
// changes the state has to end with it. It also runs in each frame of a node drag, which keeps the
// ring on the moving node.
void EditorScreen::Refresh() {
  m_TitleText->SetText(m_Setup.ToCatalogue ? "Catalogue level" : "Level editor");
  m_StatusText->SetText(m_Status);
  for (auto& [tool, button] : m_ToolButtons) Tint(button, tool == m_Tool ? CHOSEN : BUTTON);
  for (auto& [kind, button] : m_KindButtons) Tint(button, kind == m_Kind ? CHOSEN : BUTTON);
  for (auto& [owner, button] : m_OwnerButtons) {
    const AgentSettings* agent = AgentSettingsID(owner).GetSettings();
    Color color = agent ? agent->Color : BUTTON;
    // Owners that are not chosen show their colour at 45% strength: (1, 0.6, 0.2) becomes (0.45,
    // 0.27, 0.09).
    color = owner == m_Owner ? color : Color(color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 0.95f);
    Tint(button, color);
  }
  m_UndoButton->Interactable = m_Editor->CanUndo();
  m_RedoButton->Interactable = m_Editor->CanRedo();
  Tint(m_UndoButton, m_Editor->CanUndo() ? BUTTON : Color(0.1f, 0.12f, 0.18f, 0.8f));
  Tint(m_RedoButton, m_Editor->CanRedo() ? BUTTON : Color(0.1f, 0.12f, 0.18f, 0.8f));
  Tint(m_GridButton, m_Grid ? CHOSEN : BUTTON);
  if (m_GridObject) m_GridObject->SetActive(m_Grid && !Trying());

  Node* selected = m_Editor->NodeOf(m_Selected);
  // One ring serves two purposes: the first node of an unfinished pair takes it, in blue, ahead of
  // the selected node, in gold. An id without a node hides it.
  int ringed = m_PairFirst >= 0 ? m_PairFirst : m_Selected;
  Node* ringNode = m_Editor->NodeOf(ringed);
  m_SelectionRing->GetSceneObject().SetActive(ringNode != nullptr && !Trying());
  if (ringNode) {
    m_SelectionRing->GetSceneObject().SetLocalPosition(Vector3(ringNode->Position()));
    m_SelectionRing->Radius = ringNode->Radius + 0.22f;
    m_SelectionRing->Color = m_PairFirst >= 0 ? UiBuilder::SKY : UiBuilder::GOLD;
  }
  m_ShieldsText->SetText(selected ? std::to_string(selected->CurrentShields) : "-");
  m_GenerationText->SetText(selected ? Number(selected->EnergyPerSecond()) : "-");
}

}  // namespace Ostrel::Game
