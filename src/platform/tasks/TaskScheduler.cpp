/*
 * Keeps suspended waits in two lists, one for the end of the frame and one for all other kinds,
 * and resumes their coroutines from the frame loop. Only the posted actions are guarded by a
 * mutex; the wait lists have no lock and belong to the main thread. The lists hold plain pointers
 * into the waiting coroutines' frames, so an entry has to leave its list before its coroutine is
 * resumed or destroyed.
 */
#include "platform/tasks/TaskScheduler.h"

#include <mutex>
#include <stdexcept>

#include "platform/loop/Time.h"

namespace Ostrel::Framework {

namespace {
std::vector<WaitRequest*> g_Waiting;  // frame, time and condition waits, in the order they began
std::vector<WaitRequest*> g_Due;      // reused by ResumeDue
std::vector<WaitRequest*> g_EndOfFrame;
std::vector<WaitRequest*> g_EndBatch;  // reused by RunEndOfFrame
bool g_Resuming = false;

std::mutex g_PostedMutex;
std::vector<std::function<void()>> g_Posted;
std::vector<std::function<void()>> g_PostedBatch;
}  // namespace

void TaskScheduler::Add(WaitRequest* request) {
  (request->kind == WaitRequest::Kind::EndOfFrame ? g_EndOfFrame : g_Waiting).push_back(request);
}

bool TaskScheduler::IsDue(const WaitRequest& r) {
  long now = Time::FrameCount();
  switch (r.kind) {
    case WaitRequest::Kind::Frame:
      return now >= r.frame;
    case WaitRequest::Kind::GameTime:
      // The frame test holds back a wait of zero or negative length, already due when made, until
      // the next frame.
      return now > r.frame && Time::TimeSinceStart() + TIME_TOLERANCE >= r.due;
    case WaitRequest::Kind::RealTime:
      return now > r.frame && Time::RealtimeSinceStartup() + TIME_TOLERANCE >= r.due;
    case WaitRequest::Kind::Until:
      return now > r.frame && r.condition();
    case WaitRequest::Kind::EndOfFrame:
      return true;
  }
  return false;
}

void TaskScheduler::RunPosted() {
  {
    std::lock_guard lock(g_PostedMutex);
    if (g_Posted.empty()) return;
    // The actions run after the lock is released, so one that posts again does not deadlock; its
    // new action waits for the next step.
    g_PostedBatch.swap(g_Posted);
  }
  for (auto& action : g_PostedBatch) action();
  g_PostedBatch.clear();
}

void TaskScheduler::ResumeDue() {
  // A nested call would walk g_Due from the start and resume coroutines that have already moved
  // on.
  if (g_Resuming) throw std::logic_error("TaskScheduler::ResumeDue is not reentrant");
  g_Resuming = true;
  RunPosted();
  // First decide, then resume: waits that begin while resuming land in g_Waiting after the kept ones.
  std::size_t kept = 0;
  for (WaitRequest* r : g_Waiting) {
    bool due;
    try {
      due = IsDue(*r);
    } catch (...) {
      // Storing the exception lets the scan go on to the other waits; Awaiter::await_resume
      // rethrows it in the task concerned.
      r->failure = std::current_exception();
      due = true;
    }
    if (due)
      g_Due.push_back(r);
    else
      g_Waiting[kept++] = r;
  }
  g_Waiting.resize(kept);
  for (std::size_t i = 0; i < g_Due.size(); ++i) g_Due[i]->waiter.resume();
  g_Due.clear();
  g_Resuming = false;
}

void TaskScheduler::RunEndOfFrame() {
  // After the swap, an end-of-frame wait begun by a resumed task lands in the other list and waits
  // for the next frame.
  g_EndBatch.swap(g_EndOfFrame);
  for (std::size_t i = 0; i < g_EndBatch.size(); ++i) g_EndBatch[i]->waiter.resume();
  g_EndBatch.clear();
}

void TaskScheduler::PostToMainThread(std::function<void()> action) {
  std::lock_guard lock(g_PostedMutex);
  g_Posted.push_back(std::move(action));
}

std::size_t TaskScheduler::WaitingCount() {
  return g_Waiting.size() + g_EndOfFrame.size();
}

void TaskScheduler::Reset() {
  if (g_Resuming) throw std::logic_error("TaskScheduler::Reset while resuming tasks");
  // Destroying a task may release others that wait in these lists; take them out first.
  while (!g_Waiting.empty() || !g_EndOfFrame.empty()) {
    std::vector<WaitRequest*> all;
    all.swap(g_Waiting);
    all.insert(all.end(), g_EndOfFrame.begin(), g_EndOfFrame.end());
    g_EndOfFrame.clear();
    // Destroying the frame runs its promise's destructor, whose Cancel destroys the task awaiting
    // this one, and so on up the chain.
    for (WaitRequest* r : all) r->waiter.destroy();
  }
  std::lock_guard lock(g_PostedMutex);
  g_Posted.clear();
}

}  // namespace Ostrel::Framework
