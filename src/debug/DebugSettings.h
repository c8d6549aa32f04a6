#pragma once
// Settings of the tester tools. The tester code is kept only as a salted hash (TesterCode.h).

#include <string>

#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class DebugSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(DebugSettings, Framework::SettingsAsset)

  std::string TesterCodeSalt = "k7Qm2Vx9";
  std::string TesterCodeHash = "41c5301ce440f1fe788d112f16c901529437fbb636418bf3e7195d0f0ac6be35";

  template <class V>
  void VisitFields(V& v) {
    v("TesterCodeSalt", TesterCodeSalt);
    v("TesterCodeHash", TesterCodeHash);
  }
};

}  // namespace Ostrel::Game
