/*
 * Runs queues of weighted jobs and checks what reaches the progress bar. A job reports its own
 * progress from 0 to 1, and the processor turns that into a position within the whole queue by
 * weight. The scripted jobs never suspend, so the task is already complete when Execute returns
 * and no frame loop is needed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/JobProcessor.h"

using namespace Ostrel::Framework;

namespace {

class RecordingProgress final : public IProgressInfo {
 public:
  void OnProgressChange(float progress) override { Values.push_back(progress); }
  std::vector<float> Values;
};

// Reports the given values in turn (clamped by the job), then optionally fails.
class ScriptedJob final : public Job {
 public:
  ScriptedJob(float weight, std::vector<float> values, std::vector<std::string>& ran, bool fail = false)
      : Job(weight), m_Values(std::move(values)), m_Ran(&ran), m_Fail(fail) {}
  Task<> Execute() override {
    // Numbered by the order of running, not of construction, from the length of the shared log:
    // the first job to run is job1.
    m_Ran->push_back("job" + std::to_string(m_Ran->size() + 1));
    for (float v : m_Values) SetProgress(v);
    // Thrown inside a coroutine, so it is stored in the job's task and not thrown at the caller of
    // Execute.
    if (m_Fail) throw std::runtime_error("job failed");
    co_return;
  }

 private:
  std::vector<float> m_Values;
  std::vector<std::string>* m_Ran;
  bool m_Fail;
};

TEST(JobProcessorTest, EachJobMovesTheBarByItsShareOfTheWeights) {
  std::vector<std::string> ran;
  RecordingProgress bar;
  JobProcessor processor;
  processor.SetProgressInfo(&bar);  // reports 0 at once
  JobProcessor::JobQueue queue;
  queue.push_back(std::make_unique<ScriptedJob>(0, std::vector<float>{0, 1}, ran));
  queue.push_back(std::make_unique<ScriptedJob>(3, std::vector<float>{-1, 0.5f, 2}, ran));
  queue.push_back(std::make_unique<ScriptedJob>(1, std::vector<float>{0, 1}, ran));
  Task<> run = processor.Execute(std::move(queue));
  ASSERT_TRUE(run.IsSucceeded());
  // The weights sum to 4. The first 0 comes from attaching the bar and the next two from the
  // weightless job. The second job's -1, 0.5 and 2 are clamped to 0, 0.5 and 1, then scaled by 3/4
  // to 0, 0.375 and 0.75. The last job covers 0.75 to 1.
  EXPECT_EQ(bar.Values, (std::vector<float>{0, 0, 0, 0, 0.375f, 0.75f, 0.75f, 1}));
  EXPECT_FALSE(processor.IsRunning());
  bar.Values.clear();
  processor.OnProgressChange(1);  // the bar was released at the end of the queue
  EXPECT_TRUE(bar.Values.empty());

  RecordingProgress late;
  processor.SetProgressInfo(nullptr);
  processor.SetProgressInfo(&late);
  // A newly attached bar starts from 0, not from the finished queue's 1.
  EXPECT_EQ(late.Values, (std::vector<float>{0}));
}

TEST(JobProcessorTest, FailingJobEndsTheQueue) {
  std::vector<std::string> ran;
  RecordingProgress bar;
  JobProcessor processor;
  processor.SetProgressInfo(&bar);
  JobProcessor::JobQueue queue;
  queue.push_back(std::make_unique<ScriptedJob>(1, std::vector<float>{1}, ran));
  queue.push_back(std::make_unique<ScriptedJob>(1, std::vector<float>{0.5f}, ran, true));
  queue.push_back(std::make_unique<ScriptedJob>(1, std::vector<float>{1}, ran));
  Task<> run = processor.Execute(std::move(queue));
  ASSERT_TRUE(run.IsFailed());
  EXPECT_THROW(run.Result(), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<std::string>{"job1", "job2"}));
  // After a failure the processor stays in the running state, unlike after a completed queue.
  EXPECT_TRUE(processor.IsRunning());
  // The bar is kept: it still hears the processor.
  bar.Values.clear();
  processor.OnProgressChange(0);
  EXPECT_EQ(bar.Values.size(), 1u);
}

}  // namespace
