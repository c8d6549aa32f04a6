#include "platform/text/Utf16.h"

#include <cstdint>

namespace Ostrel::Framework {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

// Both write through a pointer into a buffer sized for the worst case: profiles are decoded at
// every start, so this stays a tight loop.
char* PutUnit(char* out, std::uint32_t unit) {
  *out++ = char(unit & 255);
  *out++ = char(unit >> 8);
  return out;
}

char* PutUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = char(c);
  } else if (c < 0x800) {
    *out++ = char(0xC0 | (c >> 6));
    *out++ = char(0x80 | (c & 63));
  } else if (c < 0x10000) {
    *out++ = char(0xE0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 63));
    *out++ = char(0x80 | (c & 63));
  } else {
    *out++ = char(0xF0 | (c >> 18));
    *out++ = char(0x80 | ((c >> 12) & 63));
    *out++ = char(0x80 | ((c >> 6) & 63));
    *out++ = char(0x80 | (c & 63));
  }
  return out;
}

// Reads one character at `i` and advances past it; a malformed sequence yields U+FFFD and skips
// only its first byte, so the next valid character is not swallowed.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  int length = lead < 0x80                    ? 1
               : lead >= 0xC2 && lead <= 0xDF ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
  if (length == 0 || i + std::size_t(length) > s.size()) {
    ++i;
    return length == 1 ? lead : REPLACEMENT;
  }
  if (length == 1) {
    ++i;
    return lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char b = static_cast<unsigned char>(s[i + std::size_t(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return REPLACEMENT;
    }
    c = c << 6 | (b & 63);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < MINIMUM[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return REPLACEMENT;
  }
  i += std::size_t(length);
  return c;
}
}  // namespace

std::string Utf16::EncodeLE(std::string_view utf8) {
  // Every UTF-8 byte gives at most one UTF-16 unit (a four-byte character gives two units).
  std::string out(utf8.size() * 2, '\0');
  char* end = out.data();
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      end = PutUnit(end, static_cast<unsigned char>(utf8[i++]));
      continue;
    }
    char32_t c = NextUtf8(utf8, i);
    if (c >= 0x10000) {
      c -= 0x10000;
      end = PutUnit(end, 0xD800 | (c >> 10));
      end = PutUnit(end, 0xDC00 | (c & 0x3FF));
    } else {
      end = PutUnit(end, c);
    }
  }
  out.resize(std::size_t(end - out.data()));
  return out;
}

std::string Utf16::DecodeLE(std::string_view bytes) {
  if (bytes.size() % 2 != 0)
    throw Utf16Error("UTF-16 text has an odd number of bytes (" + std::to_string(bytes.size()) + ")");
  auto unit = [&](std::size_t i) {
    return char32_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  // One unit gives at most three UTF-8 bytes (a pair of units gives four).
  std::string out(bytes.size() / 2 * 3, '\0');
  char* end = out.data();
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c < 0x80) {
      *end++ = char(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 2 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        end = PutUtf8(end, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    end = PutUtf8(end, c >= 0xD800 && c <= 0xDFFF ? REPLACEMENT : c);
  }
  out.resize(std::size_t(end - out.data()));
  return out;
}

}  // namespace Ostrel::Framework
