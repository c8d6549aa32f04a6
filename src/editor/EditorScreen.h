#pragma once
// The level editor in the window: the level's board in the middle, a bar of actions above it (undo,
// redo, the grid, try it, save) and below it the tools (place and drag, join, cut an edge, delete),
// the palette of node kinds, the owners and the selected node's fields. Every change goes through a
// LevelEditor step, so each one can be undone.
//
// Pointer use on the board: with Place, a tap on empty ground places a node of the chosen kind and
// owner, a tap on a node selects it, a drag moves it (to the grid's points while the grid is on);
// with Join or Cut, a drag from one node to another (or a tap on each) joins them or removes their
// edge; with Delete, a tap removes a node and its edges.
//
// The name field at the top holds the name the level is saved under; a name that is not a level
// name (IsLevelFileName) is refused and the old one stays.
//
// "Try it" plays the saved form of the level against the computer at the lowest difficulty, with
// the game's level player and the player's drag input, on a graph of its own; "Back" ends the match
// and shows the editor as it was. Nothing of the player's profile is read or written, and no match
// flow runs, so a tried level is never reported as finished.

#include <memory>
#include <string>
#include <vector>

#include "graph/TemplateRef.h"
#include "levels/LevelTemplate.h"
#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {
class Button;
class DisplayArea;
class DiscRenderer;
class InputField;
class LineRenderer;
class OrthographicCamera;
class Scene;
class SceneObject;
class Text;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class GeneralSettings;
class Graph;
class LevelEditor;
class LevelPlayer;
class PlayerController;

struct EditorSetup {
  // The file name the level is saved under (IsLevelFileName).
  std::string FileName = "MyLevel";
  // Save into the content folder's Levels/ and the catalogue instead of the data folder.
  bool ToCatalogue = false;
  TemplateRef<Graph> GraphTemplate;  // levels are built into instances of it
  const GeneralSettings* Settings = nullptr;
};

class EditorScreen final : public Framework::Component {
  OSTREL_KEYS(EditorScreen, Framework::Component)

 public:
  enum class Tool { Place, Join, Cut, Delete };
  static constexpr float GRID = 0.5f;

  // The editor's board, camera and interface in `scene`, showing `level`; when the level cannot be
  // built, Opened() is false, the reason is in Status() and the editor starts empty.
  static EditorScreen* Create(Framework::Scene& scene, const LevelTemplate& level, EditorSetup setup);
  ~EditorScreen() override;
  // Takes the editor and its interface away.
  void Close();

  LevelEditor& Editor() { return *m_Editor; }
  const std::string& Status() const { return m_Status; }
  bool Trying() const { return m_TryGraph != nullptr; }
  LevelPlayer* TryMatch() const { return m_TryPlayer; }
  Framework::OrthographicCamera& Camera() const { return *m_Camera; }
  Tool CurrentTool() const { return m_Tool; }
  int Selected() const { return m_Selected; }
  bool GridOn() const { return m_Grid; }
  // The path of the last saved file, empty before the first save.
  const std::string& SavedFile() const { return m_SavedFile; }
  const std::string& FileName() const { return m_Setup.FileName; }
  // False when the level given to Create could not be built (the editor then shows an empty one,
  // and must not save over the file it came from).
  bool Opened() const { return m_Opened; }

  // What the buttons do (tests and tools call them too).
  void Undo();
  void Redo();
  void ToggleGrid();
  void Save();
  void StartTry();
  void EndTry();
  void ChooseTool(Tool tool);
  void ChooseKind(const std::string& kind);
  void ChooseOwner(const std::string& owner);
  void ChangeField(const char* field, float by);

  // A world point as a screen point and back, through the editor's camera.
  Framework::Vector2 ToScreen(Framework::Vector2 world) const;
  Framework::Vector2 ToWorld(Framework::Vector2 screen) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build(Framework::Scene& scene);
  Framework::Button* AddButton(const std::string& name, Framework::SceneObject& parent,
                               Framework::Vector2 anchor, Framework::Vector2 position,
                               Framework::Vector2 size, const std::string& caption, float fontSize);
  void FrameBoard();
  void BuildGrid();
  void HandlePointer();
  void PressEnded(Framework::Vector2 world, bool moved);
  void PairTapped(int id);
  Framework::Vector2 Snap(Framework::Vector2 world) const;
  void Report(bool done, const std::string& what);
  // Takes a name typed into the name field when it is a level name.
  void Rename(const std::string& name);
  void Refresh();

  std::unique_ptr<LevelEditor> m_Editor;
  EditorSetup m_Setup;
  Framework::OrthographicCamera* m_Camera = nullptr;
  Framework::DisplayArea* m_Area = nullptr;
  Framework::SceneObject* m_EditPanels = nullptr;  // everything hidden while trying
  Framework::SceneObject* m_TryBar = nullptr;
  Framework::SceneObject* m_GridObject = nullptr;
  Framework::DiscRenderer* m_SelectionRing = nullptr;
  Framework::LineRenderer* m_PairLine = nullptr;  // from the first node of a join or cut to the pointer
  Framework::Text* m_StatusText = nullptr;
  Framework::Text* m_TitleText = nullptr;
  Framework::InputField* m_NameField = nullptr;
  Framework::Text* m_TryText = nullptr;
  Framework::Text* m_ShieldsText = nullptr;
  Framework::Text* m_GenerationText = nullptr;
  std::vector<std::pair<Tool, Framework::Button*>> m_ToolButtons;
  std::vector<std::pair<std::string, Framework::Button*>> m_KindButtons;
  std::vector<std::pair<std::string, Framework::Button*>> m_OwnerButtons;
  Framework::Button* m_GridButton = nullptr;
  Framework::Button* m_UndoButton = nullptr;
  Framework::Button* m_RedoButton = nullptr;

  Tool m_Tool = Tool::Place;
  std::string m_Kind;
  std::string m_Owner = "None";
  bool m_Grid = true;
  int m_Selected = -1;
  int m_PairFirst = -1;  // the first node of a join or cut by two taps
  // The press on the board being followed.
  bool m_Pressing = false;
  int m_PressNode = -1;
  Framework::Vector2 m_PressScreen, m_PressOffset, m_DragStart;
  bool m_Dragging = false;
  // The revision that a warning about an unwinnable level was shown for: saving it again saves.
  int m_WarnedRevision = -1;
  std::string m_Status;
  std::string m_SavedFile;
  bool m_Opened = true;

  Graph* m_TryGraph = nullptr;
  LevelPlayer* m_TryPlayer = nullptr;
  PlayerController* m_TryController = nullptr;
};

}  // namespace Ostrel::Game
