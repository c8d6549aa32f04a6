/*
 * Keeps analytics calls in memory so that a test can inspect them. Events and properties pass
 * through Add into one list under the lock, and the readers hand out copies, so a test can go
 * through them while other threads keep logging.
 */
#include "platform/headless/RecordingAnalyticsSdk.h"

#include <sstream>
#include <utility>

namespace Ostrel::Framework {

void RecordingAnalyticsSdk::CheckAndFixDependencies(CheckCallback done) {
  // Only one callback is held; a second check before the answer replaces the first.
  m_Pending = std::move(done);
  if (!m_Deferred) AnswerCheck();
}

void RecordingAnalyticsSdk::AnswerCheck() {
  // The stored callback is emptied before it runs, so it can start another check, and answering
  // again with nothing pending does nothing.
  if (CheckCallback done = std::exchange(m_Pending, nullptr)) done(m_Status);
}

void RecordingAnalyticsSdk::SetUserId(const std::string& userId) {
  std::lock_guard guard(m_Lock);
  // The identifier makes no entry; only the latest one is kept.
  m_UserId = userId;
}

void RecordingAnalyticsSdk::LogEvent(const std::string& name) {
  Add({name, false, false, {}, {}});
}

void RecordingAnalyticsSdk::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
  // The parameter flag is true even for an empty list, which tells this overload from the one
  // without parameters.
  Add({name, false, true, parameters, {}});
}

void RecordingAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  Add({name, true, false, {}, value});
}

void RecordingAnalyticsSdk::Add(Entry entry) {
  std::lock_guard guard(m_Lock);
  m_Entries.push_back(std::move(entry));
}

std::vector<RecordingAnalyticsSdk::Entry> RecordingAnalyticsSdk::Entries() const {
  std::lock_guard guard(m_Lock);
  return m_Entries;
}

std::vector<RecordingAnalyticsSdk::Entry> RecordingAnalyticsSdk::Events() const {
  std::vector<Entry> events;
  // Entries returns a copy and has released the lock by now, so moving out of it leaves the record
  // intact.
  for (Entry& e : Entries())
    if (!e.IsProperty) events.push_back(std::move(e));
  return events;
}

std::vector<RecordingAnalyticsSdk::Entry> RecordingAnalyticsSdk::Properties() const {
  std::vector<Entry> properties;
  for (Entry& e : Entries())
    if (e.IsProperty) properties.push_back(std::move(e));
  return properties;
}

std::optional<std::string> RecordingAnalyticsSdk::UserId() const {
  std::lock_guard guard(m_Lock);
  return m_UserId;
}

std::string ParameterText(const AnalyticsParameter& parameter) {
  std::ostringstream text;
  // Stream defaults apply, with at most six significant digits for fractions: 0.12345678 becomes
  // 0.123457.
  std::visit([&](const auto& value) { text << value; }, parameter.Value);
  return text.str();
}

}  // namespace Ostrel::Framework
