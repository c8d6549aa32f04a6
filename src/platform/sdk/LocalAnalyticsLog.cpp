/*
 * Appends events and user properties as JSON lines to a file whose path is found by the dependency
 * check. Until that check has succeeded the path is empty and Append drops each line. A mutex
 * guards the paths and the writing, while each line is built outside it.
 */
#include "platform/sdk/LocalAnalyticsLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/storage/Storage.h"

namespace Ostrel::Framework {

namespace {

// gmtime_r fills a local struct, so threads logging at the same time share no buffer.
std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

nlohmann::ordered_json Line() {
  nlohmann::ordered_json line;
  line["time"] = UtcNow();
  return line;
}

}  // namespace

void LocalAnalyticsLog::CheckAndFixDependencies(CheckCallback done) {
  AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
  try {
    Storage::CreateFolder("");
    std::lock_guard guard(m_Lock);
    m_File = Storage::Resolve(FILE_KEY);
    m_Rotated = Storage::Resolve(ROTATED_KEY);
  } catch (const StorageError&) {
    status = AnalyticsDependencyStatus::Unavailable;
  }
  // The lock ended with the try block, so a callback that logs at once does not deadlock on
  // m_Lock.
  if (done) done(status);
}

void LocalAnalyticsLog::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void LocalAnalyticsLog::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line = Line();
  line["event"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Two parameters with the same name leave one entry, holding the later value.
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { params[p.Name] = value; }, p.Value);
  line["params"] = std::move(params);
  Append(line.dump());
}

void LocalAnalyticsLog::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json line = Line();
  line["property"] = name;
  line["value"] = value;
  Append(line.dump());
}

void LocalAnalyticsLog::Append(const std::string& line) {
  std::lock_guard guard(m_Lock);
  if (m_File.empty() || Storage::ReadOnly()) return;
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(m_File, error);
  // The 1 counts the newline: with a limit of 100 and 90 bytes present, a 9-byte line still fits
  // and a 10-byte line rotates first. An empty or absent file is never rotated, even for an
  // oversized line.
  if (!error && size > 0 && size + line.size() + 1 > m_MaxBytes)
    std::filesystem::rename(m_File, m_Rotated, error);
  std::ofstream out(m_File, std::ios::app | std::ios::binary);
  out << line << '\n';
  // A failed write loses this line only; analytics never stops the game.
}

}  // namespace Ostrel::Framework
