#pragma once
// The level editor's model: a level being built in a graph that is never played, changed only
// through the graph's authoring operations (CheckNewNode, RemoveNode, CheckNodeUpdate, AddEdge,
// RemoveEdge). Those check nothing, so each step is checked here first: a node of an unknown kind,
// of an unknown owner or on top of another node, an edge from a node to itself, a second edge
// between two nodes are refused with a reason (Error()). Every step can be undone and redone.
//
// Nodes are named by ids that stay the same across undo and redo (a removed node that comes back
// is a new object). The graph only appends, so the file order of nodes and edges is kept here.
//
//   LevelEditor editor(parent, EmptyGraphTemplate());
//   int a = editor.Place("Templates/Nodes/Node", {0, -4}, "Player");
//   int b = editor.Place("Templates/Nodes/Outpost", {0, 4}, "Red");
//   editor.Join(a, b);
//   std::string text = LevelFileText(editor.Document());

#include <string>
#include <utility>
#include <vector>

#include "graph/TemplateRef.h"
#include "levels/LevelTemplate.h"
#include "platform/assets/JsonFields.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {
class SceneObject;
}

namespace Ostrel::Game {

class Graph;
class Node;

// One node as the level file has it.
struct EditorNode {
  std::string Kind;  // a node template's asset path
  Framework::Vector2 Position;
  std::string Owner = "None";
  Framework::Json Fields = Framework::Json::object();  // over the kind's, as written
};

class LevelEditor {
 public:
  // The fields the editor's panel sets, with the range it keeps them in.
  static constexpr const char* SHIELDS_FIELD = "CurrentShields";
  static constexpr const char* GENERATION_FIELD = "m_EnergyPerSecond";
  static constexpr float MAX_GENERATION = 50;

  // The level's graph is built under `parent` into an instance of `graphTemplate` (a plain graph
  // when it is empty), as the game builds levels.
  LevelEditor(Framework::SceneObject* parent, TemplateRef<Graph> graphTemplate = {});
  ~LevelEditor();
  LevelEditor(const LevelEditor&) = delete;
  LevelEditor& operator=(const LevelEditor&) = delete;

  // Replaces the level with `level` and forgets the history. False, with the reason in Error() and
  // the level left empty, when it cannot be built (an unknown kind, a bad edge or field).
  bool Open(const LevelTemplate& level);
  // The level as a catalogue level file holds it.
  LevelTemplate Document() const;

  std::string Name = "Untitled";
  std::string Hint;

  // --- steps: each is one entry of the history; a refused one changes nothing -------------------
  // The new node's id, or -1.
  int Place(const std::string& kind, Framework::Vector2 position, const std::string& owner);
  bool Move(int id, Framework::Vector2 to);
  bool SetOwner(int id, const std::string& owner);
  // Sets one of the panel's fields (SHIELDS_FIELD: 0 to the node's MaxShields; GENERATION_FIELD:
  // 0 to MAX_GENERATION).
  bool SetField(int id, const std::string& field, float value);
  bool Join(int a, int b);
  bool Unjoin(int a, int b);
  // Removes the node with its edges.
  bool Remove(int id);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return m_Done > 0; }
  bool CanRedo() const { return m_Done < m_History.size(); }

  // Shows a node at `at` while it is dragged, without a step; Move (to the end of the drag, or back
  // to its place) makes it one.
  void Preview(int id, Framework::Vector2 at);

  // Counts the changes to the level (steps, undos, redos, opening one).
  int Revision() const { return m_Revision; }
  // The reason the last step was refused.
  const std::string& Error() const { return m_Error; }

  Game::Graph& Graph() const { return *m_Graph; }
  // Node ids in file order.
  std::vector<int> NodeIds() const;
  const EditorNode* Find(int id) const;
  Game::Node* NodeOf(int id) const;
  // The node whose circle holds `point`, the nearest when several do; -1 for none.
  int NodeAt(Framework::Vector2 point) const;
  // Edges by node id, in file order.
  const std::vector<std::pair<int, int>>& Edges() const { return m_Edges; }
  bool Joined(int a, int b) const;
  // What keeps the level from being won (LevelReachProblems); empty when nothing does.
  std::vector<std::string> ReachProblems() const;
  // Node kinds under the content's Templates/Nodes and the agents of the loaded collection.
  static std::vector<std::string> Kinds();
  static std::vector<std::string> Owners();

 private:
  struct Entry {
    int Id = -1;
    EditorNode State;
    Game::Node* Object = nullptr;
    // The kind's own values of the node's number fields, set again before the overrides so that a
    // field taken away returns to the kind's.
    Framework::Json KindFields = Framework::Json::object();
  };
  struct Action {
    enum Kind { ADD_NODE, REMOVE_NODE, CHANGE_NODE, ADD_EDGE, REMOVE_EDGE } Type;
    int Id = -1, Other = -1;
    std::size_t Index = 0;  // place in the file order
    EditorNode Before, After;
  };
  using Step = std::vector<Action>;

  bool Refuse(std::string reason);
  bool Do(Step step);
  void Apply(const Action& action, bool forward);
  void Rebuild();
  Entry* EntryOf(int id);
  const Entry* EntryOf(int id) const;
  std::size_t IndexOf(int id) const;
  // A node object for `state` added to the graph, or null with the reason in m_Error.
  Game::Node* Create(const EditorNode& state, Framework::Json* kindFields);
  void Show(Entry& entry);
  bool Overlaps(Framework::Vector2 at, float radius, int except) const;
  bool ChangeNode(int id, EditorNode after);
  void Clear();

  Game::Graph* m_Graph = nullptr;
  std::vector<Entry> m_Nodes;  // file order
  std::vector<std::pair<int, int>> m_Edges;
  int m_NextId = 0;
  // The tutorial's drag by node id, while both nodes are there.
  int m_TutorialFrom = -1, m_TutorialTo = -1;
  std::vector<Step> m_History;
  std::size_t m_Done = 0;  // steps of the history in effect
  std::string m_Error;
  int m_Revision = 0;
};

// A level file's text in the catalogue's layout: one node per line, edges on one line.
std::string LevelFileText(const LevelTemplate& level);

}  // namespace Ostrel::Game
