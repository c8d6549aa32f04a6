#pragma once
// A typed identifier of one child of a settings collection, resolved lazily and cached.
//
// Two identifiers of one type are equal when their texts are equal (ordinal), and hash alike, so
// they serve as map keys by name. An empty identifier resolves to nothing and logs nothing.

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/objects/ObjectRef.h"
#include "settings/ISettingsCollection.h"
#include "settings/SettingsIDBase.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Framework {

template <class T>
class SettingsID : public SettingsIDBase {
 public:
  SettingsID() = default;
  explicit SettingsID(std::string id) : m_SettingsID(std::move(id)) {}
  // A copy names the same child but resolves (and registers) on its own, so a reload reaches it.
  SettingsID(const SettingsID& other) : SettingsIDBase(), m_SettingsID(other.m_SettingsID) {}
  SettingsID& operator=(const SettingsID& other) {
    if (this != &other) {
      m_SettingsID = other.m_SettingsID;
      m_CachedSetting = nullptr;
    }
    return *this;
  }

  const std::string& GetID() const override { return m_SettingsID; }

  // The resolved object, resolving on demand; nullptr when the collection has no such child.
  T* GetSettings() const {
    if (T* cached = m_CachedSetting.Get()) return cached;
    Resolve();
    return m_CachedSetting.Get();
  }

  void InvalidateCache() override { m_CachedSetting = nullptr; }

  bool Equals(const SettingsID* other) const { return other && other->m_SettingsID == m_SettingsID; }
  // Any other kind of object (an identifier of another type included) is equal only to itself.
  bool Equals(const SettingsIDBase* other) const {
    if (auto* same = dynamic_cast<const SettingsID*>(other)) return Equals(same);
    return other == this;
  }
  friend bool operator==(const SettingsID& a, const SettingsID& b) {
    return a.m_SettingsID == b.m_SettingsID;
  }
  std::size_t GetHashCode() const noexcept { return std::hash<std::string>{}(m_SettingsID); }

  // Authored as the plain text, or as {"m_SettingsID": text}.
  friend void ReadJson(const Json& j, SettingsID& out, const std::string& path) {
    std::string id;
    if (j.is_object()) {
      auto it = j.find("m_SettingsID");
      if (it != j.end()) ReadJson(*it, id, path + ".m_SettingsID");
    } else {
      ReadJson(j, id, path);
    }
    out.m_SettingsID = std::move(id);
    out.m_CachedSetting = nullptr;
  }
  friend void WriteJson(Json& j, const SettingsID& id) { j = id.m_SettingsID; }

 private:
  void Resolve() const {
    m_CachedSetting = nullptr;
    if (m_SettingsID.empty()) return;
    ISettingsCollection* collection = GetCollection();
    SettingsAsset* child = collection ? collection->GetChild(m_SettingsID) : nullptr;
    T* typed = dynamic_cast<T*>(child);
    if (child && !typed)
      throw std::logic_error("Settings child '" + m_SettingsID + "' is a " + child->TypeName() +
                             ", not of the identifier's type");
    m_CachedSetting = typed;
    // Without a loaded store there is no reload to reach this identifier.
    if (SettingsManagerBase::Instance()) SettingsManagerBase::RegisterSettingsID(this);
  }

  std::string m_SettingsID;
  mutable ObjectRef<T> m_CachedSetting;
};

// Hashes any identifier (derived identifier types included) by its text, for unordered maps.
struct SettingsIDHash {
  template <class T>
  std::size_t operator()(const SettingsID<T>& id) const noexcept {
    return id.GetHashCode();
  }
};

}  // namespace Ostrel::Framework

template <class T>
struct std::hash<Ostrel::Framework::SettingsID<T>> {
  std::size_t operator()(const Ostrel::Framework::SettingsID<T>& id) const noexcept {
    return id.GetHashCode();
  }
};
