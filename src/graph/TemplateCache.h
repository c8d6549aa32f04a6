#pragma once
// A per-class pool of inactive instances, so packets and effects are never created or destroyed
// during play: instances are made up front (InitCount) or in batches (AllocationIncrease) and
// handed out oldest first. Every instance is a child of the cache's own object, so it outlives
// graphs and levels.

#include <string>
#include <vector>

#include "graph/TemplateRef.h"
#include "platform/objects/Component.h"

namespace Ostrel::Game {

template <class T>
class CachedTemplate;

struct TemplateCacheItem {
  TemplateRef<CachedTemplate<void>> Template;
  int InitCount = 0;           // instances made at start
  int AllocationIncrease = 1;  // instances added whenever the queue runs dry (at least 1)

  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("InitCount", InitCount);
    v("AllocationIncrease", AllocationIncrease);
  }
};

class TemplateCache : public Framework::Component {
  OSTREL_KEYS(TemplateCache, Framework::Component)

 public:
  explicit TemplateCache(std::vector<TemplateCacheItem> setup = {})
      : m_CachedTemplatesSetup(std::move(setup)) {}
  ~TemplateCache() override;

  // The one cache of the scene (set when its object is created).
  static inline TemplateCache* Instance = nullptr;

  // The oldest inactive instance of `type`, activated; none (and an error) for a class without setup.
  CachedTemplate<void>* GetFromCache(Framework::TypeKey type);
  // Deactivates and queues the instance; an error (and the object left as it is) without setup.
  void ReturnToCache(Framework::TypeKey type, CachedTemplate<void>* instance);

  // Inactive instances waiting in the queue of `type` (0 for an unknown class).
  std::size_t CachedCount(Framework::TypeKey type) const;
  // True when the setup has an entry for `type` (so GetFromCache can serve it).
  bool HasSetup(Framework::TypeKey type) const { return FindSetup(type) != nullptr; }
  // Instances ever made for `type`.
  std::size_t CreatedCount(Framework::TypeKey type) const;
  const std::vector<TemplateCacheItem>& Setup() const { return m_CachedTemplatesSetup; }

  // The setup list, read before Awake when the cache comes from a content template.
  template <class V>
  void VisitFields(V& v) {
    v("m_CachedTemplatesSetup", m_CachedTemplatesSetup);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // First-in-first-out ring of instances; grows only when full, so steady use allocates nothing.
  class Queue {
   public:
    bool Empty() const { return m_Count == 0; }
    std::size_t Size() const { return m_Count; }
    void Push(CachedTemplate<void>* item);
    CachedTemplate<void>* Pop();

   private:
    std::vector<CachedTemplate<void>*> m_Items;
    std::size_t m_Head = 0, m_Count = 0;
  };
  struct Pool {
    Framework::TypeKey type;
    TemplateRef<CachedTemplate<void>> templ;
    Queue queue;
    std::size_t created = 0;
  };

  void Initialize();
  void Allocate(Framework::TypeKey type, int count);
  Pool* FindPool(Framework::TypeKey type);
  const TemplateCacheItem* FindSetup(Framework::TypeKey type) const;

  std::vector<TemplateCacheItem> m_CachedTemplatesSetup;
  // m_CachedItems and m_Templates of the design, kept side by side per class (few classes: a
  // linear search beats hashing).
  std::vector<Pool> m_Pools;
};

// The readable name of a class, for error texts.
std::string ClassName(Framework::TypeKey type);

}  // namespace Ostrel::Game
