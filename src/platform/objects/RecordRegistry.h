#pragma once
// Record types known by name: make a fresh instance with its field defaults, clone one, find the
// types that derive from a class.
//
//   RecordRegistry::Register<GeneralSettings>("GeneralSettings");
//   auto fresh = RecordRegistry::Create("GeneralSettings");      // field defaults, no name
//   auto copy = RecordRegistry::Clone(*loaded);                   // same type, fields copied, same name
//   for (const RecordType* t : RecordRegistry::TypesDerivedFrom<SettingsManagerBase>()) ...
//
// A record type derives from DataAsset, is default-constructible, and lists its fields with
// VisitFields (a type without fields registers too). Cloning copies each listed field by assignment,
// so references to other assets stay shared and fields outside the list keep their defaults, just as
// when the record is read from its document. A JSON document names its registered type with the key
// "$type" when the expected type alone does not tell (an abstract base, a list of mixed types).
//
// Types register explicitly (static initialisers in a static library may never run).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

struct RecordType {
  std::string Name;
  TypeKey Key = KeyOf<void>();
  std::vector<TypeKey> Keys;  // the class itself, its bases and interfaces (OSTREL_KEYS)
  std::function<std::unique_ptr<DataAsset>()> Create;
  // Fills a record of this type from a JSON document; `source` names the file in errors.
  std::function<void(const Json&, DataAsset&, const std::string& source)> Read;
  std::function<void(const DataAsset& from, DataAsset& to)> CopyFields;

  bool Is(TypeKey key) const;
  template <class B>
  bool Is() const {
    return Is(KeyOf<B>());
  }
};

namespace Detail {

// Copies the listed fields of one record into another of the same type: the first pass gathers the
// source's field addresses, the second assigns them in the same order.
struct FieldGatherer {
  std::vector<const void*> fields;
  template <class F>
  void operator()(const char*, F& field) {
    fields.push_back(&field);
  }
};
struct FieldAssigner {
  const std::vector<const void*>& fields;
  std::size_t next = 0;
  template <class F>
  void operator()(const char*, F& field) {
    field = *static_cast<const F*>(fields[next++]);
  }
};

// A record that reads its own document (templates keep theirs whole) has ReadDocument.
template <class T>
concept ReadsOwnDocument = requires(T& t, const Json& j, const std::string& s) {
  t.ReadDocument(j, s);
};

template <class T>
void ReadRecordDocument(const Json& document, T& record, const std::string& source) {
  if constexpr (ReadsOwnDocument<T>) {
    record.ReadDocument(document, source);
  } else if constexpr (HasFields<T>) {
    ReadFields(document, record);
  }
}

template <class T>
void CopyRecordFields(const T& from, T& to) {
  if constexpr (HasFields<T>) {
    FieldGatherer gather;
    const_cast<T&>(from).VisitFields(gather);  // visiting does not change the record
    FieldAssigner assign{gather.fields};
    to.VisitFields(assign);
  }
}

}  // namespace Detail

class RecordRegistry {
 public:
  // Registers T under `name`. Registering the same type under the same name again is harmless;
  // another type under a taken name is a programming error (std::logic_error).
  template <class T>
  static const RecordType& Register(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                  "a record type derives from DataAsset and has a default constructor");
    RecordType type;
    type.Name = std::move(name);
    type.Key = KeyOf<T>();
    type.Create = [] { return std::unique_ptr<DataAsset>(new T()); };
    type.Read = [](const Json& j, DataAsset& record, const std::string& source) {
      Detail::ReadRecordDocument(j, static_cast<T&>(record), source);
    };
    type.CopyFields = [](const DataAsset& from, DataAsset& to) {
      Detail::CopyRecordFields(static_cast<const T&>(from), static_cast<T&>(to));
    };
    T probe;
    return Add(std::move(type), probe);
  }

  static const RecordType* Find(std::string_view name);
  static const RecordType* Find(TypeKey key);
  template <class T>
  static const RecordType* Find() {
    return Find(KeyOf<T>());
  }
  // Every registered type that is B or derives from it, in registration order.
  static std::vector<const RecordType*> TypesDerivedFrom(TypeKey base);
  template <class B>
  static std::vector<const RecordType*> TypesDerivedFrom() {
    return TypesDerivedFrom(KeyOf<B>());
  }

  // A fresh instance with its field defaults; nullptr when the name is unknown.
  static std::unique_ptr<DataAsset> Create(std::string_view typeName);
  // A fresh instance of a known class (registered or not).
  template <class T>
  static std::unique_ptr<T> Create() {
    return std::make_unique<T>();
  }

  // A new record of the same registered type with the listed fields copied and the same name.
  // An unregistered type is a programming error (std::logic_error).
  static std::unique_ptr<DataAsset> Clone(const DataAsset& source);
  template <class T>
  static std::unique_ptr<T> Clone(const T& source) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      if (KeyOf<T>() == TypeKey(typeid(source))) {  // unregistered types clone by their static type
        auto copy = std::make_unique<T>();
        Detail::CopyRecordFields(source, *copy);
        copy->SetName(source.Name());
        return copy;
      }
    }
    return std::unique_ptr<T>(static_cast<T*>(Clone(static_cast<const DataAsset&>(source)).release()));
  }

  // Forgets every registration (tests).
  static void Reset();

 private:
  static const RecordType& Add(RecordType type, DataAsset& probe);
};

}  // namespace Ostrel::Framework
