/*
 * Shows, changes, repeatedly saves or clears the stored player profile. Run reads the options and
 * words, settles the data folder and only then turns to storage, handing over to Set or Touch for
 * the actions that save. Bad input gives status 2, whether through Fail or a UsageError; a failed
 * save or a StorageError gives 1. RunProfileCommand resets the scene manager once the action is
 * over.
 */
#include "cli/ProfileCommand.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/math/Saturating.h"
#include "platform/objects/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "profile/User.h"
#include "userdata/LocalStorage.h"

namespace Ostrel::Game {

using namespace Ostrel::Framework;

namespace {

int Fail(const std::string& reason) {
  std::fprintf(stderr, "korvane-cli profile: %s\n", reason.c_str());
  return 2;
}

// The new value of one top-level field, read as the kind of value the field holds now.
std::optional<Json> ParseFieldValue(const Json& current, const std::string& field, const std::string& text,
                                    std::string& problem) {
  try {
    // Integers are tested before numbers in general, because is_number is true for them as well;
    // swapped, an int field would take 1.5 as its new value.
    if (current.is_boolean()) {
      if (text == "true" || text == "false") return Json(text == "true");
      problem = field + " takes true or false, got '" + text + "'";
    } else if (current.is_number_integer()) {
      return Json(CliArgs::ParseInteger(text, field, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
    } else if (current.is_number()) {
      double v = CliArgs::ParseNumber(text, field);
      // Checked as a double first: 1e39 exceeds FLT_MAX, and casting it to float would be
      // undefined.
      if (std::fabs(v) <= FLT_MAX) return Json(FloatForJson(static_cast<float>(v)));
      problem = field + " is out of the range of a float, got '" + text + "'";
    } else if (current.is_array()) {
      Json value = ParseJson(text, field);
      // Text such as 5 is valid JSON too, so parsing without an error does not prove an array.
      if (value.is_array()) return value;
      problem = field + " takes a JSON array";
    } else {
      // String, object and null fields end up here.
      problem = field + " cannot be set from the command line";
    }
  } catch (const UsageError& e) {
    problem = e.what();
  } catch (const JsonFieldError& e) {
    problem = e.what();
  }
  return std::nullopt;
}

int Set(User& user, const std::string& field, const std::string& text) {
  CommonUserData& data = *user.Data.CommonData;
  Json fields = data.ToJson();
  auto it = fields.find(field);
  if (it == fields.end()) {
    std::string names;
    for (auto& [name, value] : fields.items()) names += (names.empty() ? "" : ", ") + name;
    return Fail("unknown field '" + field + "' (fields: " + names + ")");
  }
  std::string problem;
  std::optional<Json> value = ParseFieldValue(*it, field, text, problem);
  if (!value) return Fail(problem);
  try {
    // Goes in as a one-field object, so the other fields depend on FromJson leaving absent ones
    // alone.
    data.FromJson(Json{{field, *value}});
  } catch (const JsonFieldError& e) {
    return Fail(e.what());
  }
  return user.Save() ? 0 : 1;  // a failed save has been reported
}

int Touch(User& user, long long count) {
  // Each round is a whole start of the game's profile: load, count, save. Every completed save is
  // reported at once, so a test that kills this process knows what reached the disk.
  for (long long i = 0; i < count; ++i) {
    user.Load();
    user.Data.CommonData->SessionCounter = SaturatingIncrement(user.Data.CommonData->SessionCounter);
    // Returns before the line is printed, so a printed counter stands for a finished save.
    if (!user.Save()) return 1;  // reported
    std::printf("SessionCounter %d\n", user.Data.CommonData->SessionCounter);
    std::fflush(stdout);
  }
  return 0;
}

int Run(CliArgs& args) {
  std::optional<std::string> dataDir = args.Value("--data-dir");
  std::optional<long long> count = args.Integer("--count", 0, 100000000);
  // A negative value such as -5 still counts as a word here, so set FIELD -5 gets through.
  std::vector<std::string> words = args.Positional();
  args.RejectUnknown();
  if (words.empty()) throw UsageError("missing action (show, set, touch or reset)");
  const std::string& action = words[0];
  // set counts itself, FIELD and VALUE; the other actions stand alone.
  std::size_t expected = action == "set" ? 3 : 1;
  if (action != "show" && action != "set" && action != "touch" && action != "reset")
    throw UsageError("unknown action '" + action + "'");
  if (words.size() != expected)
    throw UsageError(action == "set" ? "set takes FIELD VALUE" : action + " takes no further words");
  if (count && action != "touch") throw UsageError("--count belongs to touch");
  if (dataDir) {
    if (dataDir->empty()) throw UsageError("--data-dir needs a folder");
    DataFolder::SetPath(*dataDir);
  }

  if (action == "reset") {
    LocalStorage::ClearAll();
    return 0;
  }
  User* user = User::CreateUser();
  // Touch loads at the start of each round itself, so it branches off before the Load below; with
  // --count 0 it saves nothing and returns 0.
  if (action == "touch") return Touch(*user, count.value_or(1));
  user->Load();
  if (action == "set") return Set(*user, words[1], words[2]);
  std::printf("%s\n", user->Data.CommonData->ToJson().dump(2).c_str());
  return 0;
}

}  // namespace

// A UsageError passes through to RunCliCommand without the reset; Run throws it before a user is
// created.
int RunProfileCommand(CliArgs& args) {
  try {
    int status = Run(args);
    SceneManager::Reset();
    return status;
  } catch (const StorageError& e) {
    SceneManager::Reset();
    return (std::fprintf(stderr, "korvane-cli profile: %s\n", e.what()), 1);
  }
}

}  // namespace Ostrel::Game
