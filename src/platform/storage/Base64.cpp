/*
 * Converts between bytes and Base64 text through a 24-bit group: three bytes in, four 6-bit digits
 * out, and the reverse. Encode indexes the alphabet; Decode uses the inverse table, built from
 * that alphabet at compile time so the two cannot disagree.
 */
#include "platform/storage/Base64.h"

#include <array>
#include <cstdint>

namespace Ostrel::Framework {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeValues() {
  std::array<std::int8_t, 256> values{};
  // Digits are 0 to 63, so -1 marks a character outside the alphabet, '=' included.
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(ALPHABET[i])] = std::int8_t(i);
  return values;
}
constexpr auto VALUES = MakeValues();
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Adding to i avoids the unsigned wrap that size() - 3 would give on inputs shorter than three
  // bytes.
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16 |
                      std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                      static_cast<unsigned char>(bytes[i + 2]);
    out += ALPHABET[n >> 18];
    out += ALPHABET[(n >> 12) & 63];
    out += ALPHABET[(n >> 6) & 63];
    out += ALPHABET[n & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits: "Ma" gives n = 0x4D6100, digits 19, 22 and 4, so
    // "TWE=".
    std::uint32_t n = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += ALPHABET[n >> 18];
    out += ALPHABET[(n >> 12) & 63];
    out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    throw Base64Error("base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int value = VALUES[static_cast<unsigned char>(c)];
      // Only the counted padding at the end is accepted; an '=' elsewhere, as in "TW=u", reaches
      // the -1 check and throws.
      if (last && k >= 4 - padding) {
        value = 0;  // the padding itself
      } else if (value < 0) {
        throw Base64Error("base64: invalid character at offset " + std::to_string(i + k));
      }
      n = n << 6 | std::uint32_t(value);
    }
    out += char(n >> 16);
    // One '=' drops the last byte of the final group, two drop the last two.
    if (!last || padding < 2) out += char((n >> 8) & 255);
    if (!last || padding < 1) out += char(n & 255);
  }
  return out;
}

}  // namespace Ostrel::Framework
