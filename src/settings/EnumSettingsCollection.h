#pragma once
// A collection with one child per member of an enumeration, named after the member.
//
// C++ has no enumerator names at run time, so the enumeration supplies them: specialise
// EnumSettingsNames<TEnum> with `static std::vector<std::string> Names()`, listing the members in
// the order of their values 0, 1, 2, ...

#include <string>
#include <vector>

#include "settings/IEnumSettingsCollection.h"
#include "settings/StringSettingsCollection.h"

namespace Ostrel::Framework {

template <class TEnum>
struct EnumSettingsNames;

template <class TEnum, class TSettings>
class EnumSettingsCollection : public StringSettingsCollection<>, public IEnumSettingsCollection {
  OSTREL_KEYS(EnumSettingsCollection, StringSettingsCollection<>, IEnumSettingsCollection)

 public:
  using StringSettingsCollection<>::operator[];

  // nullptr when the member has no child (or an unknown value).
  TSettings* operator[](TEnum key) {
    auto names = EnumSettingsNames<TEnum>::Names();
    auto index = static_cast<std::size_t>(key);
    if (index >= names.size()) return nullptr;
    return dynamic_cast<TSettings*>(GetChild(names[index]));
  }

  std::vector<std::string> GetNames() const override { return EnumSettingsNames<TEnum>::Names(); }

 protected:
  void OnInitialize() override { this->template CreateSettingsCollection<TSettings>(); }
};

}  // namespace Ostrel::Framework
