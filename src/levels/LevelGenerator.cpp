/*
 * Grows a random graph on a grid from a seed and builds level nodes and edges from it.
 * Generate(int) checks templates and agents, replaces the old graph, then instantiates the plain
 * LevelLayout that GenerateLayout computes. There a Run holds the working state: Grow spreads
 * nodes from the centre, ChooseStartNodes gives some an owner, Place makes the layout nodes,
 * StartShields adjusts shields around the owners and Edges lists the connections. That order
 * matters, since later steps read what earlier ones stored. They share one seeded generator, so
 * adding, dropping or moving a draw changes the level a seed gives.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "graph/AgentSettingsCollection.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSetupError.h"
#include "levels/ListExtensions.h"
#include "levels/NodeTemplates.h"
#include "platform/math/Random.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using Framework::Vector2Int;
using GrowNode = LevelGenerator::GrowNode;

namespace {

const char* NONE_ID = "None";

// Grids beyond this edge length are authoring mistakes; the limit keeps cell counts in int range.
constexpr int MAX_GRID_SIDE = 1000;

// Erases instead of swapping with the last item, because seeded picks depend on the order of these
// lists. An absent item is ignored, which Grow relies on when a blocked node is not in open.
template <class T>
void RemoveFirst(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// A node reached along direction 0 blocks 4 (the way back), 3 and 5 beside it, and 0 itself, which
// leaves 1, 2, 6 and 7. The centre has no fromDirection and keeps all eight.
GrowNode::GrowNode(Vector2Int pos, const Direction* fromDirection, int rootIndex)
    : AgentID(NONE_ID), Position(pos), RootIndex(rootIndex) {
  Neighbors.reserve(8);  // Room for every side at once
  if (fromDirection) {
    const Direction* back = fromDirection->Opposite();
    Directions.BlockDirection({back, back->CW(), back->CCW(), fromDirection});
  }
}

// Changes the neighbours while reading them: with a cap of 4, shields of 6 and 2 become 4 and 2,
// and 4 is returned. Gives 0 without neighbours. Place must have set the Node pointers first.
int LevelGenerator::MaxNeighborsShields(const GrowNode& growNode, int maxShield) {
  int largest = 0;
  bool any = false;
  for (GrowNode* n : growNode.Neighbors) {
    int& shields = n->Node->CurrentShields;
    if (shields > maxShield) shields = maxShield;
    largest = any ? std::max(largest, shields) : shields;
    any = true;
  }
  return largest;
}

// Raises the neighbours to minShield, then returns the smallest value, at most the node's own
// MaxShields. With a minimum of 2 and MaxShields 5, neighbours of 1 and 3 become 2 and 3, and 2 is
// returned.
int LevelGenerator::MinNeighborsShields(const GrowNode& growNode, int minShield) {
  int smallest = growNode.Node->MaxShields;
  for (GrowNode* n : growNode.Neighbors) {
    int& shields = n->Node->CurrentShields;
    if (shields < minShield) shields = minShield;
    smallest = std::min(smallest, shields);
  }
  return smallest;
}

// Throws LevelSetupError at the first problem found, so the draws, casts and index accesses of the
// later steps can rely on the limits checked here.
void LevelGenerator::ValidateSetup(const LevelGeneratorSetup& setup,
                                   const std::vector<NodeTemplateInfo>& templates,
                                   const std::vector<GeneratorAgent>& agents, const std::string& setupName) {
  auto fail = [&](const std::string& problem) { throw LevelSetupError(setupName + ": " + problem); };
  auto range = [&](const char* name, std::pair<int, int> r) {
    if (r.first > r.second)
      fail(std::string(name) + " goes from " + std::to_string(r.first) + " down to " +
           std::to_string(r.second));
    if (r.second == std::numeric_limits<int>::max()) fail(std::string(name) + " must end below 2147483647");
  };
  range("SizeXFromTo", setup.SizeXFromTo);
  range("SizeYFromTo", setup.SizeYFromTo);
  range("Difficulty", setup.Difficulty);
  // Has to come before the loop over sizes: it bounds that loop and keeps the products of the
  // sides within int.
  for (auto [name, r] :
       {std::pair{"SizeXFromTo", setup.SizeXFromTo}, std::pair{"SizeYFromTo", setup.SizeYFromTo}})
    if (r.first < 1 || r.second > MAX_GRID_SIDE)
      fail(std::string(name) + " must stay within 1 ... " + std::to_string(MAX_GRID_SIDE));
  // The budget is drawn from [x + y, x * y - x) with x the smaller side: the range must not be
  // reversed for any drawable size. It is tightest for the smallest sides.
  for (int x = setup.SizeXFromTo.first; x <= setup.SizeXFromTo.second; ++x) {
    for (int y = setup.SizeYFromTo.first; y <= setup.SizeYFromTo.second; ++y) {
      int a = std::min(x, y), b = std::max(x, y);
      // A 2 x 3 grid gives 4 < 5 and is refused; 3 x 3 gives 6 < 6 and passes. A side of 1 cannot
      // pass, as b - 1 is below b + 1.
      if (a * b - a < a + b)
        fail("a " + std::to_string(x) + " x " + std::to_string(y) +
             " grid leaves no room for the node budget (x * y - min(x, y) must be at least x + y)");
    }
  }
  if (setup.NodesSetup.empty()) fail("NodesSetup needs at least one entry");
  // The two lists run parallel: Place uses the index of the drawn NodesSetup entry to look up its
  // template.
  if (templates.size() != setup.NodesSetup.size()) fail("every entry of NodesSetup needs a node template");
  if (std::none_of(setup.NodesSetup.begin(), setup.NodesSetup.end(),
                   [](const NodeTemplateWeight& t) { return t.NodeWeight >= 0; }))
    fail("NodesSetup needs an entry whose weight is not negative");
  bool anyShields =
      std::any_of(templates.begin(), templates.end(), [](auto& t) { return t.MaxShields >= 1; });
  // Place uses templates[0].MaxShields - 1 as an upper end for drawn shields; below 2 it would
  // fall under the lower end of 1.
  if (anyShields && templates[0].MaxShields < 2)
    fail(
        "the default template (NodesSetup entry 0) needs MaxShields of at least 2 when any template has "
        "shields");
  std::vector<const GeneratorAgent*> energetic;
  for (auto& a : agents)
    if (a.GenerateEnergy) energetic.push_back(&a);
  if (energetic.size() < 2) fail("the agent collection needs at least two agents that generate energy");
  // ChooseStartNodes gives the first start node to the first agent of this list, and StartShields
  // treats that node as the player's.
  if (!energetic[0]->ControlledByPlayer)
    fail("the first agent that generates energy must be the player (" + energetic[0]->Name + ")");
}

// The working state of one generation.
struct LevelGenerator::Run {
  LevelGenerator& gen;
  const LevelGeneratorSetup& setup;
  const std::vector<NodeTemplateInfo>& templates;
  SeedRandom rnd;
  LevelLayout layout;

  // Row by row, with null where no node stands.
  std::vector<GrowNode*> grid;
  std::vector<GrowNode> storage;  // Reserved to the cell count: pointers stay put
  std::vector<GrowNode*> allNodes, open, next;
  // Branches that have not met another root yet, by root index, with their tips: the nodes from
  // which nothing has grown. Entries still here when growth ends are counted as unmixed.
  std::vector<std::pair<int, std::vector<GrowNode*>>> roots;  // In insertion order
  // Counting starts at 1 because 0 is the centre's index. It has no entry in roots, so Root(0)
  // gives null and RemoveRoot(0) does nothing.
  int rootCounter = 0;
  bool firstRing = true;
  // Nodes still to be grown; linking two existing nodes costs nothing.
  int n = 0;

  Run(LevelGenerator& g, const std::vector<NodeTemplateInfo>& t, int seed)
      : gen(g), setup(g.Setup), templates(t), rnd(seed) {}

  GrowNode*& Cell(Vector2Int p) { return grid[static_cast<std::size_t>(p.y * gen.m_Size.x + p.x)]; }
  bool Inside(Vector2Int p) const { return IsInBounds(p, gen.m_Size); }

  // The pointer holds only until roots gains or loses an entry, so look it up again after such a
  // change.
  std::vector<GrowNode*>* Root(int index) {
    for (auto& [key, list] : roots)
      if (key == index) return &list;
    return nullptr;
  }
  void RemoveRoot(int index) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& e) { return e.first == index; });
    if (it != roots.end()) roots.erase(it);
  }

  // The cell must be inside the grid and empty: with one node per cell, storage stays within its
  // reserved size.
  GrowNode* NewNode(Vector2Int pos, const Direction* from, int rootIndex) {
    storage.emplace_back(pos, from, rootIndex);
    GrowNode* node = &storage.back();
    allNodes.push_back(node);
    Cell(pos) = node;
    return node;
  }

  static void Link(GrowNode* a, GrowNode* b) {
    a->Neighbors.push_back(b);
    b->Neighbors.push_back(a);
  }

  // The nearest occupied cell from `from` along `e`, within 1 ... MaxEdgeLength - 1 steps.
  GrowNode* NearestAlong(Vector2Int from, const Direction* e) {
    Vector2Int p = from;
    // An edge spans at most MaxEdgeLength cells, so a node lying on it is at most one step less
    // from either end. On an edge of 3 the ends are 1 and 2 steps away.
    for (int step = 1; step <= setup.MaxEdgeLength - 1; ++step) {
      p = p + e->Dir;
      if (!Inside(p)) return nullptr;
      if (GrowNode* g = Cell(p)) return g;
    }
    return nullptr;
  }

  void Grow();
  void SplitCrossingEdges(GrowNode* w, const Direction* d);
  void BranchCheck();
  std::vector<GrowNode*> ChooseStartNodes(std::vector<std::string> agents, int count);
  void Place();
  void StartShields(const std::vector<GrowNode*>& startNodes);
  void Edges();
};

// Works ring by ring: nodes in open make moves until they have no direction left, while the nodes
// they create wait in next. A pass blocks a direction or drops a node from open, so the loop ends
// even if the budget cannot be used up.
void LevelGenerator::Run::Grow() {
  while (true) {
    if (open.empty()) {
      if (n < 1 || next.empty()) return;
      open = std::move(next);
      next.clear();
      firstRing = false;
    }
    if (!open.empty() && n < 1) return;

    GrowNode* o = ListExtensions::SelectRandom(open, &rnd);
    // A node may have lost its last directions while waiting in next, since blocking removes it
    // from open only.
    if (!o->Directions.AnyMoveLeft()) {
      RemoveFirst(open, o);
      continue;
    }
    const Direction* d = ListExtensions::SelectRandom(o->Directions.AvailableDirs, &rnd);
    Vector2Int t = o->Position + d->Dir;
    if (!Inside(t)) {
      o->Directions.BlockDirection({d});
      if (!o->Directions.AnyMoveLeft()) RemoveFirst(open, o);
      continue;
    }
    // Blocking the two directions beside d keeps later moves of o at least 90 degrees away from
    // this one.
    o->Directions.BlockDirection({d, d->CW(), d->CCW()});
    if (!o->Directions.AnyMoveLeft()) RemoveFirst(open, o);

    // The number of steps the edge may take beyond the first: with MaxEdgeLength 3, s is 0 to 2
    // and the edge 1 to 3 cells long. It ends sooner at a node or at the border.
    int s = setup.MaxEdgeLength > 1 ? rnd.Range(0, setup.MaxEdgeLength) : 0;
    GrowNode* v = Cell(t);
    while (!v && s >= 1) {
      Vector2Int further = t + d->Dir;
      if (!Inside(further)) break;  // A new node at t
      t = further;
      v = Cell(t);
      if (s < 2) break;
      s -= 1;
    }

    if (v) {
      Link(o, v);
      v->Directions.BlockDirection({d->Opposite()});
      if (!v->Directions.AnyMoveLeft()) RemoveFirst(open, v);
      // Meeting another root makes both branches mixed, so their entries go; the centre counts as
      // another root here. Within one root the two nodes merely stop being tips.
      if (o->RootIndex != v->RootIndex) {
        RemoveRoot(o->RootIndex);
        RemoveRoot(v->RootIndex);
      } else if (auto* list = Root(o->RootIndex)) {
        RemoveFirst(*list, o);
        RemoveFirst(*list, v);
      }
      continue;
    }

    int rootIndex = o->RootIndex;
    // In the first ring a new node opens its own root; later nodes inherit the root of the node
    // they grow from.
    if (firstRing) {
      rootIndex = ++rootCounter;
      roots.emplace_back(rootIndex, std::vector<GrowNode*>{});
    }
    if (auto* list = Root(o->RootIndex)) RemoveFirst(*list, o);
    GrowNode* w = NewNode(t, d, rootIndex);
    next.push_back(w);
    Link(o, w);
    if (setup.MaxEdgeLength > 1) SplitCrossingEdges(w, d);
    // Must follow SplitCrossingEdges, which may set w's root to 0 or remove it; w is then not
    // listed as a tip.
    if (auto* list = Root(w->RootIndex)) list->push_back(w);

    // The budget's last node has been placed. BranchCheck sets n to 0 or grants more, so starting
    // with n at 3 grows three nodes besides the centre before the check.
    if (n == 1)
      BranchCheck();
    else
      n -= 1;
  }
}

void LevelGenerator::Run::SplitCrossingEdges(GrowNode* w, const Direction* d) {
  DirMap axes;
  // The axis of the edge that led to w is left out. Blocking e together with its opposite below
  // makes the loop look at the other three axes once each.
  axes.BlockDirection({d, d->Opposite()});
  while (axes.AnyMoveLeft()) {
    const Direction* e = axes.AvailableDirs.front();
    axes.BlockDirection({e, e->Opposite()});
    GrowNode* z = NearestAlong(w->Position, e);
    GrowNode* y = NearestAlong(w->Position, e->Opposite());
    // If the nearest nodes on both sides are neighbours of each other, their edge passes over w.
    if (!z || !y || !Contains(z->Neighbors, y)) continue;
    // W lies on the edge Z-Y: it takes the edge's place.
    RemoveFirst(z->Neighbors, y);
    RemoveFirst(y->Neighbors, z);
    Link(w, z);
    Link(w, y);
    if (w->RootIndex == z->RootIndex && w->RootIndex == y->RootIndex) {
      // Root 0 has no entry, so Grow will not list w as a tip: it already has an edge on both
      // sides.
      w->RootIndex = 0;
    } else {
      int indices[3] = {w->RootIndex, z->RootIndex, y->RootIndex};
      for (int index : indices) RemoveRoot(index);
    }
  }
}

// Decides whether growth may stop. With 4 roots left and MaxUnmixedRoots 1, k is 3: the tips of up
// to three roots are reopened, and n grows by one for a root that has a tip able to move. If none
// has, n stays 0 and Grow ends.
void LevelGenerator::Run::BranchCheck() {
  int entries = static_cast<int>(roots.size());
  if (entries <= setup.MaxUnmixedRoots) {
    n = 0;
    return;
  }
  open.clear();
  next.clear();
  int k = entries - setup.MaxUnmixedRoots;
  std::vector<int> indices;
  for (auto& entry : roots) indices.push_back(entry.first);
  n = 0;
  while (!indices.empty() && k > 0) {
    int index = ListExtensions::PickRandom(indices, &rnd);
    bool appended = false;
    // Root cannot give null here: indices was copied from roots, and this loop removes no entry.
    for (GrowNode* tip : *Root(index)) {
      if (!tip->Directions.AnyMoveLeft()) continue;
      open.push_back(tip);
      appended = true;
    }
    k -= 1;
    if (appended) n += 1;
  }
}

// Spreads the owners out: the first place is a weighted draw, the later ones take the highest
// weight, the earliest on a tie. Chosen nodes and their neighbours leave the candidates, so owners
// are kept apart. May return fewer than count when candidates run out.
std::vector<GrowNode*> LevelGenerator::Run::ChooseStartNodes(std::vector<std::string> agents, int count) {
  std::vector<GrowNode*> candidates = allNodes;
  for (GrowNode* c : candidates) {
    // One neighbour gives weight 0 and four give 9, so dead ends are drawn only if no candidate
    // weighs more.
    c->NeighborsWeight = 3 * static_cast<int>(c->Neighbors.size()) - 3;
    c->SetWeight(c->NeighborsWeight);
  }
  std::vector<GrowNode*> startNodes;
  for (int i = 0; i < count; ++i) {
    GrowNode* chosen = nullptr;
    if (startNodes.empty()) {
      chosen = Extensions::GetWeightRandom(candidates, &rnd);
    } else if (!candidates.empty()) {
      chosen = candidates.front();
      for (GrowNode* c : candidates)
        if (c->Weight() > chosen->Weight()) chosen = c;
    } else if (startNodes.size() == 1 && !startNodes[0]->Neighbors.empty()) {
      // With no candidate left after the first owner, a direct neighbour is taken so that there is
      // still an opponent.
      chosen = startNodes[0]->Neighbors.front();
    }
    if (!chosen) break;

    if (startNodes.empty()) {
      chosen->AgentID = agents.front();
      agents.erase(agents.begin());
    } else {
      chosen->AgentID = ListExtensions::PickRandom(agents, &rnd);
    }
    startNodes.push_back(chosen);
    RemoveFirst(candidates, chosen);
    for (GrowNode* nb : chosen->Neighbors) RemoveFirst(candidates, nb);

    for (GrowNode* c : candidates) {
      int nearest = INT_MAX;
      for (GrowNode* s : startNodes) nearest = std::min(nearest, (c->Position - s->Position).SqrMagnitude());
      // Computed from NeighborsWeight afresh, not from the last weight. Three neighbours (6) at an
      // offset of (2, 1) from the nearest owner (5) give 30.
      c->SetWeight(nearest * c->NeighborsWeight);
    }
  }
  return startNodes;
}

void LevelGenerator::Run::Place() {
  const NodeTemplateInfo& u = templates[0];
  // Needed for g->Node, which points into this vector: a reallocation would leave the earlier
  // pointers dangling.
  layout.Nodes.reserve(allNodes.size());
  for (GrowNode* g : allNodes) {
    bool owned = g->AgentID != NONE_ID;
    bool nextToOwned = std::any_of(g->Neighbors.begin(), g->Neighbors.end(),
                                   [](GrowNode* nb) { return nb->AgentID != NONE_ID; });
    // Start nodes and their neighbours keep the default template; only the others draw one.
    int templateIndex = 0;
    if (!owned && !nextToOwned) {
      const NodeTemplateWeight* pick = Extensions::GetWeightRandom(setup.NodesSetup, &rnd);
      // The pick points into NodesSetup itself, so the subtraction gives its index.
      templateIndex = static_cast<int>(pick - setup.NodesSetup.data());
    }
    const NodeTemplateInfo& info = templates[static_cast<std::size_t>(templateIndex)];

    LevelLayoutNode& node = layout.Nodes.emplace_back();
    node.Cell = g->Position;
    // Puts the centre cell at the origin: with width 5 and StepSize 2, column 0 lies at -4 and
    // column 2 at 0. PlaceNodeTemplate repeats this formula, so change both together.
    node.Position = {static_cast<float>(g->Position.x - gen.m_Size.x / 2) * setup.StepSize,
                     static_cast<float>(g->Position.y - gen.m_Size.y / 2) * setup.StepSize, 0.f};
    node.TemplateIndex = templateIndex;
    node.MaxShields = info.MaxShields;
    node.CurrentShields = info.CurrentShields;
    node.AgentID = g->AgentID;
    g->Node = &node;
    // Nodes without an owner get drawn shields. With MaxShields 5 and a default template of 4 the
    // call is Range(1, 3), which gives 1 or 2.
    if (!owned && node.MaxShields >= 1)
      node.CurrentShields = rnd.Range(1, std::min(node.MaxShields, u.MaxShields - 1));
  }
}

// Sets the opponents' neighbours against the player's by the drawn difficulty k. With k 1 and
// player neighbours at 2 and 3, v is 2 and t is 1; an opponent whose neighbours both have 2 gets
// one of them lowered to 1.
void LevelGenerator::Run::StartShields(const std::vector<GrowNode*>& startNodes) {
  int k = Extensions::RandomBetween(setup.Difficulty, &rnd);
  if (startNodes.empty()) return;
  GrowNode* p = startNodes[0];
  // Called for its capping alone; the result is not needed.
  MaxNeighborsShields(*p, k + p->Node->MaxShields);
  int v = MinNeighborsShields(*p, k);
  for (std::size_t i = 1; i < startNodes.size(); ++i) {
    GrowNode* e = startNodes[i];
    int t = v - k;
    // A neighbour already at t, or just raised to it, is weak enough.
    if (MinNeighborsShields(*e, t) <= t) continue;
    GrowNode* weakened = nullptr;
    for (GrowNode* nb : e->Neighbors)
      if (nb != p) {
        weakened = nb;
        break;
      }
    // Reached when the player's node is the only neighbour, which the fallback in ChooseStartNodes
    // can bring about.
    if (!weakened) weakened = ListExtensions::SelectRandom(e->Neighbors, &rnd);
    if (weakened) weakened->Node->CurrentShields = t;
  }
}

// Walks breadth first from the centre. That reaches all nodes, because growth links a new node to
// an existing one and a split keeps both ends joined through w.
void LevelGenerator::Run::Edges() {
  auto indexOf = [&](GrowNode* g) { return static_cast<std::size_t>(g->Node - layout.Nodes.data()); };
  std::size_t count = allNodes.size();
  std::vector<bool> joined(count * count, false);  // A pair is joined once, in either order
  std::vector<bool> done(count, false);
  std::vector<GrowNode*> queue{allNodes.front()};
  layout.Edges.reserve(count * 2);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    GrowNode* s = queue[head];
    std::size_t si = indexOf(s);
    // A node taken again after it was done only re-adds pairs already joined and re-queues nodes
    // already waiting, so skipping it leaves the edges and their order as they are.
    if (done[si]) continue;
    for (GrowNode* u : s->Neighbors) {
      std::size_t ui = indexOf(u);
      // The edge to a finished node was added when that node was handled.
      if (done[ui]) continue;
      queue.push_back(u);
      // A neighbour can be listed twice, as growth may link a pair again that a split has already
      // joined.
      if (joined[si * count + ui]) continue;
      joined[si * count + ui] = joined[ui * count + si] = true;
      layout.Edges.emplace_back(static_cast<int>(si), static_cast<int>(ui));
    }
    done[si] = true;
  }
}

LevelLayout LevelGenerator::GenerateLayout(int seed, const std::vector<NodeTemplateInfo>& templates,
                                           const std::vector<GeneratorAgent>& agentCollection,
                                           const std::string& setupName) {
  ValidateSetup(Setup, templates, agentCollection, setupName);
  Run run(*this, templates, seed);
  SeedRandom& rnd = run.rnd;

  int x = Extensions::RandomBetween(Setup.SizeXFromTo, &rnd);
  int y = Extensions::RandomBetween(Setup.SizeYFromTo, &rnd);
  float noiseX = rnd.Range(-100.f, 100.f);
  float noiseY = rnd.Range(-100.f, 100.f);
  m_NoiseShift = {noiseX, noiseY};
  // Makes x the smaller side, which the budget range below depends on.
  if (x > y) std::swap(x, y);
  m_Size = {x, y};
  run.layout.Size = m_Size;
  run.grid.assign(static_cast<std::size_t>(x * y), nullptr);
  run.storage.reserve(static_cast<std::size_t>(x * y));

  // Drawn even when TotalNodeCount replaces it, so that setting does not shift the later draws.
  int h = rnd.Range(x + y, x * y - x);
  run.n = Setup.TotalNodeCount >= 1 ? Setup.TotalNodeCount : h;

  GrowNode* centre = run.NewNode({x / 2, y / 2}, nullptr, 0);
  run.open.push_back(centre);
  run.Grow();

  if (!run.roots.empty()) {
    run.layout.UnmixedRoots = static_cast<int>(run.roots.size());
    Framework::Log::Info("Unmixed root leaves:" + std::to_string(run.roots.size()));
  }

  std::vector<std::string> agents;
  for (auto& a : agentCollection)
    if (a.GenerateEnergy) agents.push_back(a.Name);
  int allCount = static_cast<int>(run.allNodes.size());
  // With 30 nodes and a draw of 5 this gives 35 / 7 = 5, cut to 4 if there are four agents.
  // ValidateSetup ensures at least two, without which the clamp bounds would be reversed.
  int c = std::clamp((allCount + rnd.Range(0, 10)) / 7, 2, static_cast<int>(agents.size()));

  std::vector<GrowNode*> startNodes = run.ChooseStartNodes(agents, c);
  run.Place();
  run.StartShields(startNodes);
  run.Edges();
  for (GrowNode* s : startNodes)
    run.layout.StartNodes.push_back(static_cast<int>(s->Node - run.layout.Nodes.data()));
  return std::move(run.layout);
}

// --- building the graph ------------------------------------------------------------------------

void LevelGenerator::Generate(const LevelGeneratorSetup& setup, const std::string& setupName) {
  // Kept as a copy, which GenerateNew and ReGenerate use again.
  Setup = setup;
  m_SetupName = setupName;
  Generate(setup.Seed);
}

void LevelGenerator::GenerateNew() {
  // Stored in Setup so that ReGenerate can repeat this level.
  Setup.Seed = Framework::Random::Range(0, 2147483647);
  Generate(Setup.Seed);
}

void LevelGenerator::ReGenerate() {
  Generate(Setup.Seed);
}

// Needs m_Graph and the m_Size that GenerateLayout sets, so it can run only after both.
Node* LevelGenerator::PlaceNodeTemplate(Vector2Int pos, const NodeTemplate& templ) {
  Node* node = templ.Template.Instantiate(m_Graph->NodesRoot());
  node->GetSceneObject().SetLocalPosition({static_cast<float>(pos.x - m_Size.x / 2) * Setup.StepSize,
                                           static_cast<float>(pos.y - m_Size.y / 2) * Setup.StepSize, 0.f});
  m_Graph->CheckNewNode(node);
  return node;
}

void LevelGenerator::Generate(int seed) {
  // Everything the setup names must exist before the old level goes.
  std::vector<const NodeTemplate*> templates;
  std::vector<NodeTemplateInfo> infos;
  for (std::size_t i = 0; i < Setup.NodesSetup.size(); ++i) {
    std::string error;
    const NodeTemplate* templ = NodeTemplates::Find(Setup.NodesSetup[i].Template, &error);
    if (!templ) throw LevelSetupError(m_SetupName + ": NodesSetup[" + std::to_string(i) + "]: " + error);
    templates.push_back(templ);
    infos.push_back(templ->Info);
  }
  std::vector<GeneratorAgent> agents;
  // Without a current collection agents stays empty and ValidateSetup throws.
  if (AgentSettingsCollection* collection = AgentSettingsCollection::Current()) {
    for (const std::string& name : collection->GetChildren()) {
      const AgentSettings* record = collection->GetChild(name);
      agents.push_back({name, record->GenerateEnergy, record->ControlledByPlayer});
    }
  }
  // GenerateLayout checks again, but by then the old graph has been cleared.
  ValidateSetup(Setup, infos, agents, m_SetupName);

  if (m_LevelLoader) {
    m_LevelLoader->ClearGraph();
    m_Graph = m_LevelLoader->Graph;
  } else {
    // Without a loader (tools) the generator keeps the graph under its own object.
    if (m_Graph && m_Graph->IsLive) Framework::SceneObject::Destroy(&m_Graph->GetSceneObject());
    m_Graph = Game::Graph::Create("Graph", &GetSceneObject());
  }

  m_LastLayout = GenerateLayout(seed, infos, agents, m_SetupName);
  std::vector<Node*> nodes;
  nodes.reserve(m_LastLayout.Nodes.size());
  for (const LevelLayoutNode& placed : m_LastLayout.Nodes) {
    Node* node = PlaceNodeTemplate(placed.Cell, *templates[static_cast<std::size_t>(placed.TemplateIndex)]);
    node->AgentID = AgentSettingsID(placed.AgentID);
    node->CurrentShields = placed.CurrentShields;
    // Kept in layout order, because the edges refer to nodes by their index there.
    nodes.push_back(node);
  }
  for (auto [a, b] : m_LastLayout.Edges)
    m_Graph->AddEdge(nodes[static_cast<std::size_t>(a)], nodes[static_cast<std::size_t>(b)]);
  m_Graph->Init(false);
  if (m_CameraController) m_CameraController->SetGraphLoaderTargets();
}

}  // namespace Ostrel::Game
