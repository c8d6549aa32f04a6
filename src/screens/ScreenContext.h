/*
 * Passes a typed context to components known only as Component, by testing them for the two
 * context interfaces.
 */
#pragma once
// A holder's context as its items see it.

#include "core/IInitializable.h"
#include "core/IInitializeWithContextAsync.h"
#include "screens/IScreenItemContext.h"

namespace Ostrel::Framework {

template <class TContext>
class ScreenContext final : public IScreenItemContext {
 public:
  void SetContext(TContext* context) { m_Context = context; }
  TContext* Context() const { return m_Context; }

  // The synchronous interface is tested first, so a component with both gets only that one;
  // DeInitializeWithContext must keep the same order to undo the matching call.
  Task<> InitializeWithContext(Component& target) override {
    if (!m_Context) co_return;
    if (auto* initializable = dynamic_cast<IInitializable<TContext>*>(&target))
      initializable->Initialize(*m_Context);
    else if (auto* async = dynamic_cast<IInitializeWithContextAsync<TContext>*>(&target))
      co_await async->Initialize(*m_Context);
  }
  void DeInitializeWithContext(Component& target) override {
    if (auto* initializable = dynamic_cast<IInitializable<TContext>*>(&target))
      initializable->DeInitialize();
    else if (auto* async = dynamic_cast<IInitializeWithContextAsync<TContext>*>(&target))
      async->DeInitialize();
  }

 private:
  // Borrowed: never deleted here, so it must outlive its use by the items.
  TContext* m_Context = nullptr;
};

}  // namespace Ostrel::Framework
