// Object templates (node kinds, packets, effects, the graph, the audio source): the input's first
// byte picks one shipped template, the rest replaces it, and it is instantiated with the game's
// components registered. Templates that name it as their base or child read the replaced one too.
//
// A template that cannot be built is TemplateError (std::runtime_error naming the template); any
// other exception, a sanitizer report or a hang is a finding.

#include <stdexcept>

#include "FuzzSupport.h"
#include "audio/AudioController.h"
#include "graph/GraphComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/Scene.h"

namespace {

std::vector<std::string>& Pickable() {
  static std::vector<std::string> documents;
  return documents;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace Ostrel;
  Fuzz::Initialize();
  Game::RegisterGraphComponents();
  Game::RegisterAudioComponents();
  Pickable() = Fuzz::Documents("Templates");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Ostrel;
  if (size == 0) return 0;
  const std::string& document = Pickable()[data[0] % Pickable().size()];
  Fuzz::Replace(document, Fuzz::Text(data + 1, size - 1));
  try {
    Framework::ObjectTemplate::Instantiate(document.substr(0, document.size() - 5), nullptr);
  } catch (const std::runtime_error&) {
    // The reader's own error, naming the template.
  }
  Framework::SceneManager::Reset();
  Framework::AssetDatabase::Reset();
  Fuzz::Restore(document);
  return 0;
}
