/*
 * Keeps a queue of ready instances for each class in the setup list. Awake publishes the cache as
 * Instance and fills the queues; GetFromCache then pops from the front, making another batch when
 * the queue is empty, and ReturnToCache pushes to the back. The hooks of the instance run at each
 * of these steps. Pools are created only from setup entries, so a class without one is logged and
 * refused.
 */
#include "graph/TemplateCache.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "graph/CachedTemplate.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

std::string ClassName(TypeKey type) {
  int status = 0;
  // The demangled text is allocated with malloc, so it must be released with free. If demangling
  // fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string name = status == 0 && text ? text.get() : type.name();
  auto colon = name.rfind("::");
  // Keeps what follows the last "::", so "Ostrel::Game::TemplateCache" becomes "TemplateCache".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void TemplateCache::Queue::Push(CachedTemplate<void>* item) {
  if (m_Count == m_Items.size()) {
    // Full: unroll into a larger ring, oldest first.
    std::vector<CachedTemplate<void>*> grown(m_Items.empty() ? 8 : m_Items.size() * 2);
    // With 8 slots and the head at 3, slots 3 to 7 and then 0 to 2 move to 0 to 7, which is why
    // the head restarts at 0.
    for (std::size_t i = 0; i < m_Count; ++i) grown[i] = m_Items[(m_Head + i) % m_Items.size()];
    m_Items.swap(grown);
    m_Head = 0;
  }
  m_Items[(m_Head + m_Count) % m_Items.size()] = item;
  ++m_Count;
}

// The queue must not be empty; callers check Empty() first.
CachedTemplate<void>* TemplateCache::Queue::Pop() {
  CachedTemplate<void>* item = m_Items[m_Head];
  m_Head = (m_Head + 1) % m_Items.size();
  --m_Count;
  return item;
}

TemplateCache::~TemplateCache() {
  // The comparison keeps an old cache from clearing the pointer after a newer one has taken over.
  if (Instance == this) Instance = nullptr;
}

void TemplateCache::Awake() {
  Instance = this;
  Initialize();
}

void TemplateCache::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TemplateCache::Initialize() {
  for (TemplateCacheItem& item : m_CachedTemplatesSetup) {
    if (item.AllocationIncrease < 1) {
      // An empty queue could never refill; the pool needs at least one new instance per batch.
      Log::Error(Format("TemplateCache: AllocationIncrease of {0} must be at least 1, using 1",
                        ClassName(item.Template.TemplateType())),
                 Name());
      item.AllocationIncrease = 1;
    }
    TypeKey type = item.Template.TemplateType();
    // A later item of the same class replaces the earlier one.
    Pool* pool = FindPool(type);
    if (!pool) pool = &m_Pools.emplace_back(Pool{type, {}, {}, 0});
    pool->templ = item.Template;
    // A repeated class starts again with an empty queue, while its created count carries on.
    pool->queue = Queue();
    Allocate(type, item.InitCount);
  }
}

void TemplateCache::Allocate(TypeKey type, int count) {
  Pool* pool = FindPool(type);
  for (int i = 0; i < count; ++i) {
    CachedTemplate<void>* instance = pool->templ.Instantiate(&GetSceneObject());
    if (!instance) {
      Log::Error(Format("TemplateCache: template of {0} made no instance", ClassName(type)), Name());
      // The rest of the batch is given up, so a failing template logs one error per batch.
      return;
    }
    instance->OnNewInstance();
    pool->queue.Push(instance);
    ++pool->created;
  }
}

TemplateCache::Pool* TemplateCache::FindPool(TypeKey type) {
  for (Pool& pool : m_Pools)
    if (pool.type == type) return &pool;
  return nullptr;
}

const TemplateCacheItem* TemplateCache::FindSetup(TypeKey type) const {
  const TemplateCacheItem* found = nullptr;
  for (const TemplateCacheItem& item : m_CachedTemplatesSetup)
    if (item.Template.TemplateType() == type) found = &item;  // the last one is the registered one
  return found;
}

CachedTemplate<void>* TemplateCache::GetFromCache(TypeKey type) {
  Pool* pool = FindPool(type);
  if (!pool) {
    Log::Error(Format("TemplateCache has no pool for class {0}", ClassName(type)), Name());
    return nullptr;
  }
  // FindSetup cannot return null here because a pool exists only for a class in the setup. It
  // picks the last entry of the class, the same one whose template the pool holds.
  if (pool->queue.Empty()) Allocate(type, FindSetup(type)->AllocationIncrease);
  if (pool->queue.Empty()) return nullptr;  // the template made nothing (already logged)
  CachedTemplate<void>* instance = pool->queue.Pop();
  instance->OnGetFromCache();
  return instance;
}

void TemplateCache::ReturnToCache(TypeKey type, CachedTemplate<void>* instance) {
  Pool* pool = FindPool(type);
  if (!pool) {
    Log::Error(Format("TemplateCache cannot take back {0}: no pool for its class {1}",
                      instance ? instance->Name() : std::string("(none)"), ClassName(type)),
               Name());
    return;
  }
  // The hook runs before the instance is queued, so whatever waits in the queue has already been
  // put away. Return an instance only once per checkout, or two callers would be handed the same
  // one.
  instance->OnReturnToCache();
  pool->queue.Push(instance);
}

std::size_t TemplateCache::CachedCount(TypeKey type) const {
  for (const Pool& pool : m_Pools)
    if (pool.type == type) return pool.queue.Size();
  return 0;
}

std::size_t TemplateCache::CreatedCount(TypeKey type) const {
  for (const Pool& pool : m_Pools)
    if (pool.type == type) return pool.created;
  return 0;
}

}  // namespace Ostrel::Game
