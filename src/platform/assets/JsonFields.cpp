#include "platform/assets/JsonFields.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/text/Format.h"

namespace Ostrel::Framework {

Json ParseJson(const std::string& text, const std::string& source) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Count the line of the failing byte, so authors find the mistake.
    std::size_t byte = e.byte == 0 ? 0 : e.byte - 1;
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) line += text[i] == '\n';
    std::string what = e.what();
    auto reason = what.find("syntax error");
    throw JsonFieldError(source + ":" + std::to_string(line),
                         reason == std::string::npos ? what : what.substr(reason));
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
  if (j.is_number_integer()) {
    out = j.get<long long>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (d != static_cast<double>(static_cast<long long>(d)))
      throw JsonFieldError(path, "expected an integer");
    out = static_cast<long long>(d);
  } else {
    Mismatch(path, "an integer", j);
  }
}

void ReadJson(const Json& j, float& out, const std::string& path) {
  if (!j.is_number()) Mismatch(path, "a number", j);
  out = static_cast<float>(j.get<double>());
}

void ReadJson(const Json& j, double& out, const std::string& path) {
  if (!j.is_number()) Mismatch(path, "a number", j);
  out = j.get<double>();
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
