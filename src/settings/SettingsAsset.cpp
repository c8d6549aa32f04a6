#include "settings/SettingsAsset.h"

namespace Ostrel::Framework {

std::unique_ptr<SettingsAsset> SettingsAsset::Clone() const {
  // The field list is the one description of a settings object, so a copy goes through it.
  auto copy = CreateFresh();
  copy->ReadDocument(WriteDocument());
  copy->SetName(Name());
  return copy;
}

}  // namespace Ostrel::Framework
