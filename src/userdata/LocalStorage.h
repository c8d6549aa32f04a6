#pragma once
// A small key-to-file store in the data folder's "LocalStorage" folder: the value of key `dataId`
// is the file "<dataId>.dat", written whole and atomically (Storage::WriteText). Primitive values
// are stored as their plain text, records (anything with VisitFields) as JSON text.

#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/JsonFields.h"
#include "platform/text/Format.h"

namespace Ostrel::Framework {

class LocalStorage {
 public:
  static constexpr const char* FOLDER = "LocalStorage";

  // The data folder followed by "/LocalStorage/". It follows DataFolder, so a folder chosen on the
  // command line or by a test applies to every later call.
  static std::string persistentDataPath();
  static std::string GetFilePathFromId(const std::string& dataId);
  // The Storage key of that file ("LocalStorage/<dataId>.dat").
  static std::string KeyFromId(const std::string& dataId);
  // Creates the folder when it is missing.
  static void CheckDataPath();
  // Deletes every file and every folder below the storage folder; the folder itself stays.
  static void ClearAll();

  template <class T>
  static void Save(const std::string& dataId, const T& obj) {
    if constexpr (IsPrimitive<T>)
      SaveText(dataId, ToText(obj));
    else
      SaveText(dataId, WriteFields(obj).dump(-1, ' ', false, Json::error_handler_t::replace));
  }

  // None (std::optional for primitives, null std::unique_ptr for records) when the file is missing
  // or empty. A record is constructed with its defaults, then filled from the JSON text. Malformed
  // text throws (JsonFieldError, std::invalid_argument for a primitive).
  template <class T>
  static auto Load(const std::string& dataId) {
    std::optional<std::string> text = LoadText(dataId);
    if constexpr (IsPrimitive<T>) {
      return text ? std::optional<T>(FromText<T>(*text, dataId)) : std::optional<T>();
    } else {
      if (!text) return std::unique_ptr<T>();
      auto record = std::make_unique<T>();
      ReadFields(ParseJson(*text, GetFilePathFromId(dataId)), *record);
      return record;
    }
  }

  // The whole text of the file; nullopt when it is missing or empty.
  static std::optional<std::string> LoadText(const std::string& dataId);
  static void SaveText(const std::string& dataId, std::string_view text);
  static bool Exists(const std::string& dataId);
  // Makes the file of `newId` a copy of the file of `dataId` (Storage::KeepCopy); false when there
  // is nothing to copy.
  static bool KeepCopy(const std::string& dataId, const std::string& newId);
  // Deletes what writes interrupted by a crash left behind.
  static void RemoveStaleTemporaries();
  // Renames a file that cannot be read to a new name beside it that no other file has, and returns
  // that name's full path; the file is kept, never overwritten.
  static std::string MoveAside(const std::string& dataId);

 private:
  template <class T>
  static constexpr bool IsPrimitive = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

  template <class T>
  static T FromText(const std::string& text, const std::string& dataId) {
    if constexpr (std::is_same_v<T, std::string>) {
      return text;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (text == "True" || text == "true") return true;
      if (text == "False" || text == "false") return false;
      throw std::invalid_argument(GetFilePathFromId(dataId) + ": not a boolean");
    } else {
      T value{};
      auto r = std::from_chars(text.data(), text.data() + text.size(), value);
      if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw std::invalid_argument(GetFilePathFromId(dataId) + ": not a number");
      return value;
    }
  }
};

}  // namespace Ostrel::Framework
