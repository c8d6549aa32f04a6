#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "LoadedSettings.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/looks/Dye.h"

namespace Ostrel::Game {
namespace {

using Framework::Color;

// Colour-vision deficiency simulation (Machado, Oliveira and Fernandes 2009, severity 1) on linear
// sRGB, rows giving the simulated red, green and blue.
using Matrix = float[3][3];
struct Vision {
  const char* name;
  Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

// In OKLab units; about 0.02 is the smallest difference one notices side by side, so this asks
// for colours told apart at a glance.
constexpr float MIN_DISTANCE = 0.1f;

float Linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Lab {
  float L, a, b;
};

Lab Seen(Color c, const Vision& vision) {
  float rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)}, s[3];
  for (int row = 0; row < 3; ++row)
    s[row] = std::clamp(vision.m[row][0] * rgb[0] + vision.m[row][1] * rgb[1] + vision.m[row][2] * rgb[2],
                        0.f, 1.f);
  float l = std::cbrt(0.4122214708f * s[0] + 0.5363325363f * s[1] + 0.0514459929f * s[2]);
  float m = std::cbrt(0.2119034982f * s[0] + 0.6806995451f * s[1] + 0.1073969566f * s[2]);
  float k = std::cbrt(0.0883024619f * s[0] + 0.2817188376f * s[1] + 0.6299787005f * s[2]);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * k,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * k,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * k};
}

float Distance(Lab x, Lab y) {
  return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

TEST(AgentPaletteTest, AgentsStayApartForTheCommonColourVisionDeficiencies) {
  LoadedSettings settings;
  AgentSettingsCollection* agents = AgentSettingsCollection::Current();
  ASSERT_NE(agents, nullptr);
  // Every agent of the collection can sit at a table: authored levels name them and the generator
  // seats them in authored order.
  std::vector<std::string> ids = agents->GetChildren();
  ASSERT_GE(ids.size(), 3u);

  // Glows, trails and particles take the colour as authored; node and packet shapes keep their own
  // brightness and take only hue and saturation (the bright parts of the looks: 1, 0.8 and 0.55).
  struct Look {
    const char* name;
    float brightness;  // 0: as authored
  } looks[] = {{"as authored", 0}, {"dyed bright", 1}, {"dyed rim", 0.8f}, {"dyed gauge", 0.55f}};

  float smallest = 1e9f;
  std::ostringstream worst;
  for (const Look& look : looks) {
    std::vector<Color> colours;
    for (const std::string& id : ids) {
      AgentSettings* agent = agents->GetChild(id);
      ASSERT_NE(agent, nullptr) << id;
      colours.push_back(look.brightness > 0
                            ? Dye(Color(look.brightness, look.brightness, look.brightness, 1), agent->Color)
                            : agent->Color);
    }
    for (const Vision& vision : kVisions)
      for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
          float d = Distance(Seen(colours[i], vision), Seen(colours[j], vision));
          EXPECT_GE(d, MIN_DISTANCE) << ids[i] << " and " << ids[j] << ", " << look.name << ", "
                                     << vision.name;
          if (d < smallest) {
            smallest = d;
            worst.str("");
            worst << ids[i] << " and " << ids[j] << ", " << look.name << ", " << vision.name;
          }
        }
  }
  RecordProperty("closest_pair", worst.str());
  RecordProperty("closest_distance", std::to_string(smallest));
}

// The simulation itself: pairs far apart for normal vision that each deficiency is known to merge
// (among them the earlier pink opponent and the grey neutral side).
TEST(AgentPaletteTest, SimulationMergesKnownConfusionPairs) {
  struct Case {
    Color x, y;
    int vision;  // index into kVisions
  } cases[] = {{{0.8f, 0.25f, 0.2f, 1}, {0.45f, 0.5f, 0.1f, 1}, 2},
               {{0.8f, 0.47f, 0.65f, 1}, {0.6f, 0.6f, 0.6f, 1}, 2},
               {{0.45f, 0.35f, 0.95f, 1}, {0.2f, 0.4f, 0.95f, 1}, 1},
               {{0.2f, 0.5f, 0.9f, 1}, {0.2f, 0.6f, 0.5f, 1}, 3}};
  for (const Case& c : cases) {
    float normal = Distance(Seen(c.x, kVisions[0]), Seen(c.y, kVisions[0]));
    float deficient = Distance(Seen(c.x, kVisions[c.vision]), Seen(c.y, kVisions[c.vision]));
    EXPECT_GT(normal, 0.07f) << kVisions[c.vision].name;
    EXPECT_LT(deficient, 0.04f) << kVisions[c.vision].name;
  }
}

}  // namespace
}  // namespace Ostrel::Game
