#pragma once
// Reading and writing records as JSON through one field list per record.
//
// A record names its fields once, in declaration order:
//
//   struct LevelData {
//     int LevelID = 0;
//     float Difficulty = 0;
//     template <class V> void VisitFields(V& v) {
//       v("LevelID", LevelID);
//       v("Difficulty", Difficulty);
//     }
//   };
//
// ReadFields fills a record from a JSON object: missing keys keep the record's defaults, unknown keys
// are ignored, a value of the wrong kind or out of the C++ type's range (floats must be finite
// and within a float's range) throws JsonFieldError naming the field path. WriteFields
// writes the fields in declaration order. Floats are written in their shortest form that reads back
// to the same 32-bit value. Other types plug in with ReadJson / WriteJson overloads found by
// argument-dependent lookup.

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace Ostrel::Framework {

using Json = nlohmann::ordered_json;

class JsonFieldError : public std::runtime_error {
 public:
  JsonFieldError(const std::string& path, const std::string& problem)
      : std::runtime_error(path + ": " + problem), m_Path(path) {}
  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
};

template <class T>
concept HasFields = requires(T& t) {
  t.VisitFields(std::declval<int&>());
}
|| requires(T& t) {
  {&T::template VisitFields<int>};
};

// Deeper nesting is refused by ParseJson; no file the game reads comes close.
inline constexpr int MAX_JSON_DEPTH = 256;

// Parses JSON text; a syntax error or nesting deeper than MAX_JSON_DEPTH throws JsonFieldError with
// "<source>:<line>: <reason>", a number beyond a double's range one with "<source>: <reason>". The
// library's own exceptions never leave it.
Json ParseJson(const std::string& text, const std::string& source);
// JSON number text of a float that reads back to the same float (as a double in the tree).
double FloatForJson(float value);

// --- reading ---------------------------------------------------------------------------------
void ReadJson(const Json& j, bool& out, const std::string& path);
void ReadJson(const Json& j, int& out, const std::string& path);
void ReadJson(const Json& j, long long& out, const std::string& path);
void ReadJson(const Json& j, float& out, const std::string& path);
void ReadJson(const Json& j, double& out, const std::string& path);
void ReadJson(const Json& j, std::string& out, const std::string& path);
void ReadJson(const Json& j, Vector2& out, const std::string& path);  // [x, y] or {"x":..,"y":..}
void ReadJson(const Json& j, Vector3& out, const std::string& path);  // [x, y, z?] or {"x":..}
void ReadJson(const Json& j, Color& out, const std::string& path);    // [r,g,b,a?], {"r":..} or "#RRGGBB(AA)"

template <class T>
void ReadJson(const Json& j, std::vector<T>& out, const std::string& path);
template <class A, class B>
void ReadJson(const Json& j, std::pair<A, B>& out, const std::string& path);
template <class T>
void ReadJson(const Json& j, std::optional<T>& out, const std::string& path);
template <class T>
requires HasFields<T>
void ReadJson(const Json& j, T& out, const std::string& path);

template <class T>
requires std::is_enum_v<T>
void ReadJson(const Json& j, T& out, const std::string& path) {
  int v = 0;
  ReadJson(j, v, path);
  out = static_cast<T>(v);
}

struct JsonFieldReader {
  const Json& object;
  const std::string& path;
  template <class T>
  void operator()(const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    ReadJson(*it, field, path.empty() ? std::string(name) : path + "." + name);
  }
};

template <class T>
void ReadFields(const Json& j, T& record, const std::string& path = {}) {
  if (!j.is_object()) throw JsonFieldError(path.empty() ? "(root)" : path, "expected an object");
  JsonFieldReader reader{j, path};
  record.VisitFields(reader);
}

template <class T>
requires HasFields<T>
void ReadJson(const Json& j, T& out, const std::string& path) {
  ReadFields(j, out, path);
}

template <class T>
void ReadJson(const Json& j, std::vector<T>& out, const std::string& path) {
  if (!j.is_array()) throw JsonFieldError(path, "expected an array");
  out.clear();
  out.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) ReadJson(j[i], out[i], path + "[" + std::to_string(i) + "]");
}

template <class A, class B>
void ReadJson(const Json& j, std::pair<A, B>& out, const std::string& path) {
  if (j.is_array() && j.size() == 2) {
    ReadJson(j[0], out.first, path + "[0]");
    ReadJson(j[1], out.second, path + "[1]");
  } else if (j.is_object()) {
    // Authored ranges also read as {"x": min, "y": max} or {"min":..,"max":..}.
    const char* first = j.contains("min") ? "min" : "x";
    const char* second = j.contains("max") ? "max" : "y";
    if (j.contains(first)) ReadJson(j[first], out.first, path + "." + first);
    if (j.contains(second)) ReadJson(j[second], out.second, path + "." + second);
  } else {
    throw JsonFieldError(path, "expected a pair [a, b]");
  }
}

template <class T>
void ReadJson(const Json& j, std::optional<T>& out, const std::string& path) {
  T value{};
  ReadJson(j, value, path);
  out = std::move(value);
}

// --- writing ---------------------------------------------------------------------------------
inline void WriteJson(Json& j, bool v) {
  j = v;
}
inline void WriteJson(Json& j, int v) {
  j = v;
}
inline void WriteJson(Json& j, long long v) {
  j = v;
}
inline void WriteJson(Json& j, float v) {
  j = FloatForJson(v);
}
inline void WriteJson(Json& j, double v) {
  j = v;
}
inline void WriteJson(Json& j, const std::string& v) {
  j = v;
}
inline void WriteJson(Json& j, Vector2 v) {
  j = Json::array({FloatForJson(v.x), FloatForJson(v.y)});
}
inline void WriteJson(Json& j, Vector3 v) {
  j = Json::array({FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.z)});
}
inline void WriteJson(Json& j, Color c) {
  j = Json::array({FloatForJson(c.r), FloatForJson(c.g), FloatForJson(c.b), FloatForJson(c.a)});
}
template <class T>
requires std::is_enum_v<T>
void WriteJson(Json& j, T v) {
  j = static_cast<int>(v);
}
template <class T>
void WriteJson(Json& j, const std::vector<T>& v);
template <class A, class B>
void WriteJson(Json& j, const std::pair<A, B>& v);
template <class T>
void WriteJson(Json& j, const std::optional<T>& v);
template <class T>
requires HasFields<T>
void WriteJson(Json& j, const T& record);

struct JsonFieldWriter {
  Json& object;
  template <class T>
  void operator()(const char* name, const T& field) {
    Json value;
    WriteJson(value, field);
    object[name] = std::move(value);
  }
};

template <class T>
Json WriteFields(const T& record) {
  Json j = Json::object();
  JsonFieldWriter writer{j};
  const_cast<T&>(record).VisitFields(writer);  // visiting does not change the record
  return j;
}

template <class T>
requires HasFields<T>
void WriteJson(Json& j, const T& record) {
  j = WriteFields(record);
}

template <class T>
void WriteJson(Json& j, const std::vector<T>& v) {
  j = Json::array();
  for (const auto& e : v) {
    Json item;
    WriteJson(item, e);
    j.push_back(std::move(item));
  }
}

template <class A, class B>
void WriteJson(Json& j, const std::pair<A, B>& v) {
  Json a, b;
  WriteJson(a, v.first);
  WriteJson(b, v.second);
  j = Json::array({std::move(a), std::move(b)});
}

template <class T>
void WriteJson(Json& j, const std::optional<T>& v) {
  if (v)
    WriteJson(j, *v);
  else
    j = nullptr;
}

}  // namespace Ostrel::Framework
