#pragma once
// Base of every settings object: a data asset read from a JSON document under Resources/, whose
// lifetime handles can test ("null or destroyed" is one test through ObjectRef).
//
// A concrete settings class puts OSTREL_SETTINGS(Class, DirectBase, Interfaces...) at the top of its
// body and lists its fields once in VisitFields; the macro supplies the type name, a fresh instance
// with the field defaults, and reading and writing the document.

#include <memory>
#include <string>

#include "platform/assets/DataAsset.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

class SettingsAsset : public DataAsset {
  OSTREL_KEYS(SettingsAsset, DataAsset)

 public:
  // The class name, as messages name a settings type.
  virtual const char* TypeName() const = 0;
  // A new object of the same class holding the field defaults.
  virtual std::unique_ptr<SettingsAsset> CreateFresh() const = 0;
  // Fills the fields from a document; missing keys keep their values. Throws JsonFieldError.
  virtual void ReadDocument(const Json& document) = 0;
  virtual Json WriteDocument() const = 0;

  // A copy with the same field values and name (the copy of a base asset for a group variant).
  std::unique_ptr<SettingsAsset> Clone() const;
};

}  // namespace Ostrel::Framework

// Put at the top of a concrete settings class body; leaves the access at public.
#define OSTREL_SETTINGS(Self, ...)                                                   \
  OSTREL_KEYS(Self, __VA_ARGS__)                                                     \
  const char* TypeName() const override {                                            \
    return #Self;                                                                    \
  }                                                                                  \
  std::unique_ptr<::Ostrel::Framework::SettingsAsset> CreateFresh() const override { \
    return std::make_unique<Self>();                                                 \
  }                                                                                  \
  void ReadDocument(const ::Ostrel::Framework::Json& document) override {            \
    ::Ostrel::Framework::ReadFields(document, *this);                                \
  }                                                                                  \
  ::Ostrel::Framework::Json WriteDocument() const override {                         \
    return ::Ostrel::Framework::WriteFields(*this);                                  \
  }
