/*
 * Times instantiating a template and destroying the results, with the template read from a real
 * file in a temporary asset root. The root and the component types are set before the lookup, and
 * the asset database is reset before the folder it reads is removed.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/RenderComponents.h"

using namespace Ostrel::Framework;

namespace {

// A small node-like template: a root with a disc and a line, and one child with a sprite.
const char* const SMALL_TEMPLATE = R"({
  "Name": "Small",
  "Components": [{"$type": "DiscRenderer", "Radius": 0.4, "ColorMode": "Radial"},
                 {"$type": "LineRenderer", "Dashed": true}],
  "Children": [{"Name": "Glow", "Components": [{"$type": "SpriteRenderer", "Additive": true}]}]
})";

// Creating and destroying 10,000 objects from a small template.
void BM_InstantiateAndDestroy10kFromTemplate(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so from here on the string holds the real path.
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  std::filesystem::create_directories(folder + "/Templates");
  std::ofstream(folder + "/Templates/Small.json") << SMALL_TEMPLATE;
  AssetDatabase::SetRoot(folder);
  RegisterRenderComponents();
  ObjectTemplate* small = ObjectTemplate::Find("Templates/Small");
  // There is no return here: after SkipWithError the timed loop makes no pass, so the null
  // template is never used, and the cleanup below still runs.
  if (!small) state.SkipWithError("template did not load");
  SceneObject* parent = SceneObject::Create("Parent");
  std::vector<SceneObject*> made(10000);
  for (auto _ : state) {
    for (auto& object : made) object = small->Instantiate(parent);
    for (SceneObject* object : made) SceneObject::Destroy(object);
  }
  // Counts 10,000 items per pass, so the reported rate is for one creation plus one destruction.
  state.SetItemsProcessed(state.iterations() * 10000);
  SceneManager::Reset();
  AssetDatabase::Reset();
  AssetDatabase::SetRoot({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InstantiateAndDestroy10kFromTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
