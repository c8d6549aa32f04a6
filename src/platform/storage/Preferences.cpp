#include "platform/storage/Preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/assets/JsonFields.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {

struct State {
  std::filesystem::path folder;  // the data folder `values` was read from; empty: not read yet
  Json values = Json::object();
};

State& Raw() {
  static State state;
  return state;
}

State& Loaded() {
  State& state = Raw();
  std::filesystem::path folder = DataFolder::Path();
  if (state.folder == folder) return state;
  state.folder = folder;
  state.values = Json::object();
  std::optional<std::string> text;
  try {
    text = Storage::ReadText(Preferences::FILE_KEY);
    if (!text || text->empty()) return state;
    Json parsed = ParseJson(*text, Preferences::FILE_KEY);
    if (!parsed.is_object()) throw JsonFieldError(Preferences::FILE_KEY, "expected an object");
    state.values = std::move(parsed);
  } catch (const std::runtime_error& e) {
    // Keep the damaged file for inspection instead of overwriting it with the next Set.
    std::string kept;
    try {
      kept = Storage::MoveAside(Preferences::FILE_KEY);
    } catch (const std::runtime_error&) {
    }
    Log::Error(std::string("Preferences file ") + Storage::Resolve(Preferences::FILE_KEY).string() +
               " cannot be read (" + e.what() + "); starting with empty preferences" +
               (kept.empty() ? std::string() : ", the file was kept as " + kept));
  }
  return state;
}

const Json* Find(std::string_view key) {
  const Json& values = Loaded().values;
  auto it = values.find(std::string(key));
  return it == values.end() ? nullptr : &*it;
}

// A preference that cannot be written stays in memory for this run; the failure is logged rather
// than thrown, so a full or read-only disk never stops the game.
void Store() {
  const State& state = Loaded();
  try {
    Storage::CreateFolder("");
    Storage::WriteText(Preferences::FILE_KEY,
                       state.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  } catch (const std::runtime_error& e) {
    Log::Error(std::string("Preferences cannot be saved: ") + e.what());
  }
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
  const Json* value = Find(key);
  if (!value || !value->is_number_integer()) return fallback;
  long long v = value->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
  return int(v);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const Json* value = Find(key);
  if (!value || !value->is_number_float()) return fallback;
  double v = value->get<double>();
  return std::isfinite(v) ? float(v) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Json* value = Find(key);
  if (!value || !value->is_string()) return std::string(fallback);
  return value->get<std::string>();
}

bool Preferences::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void Preferences::SetInt(std::string_view key, int value) {
  Loaded().values[std::string(key)] = value;
  Store();
}

void Preferences::SetFloat(std::string_view key, float value) {
  // A non-finite float has no JSON form; store it as absent rather than as a wrong number.
  if (!std::isfinite(value)) return DeleteKey(key);
  Loaded().values[std::string(key)] = FloatForJson(value);
  Store();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Loaded().values[std::string(key)] = std::string(value);
  Store();
}

void Preferences::DeleteKey(std::string_view key) {
  if (Loaded().values.erase(std::string(key)) > 0) Store();
}

void Preferences::DeleteAll() {
  Loaded().values = Json::object();
  Store();
}

void Preferences::Reload() {
  Raw().folder.clear();
}

}  // namespace Ostrel::Framework
