#pragma once
// A screen holder for scenes whose context is TContext: screens and widgets that implement
// IInitializable<TContext> or IInitializeWithContextAsync<TContext> are initialised with it.

#include <memory>

#include "screens/ScreenContext.h"
#include "screens/ScreenHolderBase.h"

namespace Ostrel::Framework {

template <class TContext>
class ScreenHolder : public ScreenHolderBase {
  OSTREL_KEYS(ScreenHolder, ScreenHolderBase)

 public:
  void Initialize(TContext& sceneContext, std::unique_ptr<IScreenLoader> screenLoader,
                  IInputBlocker* inputBlocker) {
    m_Context.SetContext(&sceneContext);
    InitializeHolder(&m_Context, std::move(screenLoader), inputBlocker);
  }
  TContext* Context() const { return m_Context.Context(); }

 private:
  ScreenContext<TContext> m_Context;
};

}  // namespace Ostrel::Framework
