#pragma once
// Read and merge access to a collection's loaded children.

#include <utility>
#include <vector>

namespace Ostrel::Framework {

class SettingsAsset;

// The children in the order they were filed; a value may be nullptr (a known child whose asset was
// not found).
template <class TKey>
using SettingsMap = std::vector<std::pair<TKey, SettingsAsset*>>;

template <class TKey>
class ISettingsDataProvider {
 public:
  virtual ~ISettingsDataProvider() = default;
  virtual const SettingsMap<TKey>& GetSettings() const = 0;
  // Adds the entries whose keys are new; existing keys keep their values.
  virtual void SetSettings(const SettingsMap<TKey>& settings) = 0;
};

}  // namespace Ostrel::Framework
