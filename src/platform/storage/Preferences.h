#pragma once
// Persistent key-value preferences (int, float, text), kept in one file of the data folder,
// "Preferences.json", as a JSON object: ints as JSON integers, floats as JSON numbers with a
// fraction or exponent, text as strings.
//
// Every Set and Delete writes the file at once, atomically (Storage::WriteText), so a preference
// survives a crash right after it was set. A getter returns the fallback when the key is absent or
// holds another kind of value. A damaged file is logged, moved aside and replaced by empty
// preferences. The file is read on first use and again whenever the data folder changes.

#include <string>
#include <string_view>

namespace Ostrel::Framework {

class Preferences {
 public:
  static constexpr const char* FILE_KEY = "Preferences.json";

  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Forgets what was read, so the next call reads the file again (tests, and after outside edits).
  static void Reload();
};

}  // namespace Ostrel::Framework
