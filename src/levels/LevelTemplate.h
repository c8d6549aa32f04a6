#pragma once
// A hand-made level: nodes with their template, position and owner, and the edges between them by
// node index. A node may set fields of its own over the template's ("Fields": {"CurrentShields": 2}).
//
//   {"Name": "FirstDrag", "Hint": "...",
//    "Nodes": [{"Template": "Templates/Nodes/Node", "Position": [0, -4], "Owner": "Player"}, ...],
//    "Edges": [[0, 1], [1, 2]]}
//
// A tutorial level also names the drag its hint shows, by node index: "Tutorial": {"From": 0, "To": 1}.

#include <string>
#include <utility>
#include <vector>

#include "graph/TemplateRef.h"
#include "platform/assets/JsonFields.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {
class SceneObject;
}

namespace Ostrel::Game {

class Graph;

// Node fields that override the template's, kept as written.
struct NodeFieldOverrides {
  Framework::Json Values = Framework::Json::object();
  friend void ReadJson(const Framework::Json& j, NodeFieldOverrides& out, const std::string& path) {
    if (!j.is_object()) throw Framework::JsonFieldError(path, "expected an object of node fields");
    out.Values = j;
  }
};

struct LevelTemplateNode {
  std::string Template;
  Framework::Vector2 Position;
  std::string Owner = "None";
  NodeFieldOverrides Fields;

  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("Position", Position);
    v("Owner", Owner);
    v("Fields", Fields);
  }
};

// The drag a tutorial level's hint draws, from the player's node to its target; -1 when there is none.
struct LevelTutorial {
  int From = -1;
  int To = -1;

  bool Present() const { return From >= 0 || To >= 0; }

  template <class V>
  void VisitFields(V& v) {
    v("From", From);
    v("To", To);
  }
};

struct LevelTemplate {
  std::string Name;
  // A line for the player about the level's idea.
  std::string Hint;
  std::vector<LevelTemplateNode> Nodes;
  std::vector<std::pair<int, int>> Edges;
  LevelTutorial Tutorial;

  template <class V>
  void VisitFields(V& v) {
    v("Name", Name);
    v("Hint", Hint);
    v("Nodes", Nodes);
    v("Edges", Edges);
    v("Tutorial", Tutorial);
  }

  // The document at `path` (read once per run). Throws Framework::AssetError naming the file.
  static const LevelTemplate& Load(const std::string& path);
  // Forgets the documents read so far (tests, content reloads).
  static void ClearLoaded();
  // A level file's text read as a document; throws Framework::JsonFieldError naming `where`.
  static LevelTemplate Parse(const std::string& text, const std::string& where);
  // Keeps `level` as the document at `path` for the rest of the run, as if read from there (a level
  // file outside the content folder, loaded by the tools under its own name); returns it.
  static const LevelTemplate& Keep(const std::string& path, LevelTemplate level);
  // Problems that keep the level from being built (missing templates, bad edges), one per line;
  // empty when it can be built.
  std::vector<std::string> Problems() const;
  // A graph named `name` under `parent` with every node and edge, not initialised, built into an
  // instance of `graphTemplate` (a plain graph when it is empty), with the tutorial hint when the
  // level names one. Throws Framework::AssetError when Problems() is not empty.
  Game::Graph* Instantiate(Framework::SceneObject* parent, const std::string& name,
                           const TemplateRef<Game::Graph>& graphTemplate = {}) const;
};

}  // namespace Ostrel::Game
