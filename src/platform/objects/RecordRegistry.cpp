/*
 * Holds the registered record types in one list, in registration order, and answers lookups by
 * name, by exact class or by base class through linear searches. Adding a type collects its keys
 * from a probe instance; creating and cloning then go through the functions stored in the found
 * entry.
 */
#include "platform/objects/RecordRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace Ostrel::Framework {

namespace {

// Each entry has its own allocation, so the references and pointers handed out stay valid while
// the vector grows.
std::vector<std::unique_ptr<RecordType>>& Types() {
  static std::vector<std::unique_ptr<RecordType>> types;
  return types;
}

class KeyList final : public KeySink {
 public:
  std::vector<TypeKey>& keys;
  explicit KeyList(std::vector<TypeKey>& k) : keys(k) {}
  void Add(TypeKey key, void*) override {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
};

}  // namespace

bool RecordType::Is(TypeKey key) const {
  return std::find(Keys.begin(), Keys.end(), key) != Keys.end();
}

const RecordType& RecordRegistry::Add(RecordType type, DataAsset& probe) {
  for (auto& known : Types()) {
    if (known->Name != type.Name) continue;
    // The first registration stays in force and the new RecordType is dropped.
    if (known->Key == type.Key) return *known;
    throw std::logic_error("Record type name '" + type.Name + "' is already taken by another type");
  }
  // The class itself comes first, even when it forgot to declare its own keys.
  type.Keys.push_back(type.Key);
  // The sink appends straight to type.Keys, so the key pushed above is found there and not added
  // again.
  KeyList sink(type.Keys);
  probe.VisitKeys(sink, true);
  Types().push_back(std::make_unique<RecordType>(std::move(type)));
  return *Types().back();
}

const RecordType* RecordRegistry::Find(std::string_view name) {
  for (auto& type : Types())
    if (type->Name == name) return type.get();
  return nullptr;
}

const RecordType* RecordRegistry::Find(TypeKey key) {
  for (auto& type : Types())
    if (type->Key == key) return type.get();
  return nullptr;
}

std::vector<const RecordType*> RecordRegistry::TypesDerivedFrom(TypeKey base) {
  std::vector<const RecordType*> out;
  for (auto& type : Types())
    if (type->Is(base)) out.push_back(type.get());
  return out;
}

std::unique_ptr<DataAsset> RecordRegistry::Create(std::string_view typeName) {
  const RecordType* type = Find(typeName);
  return type ? type->Create() : nullptr;
}

std::unique_ptr<DataAsset> RecordRegistry::Clone(const DataAsset& source) {
  // typeid on a reference to a polymorphic object gives its dynamic class, so a derived record is
  // cloned as itself.
  const RecordType* type = Find(TypeKey(typeid(source)));
  if (!type)
    throw std::logic_error(std::string("Cannot clone an unregistered record type ") + typeid(source).name());
  auto copy = type->Create();
  type->CopyFields(source, *copy);
  copy->SetName(source.Name());
  return copy;
}

void RecordRegistry::Reset() {
  // Pointers and references returned earlier dangle after this.
  Types().clear();
}

}  // namespace Ostrel::Framework
