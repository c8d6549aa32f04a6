#pragma once
// An input source that a backend fills between frames: events pushed as the window reports them are
// handed to the next frame's input step, in order.

#include <vector>

#include "platform/input/IInputSource.h"

namespace Ostrel::Framework {

class QueuedInput final : public IInputSource {
 public:
  void Push(const InputEvent& event) { m_Queue.push_back(event); }
  void Poll(std::vector<InputEvent>& out) override {
    out.insert(out.end(), m_Queue.begin(), m_Queue.end());
    m_Queue.clear();
  }

 private:
  std::vector<InputEvent> m_Queue;
};

}  // namespace Ostrel::Framework
