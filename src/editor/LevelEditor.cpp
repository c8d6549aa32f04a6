/*
 * Keeps an edited level in two forms, as plain records in file order and as node objects in a
 * graph, and changes both together. Open fills them from a level, and Document reads the level
 * back from the records alone. An edit is checked first, then written as a Step of Actions that Do
 * runs through Apply; Undo and Redo run the stored actions backward or forward. The graph is shut
 * down with Deinit before such a run and started again by Rebuild after it. LevelFileText turns a
 * document into the text of a level file.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "graph/AgentSettingsCollection.h"
#include "graph/ContentTemplate.h"
#include "graph/Edge.h"
#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/LevelReach.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using Framework::Json;
using Framework::Vector2;

namespace {

// The number fields of a node as a JSON object (the kind's values, before a level's overrides).
struct NumberFields {
  Json Out = Json::object();
  template <class T>
  void operator()(const char* name, T& value) {
    // Fields that are not arithmetic are passed over, so Show can put back only numbers (and
    // bools) from this record.
    if constexpr (std::is_arithmetic_v<T>) Out[name] = value;
  }
};

// A number the way the catalogue's files write it: whole numbers without a point, others short.
std::string Number(double value) {
  if (value == std::floor(value) && std::abs(value) < 1e9)
    return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string Value(const Json& value) {
  if (value.is_number_float()) return Number(value.get<double>());
  return value.dump();
}

}  // namespace

LevelEditor::LevelEditor(Framework::SceneObject* parent, TemplateRef<Game::Graph> graphTemplate) {
  m_Graph = graphTemplate ? graphTemplate.Instantiate(parent) : Game::Graph::Create("EditedLevel", parent);
  m_Graph->GetSceneObject().SetName("EditedLevel");
}

LevelEditor::~LevelEditor() {
  // A graph that is no longer live, or whose scene object is already being destroyed, is left
  // alone, so that it is not taken down twice.
  if (m_Graph && m_Graph->IsLive && !m_Graph->GetSceneObject().IsDestroying()) {
    m_Graph->Deinit();
    Framework::SceneObject::Destroy(&m_Graph->GetSceneObject());
  }
}

std::vector<std::string> LevelEditor::Kinds() {
  std::vector<std::string> kinds;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& file :
       std::filesystem::directory_iterator(Framework::AssetDatabase::Root() / "Templates" / "Nodes", error))
    if (file.path().extension() == ".json") kinds.push_back("Templates/Nodes/" + file.path().stem().string());
  // Directory order is unspecified, so sorting keeps the list the same from one call to the next.
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

std::vector<std::string> LevelEditor::Owners() {
  AgentSettingsCollection* agents = AgentSettingsCollection::Current();
  return agents ? agents->GetChildren() : std::vector<std::string>{};
}

// Returns false so that a check can record its reason and leave in one statement; callers that
// return an id add ", -1".
bool LevelEditor::Refuse(std::string reason) {
  m_Error = std::move(reason);
  return false;
}

void LevelEditor::Clear() {
  m_Graph->Deinit();
  // Edges go before the nodes, since NodeOf finds their ends through m_Nodes and the objects must
  // still exist.
  for (auto& [a, b] : m_Edges) m_Graph->RemoveEdge(NodeOf(a), NodeOf(b));
  for (Entry& entry : m_Nodes) {
    m_Graph->RemoveNode(entry.Object);
    Framework::SceneObject::Destroy(&entry.Object->GetSceneObject());
  }
  m_Nodes.clear();
  m_Edges.clear();
  // The history names nodes by id and none of those nodes is left, so it goes too. m_NextId runs
  // on, which means an id from the earlier level never comes to name a node of the next one.
  m_History.clear();
  m_Done = 0;
  m_TutorialFrom = m_TutorialTo = -1;
}

bool LevelEditor::Open(const LevelTemplate& level) {
  Clear();
  Name = level.Name.empty() ? "Untitled" : level.Name;
  Hint = level.Hint;
  m_Error.clear();
  // What keeps the level from being built; a level still being made may lack the player's node or an
  // opponent's, which LevelTemplate::Problems refuses for a match, so that is not asked here.
  int count = int(level.Nodes.size());
  // Edges and tutorial are checked before a node is built, as the loops below index m_Nodes with
  // these numbers unchecked. With 3 nodes, [0, 3] and [1, 1] are refused.
  for (std::size_t i = 0; i < level.Edges.size(); ++i) {
    auto [a, b] = level.Edges[i];
    if (a < 0 || b < 0 || a >= count || b >= count || a == b)
      return Refuse("Edges[" + std::to_string(i) + "]: [" + std::to_string(a) + ", " + std::to_string(b) +
                    "] must join two different nodes of the level");
  }
  if (level.Tutorial.Present()) {
    auto [from, to] = std::pair(level.Tutorial.From, level.Tutorial.To);
    // The tutorial may run against the direction its edge is written in: From 2, To 0 is accepted
    // with an edge [0, 2].
    bool joined = false;
    for (auto [a, b] : level.Edges) joined = joined || (a == from && b == to) || (a == to && b == from);
    if (from < 0 || to < 0 || from >= count || to >= count || !joined)
      return Refuse("Tutorial: From " + std::to_string(from) + " and To " + std::to_string(to) +
                    " must be two nodes of the level joined by an edge");
  }
  for (std::size_t i = 0; i < level.Nodes.size(); ++i) {
    const LevelTemplateNode& node = level.Nodes[i];
    Entry entry;
    entry.Id = m_NextId++;
    entry.State = {node.Template, node.Position, node.Owner, node.Fields.Values};
    // m_Error was cleared above, so it doubles as a flag here: an unknown owner fills it, Create
    // is skipped, and both kinds of failure leave through the null check below.
    if (!AgentSettingsID(node.Owner).GetSettings())
      m_Error = "Nodes[" + std::to_string(i) + "]: no agent " + node.Owner;
    entry.Object = m_Error.empty() ? Create(entry.State, &entry.KindFields) : nullptr;
    if (!entry.Object) {
      std::string reason = m_Error;
      // Takes down the nodes built before the failing one, which is not in m_Nodes itself: Create
      // returned null or was never called.
      Clear();
      return Refuse(reason);
    }
    m_Nodes.push_back(std::move(entry));
  }
  for (auto [a, b] : level.Edges) {
    // From here on edges are held by id instead of by place in the file, so removing or restoring
    // other nodes does not disturb them.
    int idA = m_Nodes[static_cast<std::size_t>(a)].Id, idB = m_Nodes[static_cast<std::size_t>(b)].Id;
    if (Joined(idA, idB)) continue;  // a second edge between two nodes would be built once
    m_Graph->AddEdge(NodeOf(idA), NodeOf(idB));
    m_Edges.emplace_back(idA, idB);
  }
  if (level.Tutorial.Present()) {
    m_TutorialFrom = m_Nodes[static_cast<std::size_t>(level.Tutorial.From)].Id;
    m_TutorialTo = m_Nodes[static_cast<std::size_t>(level.Tutorial.To)].Id;
  }
  Rebuild();
  return true;
}

LevelTemplate LevelEditor::Document() const {
  LevelTemplate level;
  level.Name = Name;
  level.Hint = Hint;
  for (const Entry& entry : m_Nodes) {
    LevelTemplateNode node;
    node.Template = entry.State.Kind;
    node.Position = entry.State.Position;
    node.Owner = entry.State.Owner;
    node.Fields.Values = entry.State.Fields;
    level.Nodes.push_back(std::move(node));
  }
  // Ids become places in the file again. With nodes of ids 0, 1 and 2, once node 0 is removed the
  // edge (1, 2) is written as [0, 1].
  for (auto [a, b] : m_Edges) level.Edges.emplace_back(int(IndexOf(a)), int(IndexOf(b)));
  // Removing a node or edge does not reset the tutorial's ids; the tutorial is merely left out
  // while its ends are missing or not joined, and comes back when an undo restores them.
  if (Find(m_TutorialFrom) && Find(m_TutorialTo) && Joined(m_TutorialFrom, m_TutorialTo)) {
    level.Tutorial.From = int(IndexOf(m_TutorialFrom));
    level.Tutorial.To = int(IndexOf(m_TutorialTo));
  }
  return level;
}

// Only builds the object and adds it to the graph; the caller must record it in m_Nodes or take it
// out again. kindFields is written only on success.
Node* LevelEditor::Create(const EditorNode& state, Json* kindFields) {
  std::string error;
  const NodeTemplate* kind = NodeTemplates::Find(state.Kind, &error);
  if (!kind) {
    m_Error = "no node kind " + state.Kind + (error.empty() ? "" : ": " + error);
    return nullptr;
  }
  Node* node = kind->Template.Instantiate(m_Graph->NodesRoot());
  // Read before the overrides are applied, while the fresh instance still holds the kind's own
  // values; after ReadFields those would be lost.
  NumberFields numbers;
  node->VisitFields(numbers);
  try {
    Framework::ReadFields(state.Fields, *node, "Fields");
  } catch (const Framework::JsonFieldError& e) {
    // The node has not been through CheckNewNode yet, so destroying its object is enough and
    // RemoveNode is not needed.
    Framework::SceneObject::Destroy(&node->GetSceneObject());
    m_Error = e.what();
    return nullptr;
  }
  *kindFields = std::move(numbers.Out);
  node->GetSceneObject().SetLocalPosition(Framework::Vector3(state.Position));
  node->AgentID = AgentSettingsID(state.Owner);
  m_Graph->CheckNewNode(node);
  return node;
}

// Brings the object in line with its record. Besides CHANGE_NODE, Move uses it to take back a
// position that Preview showed.
void LevelEditor::Show(Entry& entry) {
  Node* node = entry.Object;
  // Back to the kind's values first, so that a field no longer overridden is the kind's again.
  Framework::ReadFields(entry.KindFields, *node, "Fields");
  Framework::ReadFields(entry.State.Fields, *node, "Fields");
  node->GetSceneObject().SetLocalPosition(Framework::Vector3(entry.State.Position));
  node->AgentID = AgentSettingsID(entry.State.Owner);
  m_Graph->CheckNodeUpdate(node);
}

// The nodes' neighbour lists are built by Init from the edges and left as they are by AddEdge and
// RemoveEdge; initialising again after every step keeps them true, and shows each node's owner,
// shields and energy as a match would start them.
void LevelEditor::Rebuild() {
  // Counted here because Open, Do, Undo and Redo all end in this call, while a refused step never
  // gets this far.
  ++m_Revision;
  m_Graph->Init(false);
}

LevelEditor::Entry* LevelEditor::EntryOf(int id) {
  for (Entry& entry : m_Nodes)
    if (entry.Id == id) return &entry;
  return nullptr;
}

const LevelEditor::Entry* LevelEditor::EntryOf(int id) const {
  for (const Entry& entry : m_Nodes)
    if (entry.Id == id) return &entry;
  return nullptr;
}

std::size_t LevelEditor::IndexOf(int id) const {
  for (std::size_t i = 0; i < m_Nodes.size(); ++i)
    if (m_Nodes[i].Id == id) return i;
  // An unknown id gives the node count, one past the last valid index, so callers must know the id
  // exists before they index with the result.
  return m_Nodes.size();
}

const EditorNode* LevelEditor::Find(int id) const {
  const Entry* entry = EntryOf(id);
  return entry ? &entry->State : nullptr;
}

Node* LevelEditor::NodeOf(int id) const {
  const Entry* entry = EntryOf(id);
  return entry ? entry->Object : nullptr;
}

std::vector<int> LevelEditor::NodeIds() const {
  std::vector<int> ids;
  for (const Entry& entry : m_Nodes) ids.push_back(entry.Id);
  return ids;
}

// Measures from the recorded positions, so a node being previewed is still found where its drag
// began.
int LevelEditor::NodeAt(Vector2 point) const {
  int best = -1;
  float bestDistance = 0;
  for (const Entry& entry : m_Nodes) {
    float distance = Vector2::Distance(entry.State.Position, point);
    // Small nodes get a radius of at least 0.45 here, so a node of radius 0.3 is still hit at
    // distance 0.4. At equal distance the node earlier in file order wins.
    if (distance <= std::max(entry.Object->Radius, 0.45f) && (best < 0 || distance < bestDistance))
      best = entry.Id, bestDistance = distance;
  }
  return best;
}

bool LevelEditor::Joined(int a, int b) const {
  for (auto [x, y] : m_Edges)
    if ((x == a && y == b) || (x == b && y == a)) return true;
  return false;
}

// Circles that just touch do not overlap: two nodes of radius 0.5 may stand exactly 1 apart. Move
// passes its own node as `except`, and Place passes -1, which no node has as id.
bool LevelEditor::Overlaps(Vector2 at, float radius, int except) const {
  for (const Entry& entry : m_Nodes)
    if (entry.Id != except && Vector2::Distance(entry.State.Position, at) < radius + entry.Object->Radius)
      return true;
  return false;
}

std::vector<std::string> LevelEditor::ReachProblems() const {
  // The problems name nodes by their place in the graph, which the editor keeps in file order only
  // until a node is removed; name them by file order instead.
  std::vector<std::string> problems;
  LevelTemplate level = Document();
  std::vector<std::vector<int>> links(level.Nodes.size());
  for (auto [a, b] : level.Edges) {
    // Each edge is entered at both ends, so the search below can cross it either way.
    links[std::size_t(a)].push_back(b);
    links[std::size_t(b)].push_back(a);
  }
  std::vector<int> open;
  std::vector<bool> reached(level.Nodes.size());
  bool opponent = false;
  for (std::size_t i = 0; i < level.Nodes.size(); ++i) {
    const AgentSettings* owner = AgentSettingsID(level.Nodes[i].Owner).GetSettings();
    // Every node of the player is a starting point, marked at once so that it is not queued again.
    if (owner && owner->ControlledByPlayer) open.push_back(int(i)), reached[i] = true;
    opponent = opponent || (owner && owner->GenerateEnergy && !owner->ControlledByPlayer);
  }
  if (open.empty()) problems.push_back("no node of the player");
  if (!opponent) problems.push_back("no node of an opponent");
  // Flood fill: a node is marked when it is pushed, so each enters `open` at most once and cycles
  // in the level end by themselves.
  while (!open.empty()) {
    int n = open.back();
    open.pop_back();
    for (int m : links[std::size_t(n)])
      if (!reached[std::size_t(m)]) reached[std::size_t(m)] = true, open.push_back(m);
  }
  // Without a node of the player nothing is reached, and each opponent node would be listed on top
  // of "no node of the player"; the last loop is skipped then.
  bool anyPlayer = std::find(reached.begin(), reached.end(), true) != reached.end();
  for (std::size_t i = 0; anyPlayer && i < level.Nodes.size(); ++i) {
    const AgentSettings* owner = AgentSettingsID(level.Nodes[i].Owner).GetSettings();
    if (owner && owner->GenerateEnergy && !owner->ControlledByPlayer && !reached[i])
      problems.push_back("the player cannot reach node " + std::to_string(i) + " of " + level.Nodes[i].Owner);
  }
  return problems;
}

// --- steps -------------------------------------------------------------------------------------

int LevelEditor::Place(const std::string& kind, Vector2 position, const std::string& owner) {
  if (!AgentSettingsID(owner).GetSettings()) return Refuse("no agent " + owner), -1;
  EditorNode state{kind, position, owner, Json::object()};
  Json kindFields;
  // The radius belongs to the kind, so a trial node is built to learn it, which also tests that
  // the kind can be created. It is removed again before the overlap check; the lasting object is
  // made by Apply when the step runs.
  Node* probe = Create(state, &kindFields);
  if (!probe) return -1;
  float radius = probe->Radius;
  m_Graph->RemoveNode(probe);
  Framework::SceneObject::Destroy(&probe->GetSceneObject());
  if (Overlaps(position, radius, -1)) return Refuse("a node is already there"), -1;
  // The id is taken only once all checks have passed, and is stored in the action, so a redo
  // brings the node back under the same id.
  int id = m_NextId++;
  Action add{Action::ADD_NODE, id, -1, m_Nodes.size(), {}, state};
  return Do({add}) ? id : -1;
}

// Stores the whole node before and after, so undo needs no knowledge of which property changed. It
// does not check `after`; Move, SetOwner and SetField do that first.
bool LevelEditor::ChangeNode(int id, EditorNode after) {
  const Entry* entry = EntryOf(id);
  if (!entry) return Refuse("no such node");
  return Do({{Action::CHANGE_NODE, id, -1, IndexOf(id), entry->State, std::move(after)}});
}

bool LevelEditor::Move(int id, Vector2 to) {
  Entry* entry = EntryOf(id);
  if (!entry) return Refuse("no such node");
  if (Overlaps(to, entry->Object->Radius, id)) {
    Show(*entry);  // back from where a drag showed it
    return Refuse("a node is already there");
  }
  EditorNode after = entry->State;
  after.Position = to;
  // A drag that ends where it began is refused, so it adds no empty step to the history, but the
  // object still has to be put back.
  if (after.Position == entry->State.Position) {
    Show(*entry);
    return Refuse("the node is already there");
  }
  return ChangeNode(id, std::move(after));
}

// Moves the object only and leaves State as it was, which lets Move compare with, and undo return
// to, the place before the drag.
void LevelEditor::Preview(int id, Vector2 at) {
  Entry* entry = EntryOf(id);
  if (!entry) return;
  entry->Object->GetSceneObject().SetLocalPosition(Framework::Vector3(at));
  m_Graph->CheckNodeUpdate(entry->Object);
}

bool LevelEditor::SetOwner(int id, const std::string& owner) {
  const Entry* entry = EntryOf(id);
  if (!entry) return Refuse("no such node");
  if (!AgentSettingsID(owner).GetSettings()) return Refuse("no agent " + owner);
  if (entry->State.Owner == owner) return Refuse("the node is " + owner + "'s already");
  EditorNode after = entry->State;
  after.Owner = owner;
  return ChangeNode(id, std::move(after));
}

bool LevelEditor::SetField(int id, const std::string& field, float value) {
  const Entry* entry = EntryOf(id);
  if (!entry) return Refuse("no such node");
  EditorNode after = entry->State;
  if (field == SHIELDS_FIELD) {
    // Shields are whole, so the value is rounded before the range check: 2.6 counts as 3, and -0.4
    // as 0.
    int shields = static_cast<int>(std::lround(value));
    if (shields < 0 || shields > entry->Object->MaxShields)
      return Refuse("shields go from 0 to " + std::to_string(entry->Object->MaxShields) + " on this kind");
    after.Fields[field] = shields;
  } else if (field == GENERATION_FIELD) {
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(value >= 0 && value <= MAX_GENERATION))
      return Refuse("energy per second goes from 0 to " + Number(MAX_GENERATION));
    after.Fields[field] = value;
  } else {
    return Refuse("the editor sets no field " + field);
  }
  // Compares the overrides, not the values in effect: writing the kind's own value for the first
  // time still counts as a change, as the field becomes part of the file.
  if (after.Fields == entry->State.Fields) return Refuse(field + " is " + Number(value) + " already");
  return ChangeNode(id, std::move(after));
}

bool LevelEditor::Join(int a, int b) {
  if (!EntryOf(a) || !EntryOf(b)) return Refuse("no such node");
  if (a == b) return Refuse("a node cannot be joined to itself");
  if (Joined(a, b)) return Refuse("the two nodes are joined already");
  return Do({{Action::ADD_EDGE, a, b, m_Edges.size(), {}, {}}});
}

bool LevelEditor::Unjoin(int a, int b) {
  for (std::size_t i = 0; i < m_Edges.size(); ++i) {
    auto [x, y] = m_Edges[i];
    // The pair is passed on as stored, not as asked for. Apply looks for exactly that order, so
    // Unjoin(2, 1) on an edge (1, 2) must record (1, 2).
    if ((x == a && y == b) || (x == b && y == a)) return Do({{Action::REMOVE_EDGE, x, y, i, {}, {}}});
  }
  return Refuse("the two nodes are not joined");
}

bool LevelEditor::Remove(int id) {
  const Entry* entry = EntryOf(id);
  if (!entry) return Refuse("no such node");
  Step step;
  // Its edges first, last one first, so that undoing puts each back at its place.
  for (std::size_t i = m_Edges.size(); i-- > 0;)
    if (m_Edges[i].first == id || m_Edges[i].second == id)
      step.push_back({Action::REMOVE_EDGE, m_Edges[i].first, m_Edges[i].second, i, {}, {}});
  // The node goes last because removing an edge looks both ends up by id. Undo runs backward and
  // so has the node again before its edges. If edges 0 and 2 were its own, they are removed as 2,
  // 0 and put back as 0, 2.
  step.push_back({Action::REMOVE_NODE, id, -1, IndexOf(id), entry->State, {}});
  return Do(std::move(step));
}

// Expects a step that has been checked already and cannot fail itself. The actions run in order,
// each on the result of the one before.
bool LevelEditor::Do(Step step) {
  m_Error.clear();
  m_History.resize(m_Done);  // a new step drops what was undone
  // The graph lets go of its nodes before any of them goes (Init holds on to each).
  m_Graph->Deinit();
  for (const Action& action : step) Apply(action, true);
  m_History.push_back(std::move(step));
  m_Done = m_History.size();
  Rebuild();
  return true;
}

bool LevelEditor::Undo() {
  if (!CanUndo()) return Refuse("nothing to undo");
  // m_Done is both the count of steps in effect and the index of the next one to redo. With 3
  // done, undo takes back step 2 and leaves m_Done at 2.
  const Step& step = m_History[--m_Done];
  m_Graph->Deinit();
  for (auto it = step.rbegin(); it != step.rend(); ++it) Apply(*it, false);
  Rebuild();
  m_Error.clear();
  return true;
}

bool LevelEditor::Redo() {
  if (!CanRedo()) return Refuse("nothing to redo");
  m_Graph->Deinit();
  for (const Action& action : m_History[m_Done]) Apply(action, true);
  ++m_Done;
  Rebuild();
  m_Error.clear();
  return true;
}

// Each action is its own inverse in the other direction: undoing an ADD_NODE removes, undoing a
// REMOVE_NODE adds from `Before`. Callers must have called Deinit on the graph, and call Rebuild
// afterwards.
void LevelEditor::Apply(const Action& action, bool forward) {
  auto addNode = [&](const EditorNode& state) {
    Entry entry;
    // The object is new but the id is the old one, so edges, later steps and the tutorial still
    // refer to the right node.
    entry.Id = action.Id;
    entry.State = state;
    // The kinds were checked when the step was first done, and stay for the run.
    entry.Object = Create(state, &entry.KindFields);
    m_Nodes.insert(m_Nodes.begin() + long(std::min(action.Index, m_Nodes.size())), std::move(entry));
  };
  auto removeNode = [&] {
    std::size_t index = IndexOf(action.Id);
    Node* node = m_Nodes[index].Object;
    // The graph gives the node up before its object is destroyed, so it is not left holding a dead
    // pointer.
    m_Graph->RemoveNode(node);
    Framework::SceneObject::Destroy(&node->GetSceneObject());
    m_Nodes.erase(m_Nodes.begin() + long(index));
  };
  auto addEdge = [&] {
    m_Graph->AddEdge(NodeOf(action.Id), NodeOf(action.Other));
    m_Edges.insert(m_Edges.begin() + long(std::min(action.Index, m_Edges.size())), {action.Id, action.Other});
  };
  auto removeEdge = [&] {
    m_Graph->RemoveEdge(NodeOf(action.Id), NodeOf(action.Other));
    m_Edges.erase(std::find(m_Edges.begin(), m_Edges.end(), std::pair{action.Id, action.Other}));
  };
  switch (action.Type) {
    case Action::ADD_NODE:
      forward ? addNode(action.After) : removeNode();
      break;
    case Action::REMOVE_NODE:
      forward ? removeNode() : addNode(action.Before);
      break;
    case Action::CHANGE_NODE: {
      Entry* entry = EntryOf(action.Id);
      entry->State = forward ? action.After : action.Before;
      Show(*entry);
      break;
    }
    case Action::ADD_EDGE:
      forward ? addEdge() : removeEdge();
      break;
    case Action::REMOVE_EDGE:
      forward ? removeEdge() : addEdge();
      break;
  }
}

// --- the file ----------------------------------------------------------------------------------

std::string LevelFileText(const LevelTemplate& level) {
  std::string text = "{\n";
  text += "  \"Name\": " + Json(level.Name).dump() + ",\n";
  text += "  \"Hint\": " + Json(level.Hint).dump() + ",\n";
  text += "  \"Nodes\": [";
  for (std::size_t i = 0; i < level.Nodes.size(); ++i) {
    const LevelTemplateNode& node = level.Nodes[i];
    // Separators go before an item, so the last one has no trailing comma, which JSON does not
    // allow.
    text += i ? ",\n    " : "\n    ";
    text += "{\"Template\": " + Json(node.Template).dump() + ", \"Position\": [" + Number(node.Position.x) +
            ", " + Number(node.Position.y) + "], \"Owner\": " + Json(node.Owner).dump();
    if (!node.Fields.Values.empty()) {
      text += ", \"Fields\": {";
      bool first = true;
      for (auto& [key, value] : node.Fields.Values.items()) {
        text += (first ? "" : ", ") + Json(key).dump() + ": " + Value(value);
        first = false;
      }
      text += "}";
    }
    text += "}";
  }
  text += level.Nodes.empty() ? "],\n" : "\n  ],\n";
  if (level.Tutorial.Present())
    text += "  \"Tutorial\": {\"From\": " + std::to_string(level.Tutorial.From) +
            ", \"To\": " + std::to_string(level.Tutorial.To) + "},\n";
  text += "  \"Edges\": [";
  for (std::size_t i = 0; i < level.Edges.size(); ++i)
    text += (i ? ",[" : "[") + std::to_string(level.Edges[i].first) + "," +
            std::to_string(level.Edges[i].second) + "]";
  text += "]\n}\n";
  return text;
}

}  // namespace Ostrel::Game
