#pragma once
// One authored child of a collection: its name and the groups for which it has a variant asset.

#include <string>
#include <vector>

namespace Ostrel::Framework {

struct SettingDataId {
  std::string NameId;
  std::vector<int> SettingGroups;

  template <class V>
  void VisitFields(V& v) {
    v("NameId", NameId);
    v("SettingGroups", SettingGroups);
  }
};

}  // namespace Ostrel::Framework
