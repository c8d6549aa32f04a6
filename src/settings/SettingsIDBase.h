#pragma once
// Base of typed identifiers that name one child of a settings collection.
//
// The store keeps a non-owning reference to each identifier that resolved, so a forced reload can
// drop every cached target. The reference is an anchor the identifier clears when it dies; copies
// of an identifier get their own anchor when they first resolve.

#include <memory>
#include <string>

#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class ISettingsCollection;
class SettingsManagerBase;

class SettingsIDBase {
 public:
  SettingsIDBase() = default;
  SettingsIDBase(const SettingsIDBase&) {}
  SettingsIDBase& operator=(const SettingsIDBase&) { return *this; }
  virtual ~SettingsIDBase() {
    if (m_Anchor) *m_Anchor = nullptr;
  }

  virtual bool UseNestedCollections() const { return false; }
  virtual const std::string& GetID() const = 0;
  // The collection that holds the targets of this kind of identifier.
  virtual ISettingsCollection* GetCollection() const = 0;
  virtual void InvalidateCache() = 0;

 private:
  friend class SettingsManagerBase;
  // Set on registration; the store holds the other end.
  mutable std::shared_ptr<SettingsIDBase*> m_Anchor;
  mutable LifeId m_RegisteredWith;  // the store it is registered with
};

}  // namespace Ostrel::Framework
