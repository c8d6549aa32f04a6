#pragma once
// The settings groups a store knows; group 0 (the plain assets) is always among them.

#include <algorithm>
#include <vector>

namespace Ostrel::Framework {

class SettingsGroups {
 public:
  int m_NewGroupId = 0;  // next free group number, for editing tools
  std::vector<int> m_SettingGroups;

  void CheckDefaultGroup() {
    if (std::find(m_SettingGroups.begin(), m_SettingGroups.end(), 0) == m_SettingGroups.end())
      m_SettingGroups.push_back(0);
  }

  template <class V>
  void VisitFields(V& v) {
    v("m_NewGroupId", m_NewGroupId);
    v("m_SettingGroups", m_SettingGroups);
  }
};

}  // namespace Ostrel::Framework
