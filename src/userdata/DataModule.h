#pragma once
// The base of every stored data module: a plain record of public fields, kept by a DataModuleLoader
// as compressed JSON text.

#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

class DataModule {
 public:
  virtual ~DataModule() = default;

  // The stored fields as a JSON object, in declaration order.
  virtual Json ToJson() const = 0;
  // Fills the fields whose keys are present; missing keys keep the field's value, unknown keys are
  // ignored, a value of the wrong kind throws JsonFieldError.
  virtual void FromJson(const Json& json) = 0;
};

// A module whose stored fields are listed by its VisitFields (see JsonFields.h):
//   class CommonUserData final : public DataModuleOf<CommonUserData> { ... };
template <class Self>
class DataModuleOf : public DataModule {
 public:
  Json ToJson() const override { return WriteFields(static_cast<const Self&>(*this)); }
  void FromJson(const Json& json) override { ReadFields(json, static_cast<Self&>(*this)); }
};

}  // namespace Ostrel::Framework
