#include "platform/assets/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text/Format.h"

namespace Ostrel::Framework {

namespace {
int LineOf(const std::string& text, std::size_t byte) {
  int line = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

// The library's trees are copied, compared and destroyed recursively, and so are the records read
// from them: deep nesting would exhaust the stack long before any real file comes close. A scan of
// the text rejects it before a tree is built. Returns the offset of the first bracket too deep, or
// npos.
std::size_t TooDeepAt(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_JSON_DEPTH) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}
}  // namespace

Json ParseJson(const std::string& text, const std::string& source) {
  if (std::size_t at = TooDeepAt(text); at != std::string::npos)
    throw JsonFieldError(source + ":" + std::to_string(LineOf(text, at)),
                         "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Count the line of the failing byte, so authors find the mistake.
    std::string what = e.what();
    auto reason = what.find("syntax error");
    throw JsonFieldError(source + ":" + std::to_string(LineOf(text, e.byte == 0 ? 0 : e.byte - 1)),
                         reason == std::string::npos ? what : what.substr(reason));
  } catch (const Json::exception& e) {
    // A number beyond a double ("1e400") and the like: the library's own prefix says nothing to an
    // author.
    std::string what = e.what();
    auto end = what.find("] ");
    throw JsonFieldError(source, end == std::string::npos ? what : what.substr(end + 2));
  }
}

double FloatForJson(float value) {
  std::string text = ToText(value);
  return std::strtod(text.c_str(), nullptr);
}

namespace {
[[noreturn]] void Mismatch(const std::string& path, const char* expected, const Json& j) {
  throw JsonFieldError(path, std::string("expected ") + expected + ", found " + j.type_name());
}
}  // namespace

void ReadJson(const Json& j, bool& out, const std::string& path) {
  if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_integer())  // authored 0/1 flags read too
    out = j.get<long long>() != 0;
  else
    Mismatch(path, "a boolean", j);
}

void ReadJson(const Json& j, int& out, const std::string& path) {
  long long v = 0;
  ReadJson(j, v, path);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw JsonFieldError(path, "integer out of range");
  out = int(v);
}

void ReadJson(const Json& j, long long& out, const std::string& path) {
  if (j.is_number_unsigned()) {
    if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      throw JsonFieldError(path, "integer out of range");
    out = j.get<long long>();
  } else if (j.is_number_integer()) {
    out = j.get<long long>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (d != std::trunc(d)) throw JsonFieldError(path, "expected an integer");
    // Converting a double outside the range of long long is undefined; 2^63 itself is outside.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
      throw JsonFieldError(path, "integer out of range");
    out = static_cast<long long>(d);
  } else {
    Mismatch(path, "an integer", j);
  }
}

void ReadJson(const Json& j, float& out, const std::string& path) {
  double d = 0;
  ReadJson(j, d, path);
  // Below the midpoint between the largest float and 2^128 a double rounds to a finite float (the
  // shortest text of the largest float reads as a double just above it); the cast of a value
  // beyond the largest float would be undefined, so that one is taken as it rounds.
  constexpr double limit = 0x1.ffffffp127;
  constexpr double largest = std::numeric_limits<float>::max();
  if (!(std::fabs(d) < limit)) throw JsonFieldError(path, "number out of range");
  out = std::fabs(d) > largest ? static_cast<float>(std::copysign(largest, d)) : static_cast<float>(d);
}

void ReadJson(const Json& j, double& out, const std::string& path) {
  if (!j.is_number()) Mismatch(path, "a number", j);
  double d = j.get<double>();
  if (!std::isfinite(d)) throw JsonFieldError(path, "number out of range");
  out = d;
}

void ReadJson(const Json& j, std::string& out, const std::string& path) {
  if (!j.is_string()) Mismatch(path, "a text", j);
  out = j.get<std::string>();
}

void ReadJson(const Json& j, Vector2& out, const std::string& path) {
  if (j.is_array() && j.size() == 2) {
    ReadJson(j[0], out.x, path + "[0]");
    ReadJson(j[1], out.y, path + "[1]");
  } else if (j.is_object()) {
    if (j.contains("x")) ReadJson(j["x"], out.x, path + ".x");
    if (j.contains("y")) ReadJson(j["y"], out.y, path + ".y");
  } else {
    Mismatch(path, "a vector [x, y]", j);
  }
}

void ReadJson(const Json& j, Vector3& out, const std::string& path) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    ReadJson(j[0], out.x, path + "[0]");
    ReadJson(j[1], out.y, path + "[1]");
    out.z = 0;
    if (j.size() == 3) ReadJson(j[2], out.z, path + "[2]");
  } else if (j.is_object()) {
    if (j.contains("x")) ReadJson(j["x"], out.x, path + ".x");
    if (j.contains("y")) ReadJson(j["y"], out.y, path + ".y");
    if (j.contains("z")) ReadJson(j["z"], out.z, path + ".z");
  } else {
    Mismatch(path, "a vector [x, y, z]", j);
  }
}

void ReadJson(const Json& j, Color& out, const std::string& path) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    unsigned value = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if ((s.size() != 6 && s.size() != 8) || r.ec != std::errc() || r.ptr != s.data() + s.size())
      throw JsonFieldError(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    if (s.size() == 8) {
      out = Color::FromHtml(value >> 8);
      out.a = (value & 255) / 255.f;
    } else {
      out = Color::FromHtml(value);
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    ReadJson(j[0], out.r, path + "[0]");
    ReadJson(j[1], out.g, path + "[1]");
    ReadJson(j[2], out.b, path + "[2]");
    out.a = 1;
    if (j.size() == 4) ReadJson(j[3], out.a, path + "[3]");
  } else if (j.is_object()) {
    if (j.contains("r")) ReadJson(j["r"], out.r, path + ".r");
    if (j.contains("g")) ReadJson(j["g"], out.g, path + ".g");
    if (j.contains("b")) ReadJson(j["b"], out.b, path + ".b");
    if (j.contains("a")) ReadJson(j["a"], out.a, path + ".a");
  } else {
    Mismatch(path, "a colour", j);
  }
}

}  // namespace Ostrel::Framework
