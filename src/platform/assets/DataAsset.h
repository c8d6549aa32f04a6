#pragma once
// An authored data object with a name: a settings object, a level setup, an object template.
//
// Data assets come from the asset database (which owns them until they are released) or are made
// fresh by RecordRegistry (then the caller owns them). Either way they can be destroyed while
// others still point at them, so long-lived references are ObjectRef<T>: "null or destroyed" is one
// test. Fields are listed with VisitFields, as for every record; a derived class lists its base's
// fields first by calling the base's VisitFields.

#include <string>

#include "platform/objects/Object.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class DataAsset : public Object {
  OSTREL_KEYS(DataAsset, Object)

 public:
  DataAsset();
  ~DataAsset() override;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  LifeId GetLifeId() const { return m_LifeId; }

 private:
  std::string m_Name;
  LifeId m_LifeId;
};

}  // namespace Ostrel::Framework
