#pragma once
// A generator test setup file: templates given by name, weight and MaxShields, and an agent
// collection, so a level can be generated without any authored content.
//
// {"templates":[{"name":s,"weight":i,"maxShields":i},...], "difficulty":[a,b], "sizeX":[a,b],
//  "sizeY":[a,b], "stepSize":f, "maxEdgeLength":i, "totalNodeCount":i, "maxUnmixedRoots":i,
//  "seed":i, "agents":[{"name":s,"generateEnergy":b},...]}

#include <string>
#include <vector>

#include "levels/LevelGenerator.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Game {

struct LevelTestSetup {
  LevelGeneratorSetup Setup;
  std::vector<NodeTemplateInfo> Templates;
  std::vector<GeneratorAgent> Agents;

  // Throws JsonFieldError naming the field.
  static LevelTestSetup FromJson(const Framework::Json& document);
};

// The canonical JSON of a generated level: size, nodes, edges, start nodes, unmixed roots.
Framework::Json LevelLayoutJson(const LevelLayout& layout, const LevelGeneratorSetup& setup);

}  // namespace Ostrel::Game
