#pragma once
// Base of every pooled scene component (packets and short effects). CachedTemplate<> is the untyped
// base; the pool key is the concrete class of the object, so all templates of one class share one
// queue. CachedTemplate<T> adds the typed ways in and out of the pool.

#include "graph/TemplateRef.h"
#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

template <class T = void>
class CachedTemplate;

template <>
class CachedTemplate<void> : public Framework::Component {
  OSTREL_KEYS(CachedTemplate, Framework::Component)

 public:
  // The concrete class of this object.
  Framework::TypeKey TemplateType() const { return Framework::TypeKey(typeid(*this)); }

  // Called once after the pool made the instance: it waits inactive.
  virtual void OnNewInstance() { GetSceneObject().SetActive(false); }
  // Called when the pool hands the instance out.
  virtual void OnGetFromCache() { GetSceneObject().SetActive(true); }
  // Called when the instance goes back to the pool.
  virtual void OnReturnToCache() { GetSceneObject().SetActive(false); }
};

template <class T>
class CachedTemplate : public CachedTemplate<> {
  OSTREL_KEYS(CachedTemplate, CachedTemplate<>)

 public:
  // A pooled instance of this object's class (not necessarily a copy of this object).
  T* GetCached() const;
  // Gives this instance back to the pool.
  void ReturnToCache();
};

// A pooled instance of the class of `templ` (a node's EnergyTemplate, a packet's effect), or
// nullptr when the template is empty or there is no cache.
template <class T>
T* GetCached(const TemplateRef<T>& templ);

}  // namespace Ostrel::Game

#include "graph/TemplateCache.h"

namespace Ostrel::Game {

template <class T>
T* CachedTemplate<T>::GetCached() const {
  if (!TemplateCache::Instance) return nullptr;
  return static_cast<T*>(TemplateCache::Instance->GetFromCache(TemplateType()));
}

template <class T>
void CachedTemplate<T>::ReturnToCache() {
  if (TemplateCache::Instance) TemplateCache::Instance->ReturnToCache(TemplateType(), this);
}

template <class T>
T* GetCached(const TemplateRef<T>& templ) {
  if (!templ || !TemplateCache::Instance) return nullptr;
  return static_cast<T*>(TemplateCache::Instance->GetFromCache(templ.TemplateType()));
}

}  // namespace Ostrel::Game
