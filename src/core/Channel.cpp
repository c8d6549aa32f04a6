/*
 * Turns UTF-8 text into UTF-16 code units and folds them into two interleaved 32-bit accumulators,
 * joined at the end. The UTF-8 overload converts first and then calls the UTF-16 one, so both give
 * the same hash for the same text.
 */
#include "core/Channel.h"

#include <string>

namespace Ostrel::Framework {

namespace {

// Signed 32-bit arithmetic that wraps, done in unsigned to stay defined.
std::uint32_t Mul(std::uint32_t a, std::uint32_t b) {
  return a * b;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  while (i < n) {
    unsigned char lead = byte(i);
    std::uint32_t cp = 0;
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) {
      cp = lead, length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F, length = 2, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F, length = 3, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07, length = 4, min = 0x10000;
    }
    bool valid = length > 0 && i + length <= n;
    for (std::size_t k = 1; valid && k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and lone surrogates: C0 80 decodes to 0, below
    // its minimum of 0x80.
    if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    if (!valid) {
      out.push_back(u'\uFFFD');
      // Skips one byte only, so a single bad sequence can yield several U+FFFD.
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::int32_t Channel::Hash(std::u16string_view id) {
  std::uint32_t h1 = 352654597u;  // (5381 << 16) + 5381
  std::uint32_t h2 = h1;
  // Even positions feed h1 and odd ones h2: for "abc", h1 takes a and c, h2 takes b.
  for (std::size_t i = 0; i < id.size(); i += 2) {
    h1 = Mul(h1, 33u) ^ id[i];
    if (i + 1 == id.size()) break;
    h2 = Mul(h2, 33u) ^ id[i + 1];
  }
  return static_cast<std::int32_t>(h1 + Mul(h2, 1566083941u));
}

std::int32_t Channel::Hash(std::string_view id) {
  return Hash(std::u16string_view(ToUtf16(id)));
}

}  // namespace Ostrel::Framework
