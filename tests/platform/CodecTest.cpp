#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/storage/Base64.h"
#include "platform/storage/Gzip.h"
#include "platform/storage/PortableGzip.h"
#include "platform/text/Utf16.h"

using namespace Ostrel::Framework;

namespace {

TEST(Base64Test, KnownVectorsAndStrictDecoding) {
  // The vectors of RFC 4648, section 10.
  const char* vectors[][2] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};
  for (auto& v : vectors) {
    EXPECT_EQ(Base64::Encode(v[0]), v[1]);
    EXPECT_EQ(Base64::Decode(v[1]), v[0]);
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
  EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");

  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm-v", "Zg==Zg==", "=Zg="})
    EXPECT_THROW(Base64::Decode(bad), Base64Error) << bad;
}

TEST(Utf16Test, LittleEndianWithSurrogatePairsAndReplacements) {
  // "A", "é", "€", "😀" (outside the basic multilingual plane: a surrogate pair).
  EXPECT_EQ(Utf16::EncodeLE("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            std::string("A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10));
  EXPECT_EQ(Utf16::DecodeLE(std::string("A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10)),
            "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A stray continuation byte and a truncated sequence each become U+FFFD, the rest survives.
  EXPECT_EQ(Utf16::DecodeLE(Utf16::EncodeLE("a\x80"
                                            "b\xE2\x82")),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  // An unpaired surrogate becomes U+FFFD too.
  EXPECT_EQ(Utf16::DecodeLE(std::string("\x3D\xD8x\0", 4)), "\xEF\xBF\xBDx");
  EXPECT_THROW(Utf16::DecodeLE("abc"), Utf16Error);
}

// The library's gzip and the portable one (stb's codecs, the browser's) pass the same checks.
template <class Codec>
void ExpectRoundTripMembersAndDamage() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "level " + std::to_string(i % 37) + ";";
  std::string packed = Codec::Compress(text);
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed.substr(0, 3), "\x1f\x8b\x08");  // gzip magic, deflate
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(Codec::Decompress(packed), text);
  EXPECT_EQ(Codec::Decompress(Codec::Compress("")), "");
  // Concatenated members read as one stream, as gzip itself reads them.
  EXPECT_EQ(Codec::Decompress(Codec::Compress("ab") + Codec::Compress("cd")), "abcd");

  std::string flipped = packed;
  flipped[packed.size() / 2] ^= 0x10;  // inside the payload: caught by the CRC or the decoder
  std::string badCrc = packed;
  badCrc[packed.size() - 6] ^= 1;  // the CRC itself
  std::string empty;
  for (const std::string& bad : {flipped, badCrc, packed.substr(0, packed.size() - 1), packed.substr(0, 10),
                                 packed + "x", std::string("not gzip"), empty})
    EXPECT_THROW(Codec::Decompress(bad), GzipError);
}

// A small stream that inflates past the cap is refused, not read whole.
template <class Codec>
void ExpectInflatingPastTheCapIsAnError() {
  const std::string text(100000, 'a');
  const std::string packed = Codec::Compress(text);
  EXPECT_EQ(Codec::Decompress(packed, text.size()), text);
  EXPECT_THROW(Codec::Decompress(packed, text.size() - 1), GzipError);
  // Made by the library, whose deflate packs it smaller than stb's.
  const std::string bomb = Gzip::Compress(std::string(Gzip::MAX_DECOMPRESSED + 1, '\0'));
  EXPECT_LT(bomb.size(), 64u * 1024);
  EXPECT_THROW(Codec::Decompress(bomb), GzipError);
}

TEST(GzipTest, RoundTripMembersAndDamage) {
  ExpectRoundTripMembersAndDamage<Gzip>();
  ExpectRoundTripMembersAndDamage<PortableGzip>();
}

TEST(GzipTest, InflatingPastTheCapIsAnError) {
  ExpectInflatingPastTheCapIsAnError<Gzip>();
  ExpectInflatingPastTheCapIsAnError<PortableGzip>();
}

// A profile written by the browser reads on the desktop and back: each reads the other's streams,
// whatever their size and kind of content, a header with a name, extra field and header CRC
// included (as other gzip writers make them).
TEST(GzipTest, TheLibraryAndThePortableCodecReadEachOther) {
  std::string noise;
  std::uint32_t state = 7;
  for (int i = 0; i < 70000; ++i) noise += char((state = state * 1664525u + 1013904223u) >> 24);
  std::string json;
  for (int i = 0; i < 3000; ++i) json += "{\"CurrentLevelID\":" + std::to_string(i) + ",\"Sessions\":3},";
  for (const std::string& text : {std::string(), std::string("a"), json, noise, std::string(300000, 'z')}) {
    EXPECT_EQ(Gzip::Decompress(PortableGzip::Compress(text)), text);
    EXPECT_EQ(PortableGzip::Decompress(Gzip::Compress(text)), text);
  }
  // Header: magic, deflate, FHCRC|FEXTRA|FNAME, time, flags, OS; extra "ab"; name "p.dat".
  std::string header = std::string("\x1f\x8b\x08\x0e\0\0\0\0\0\x03\x02\0ab", 14) + std::string("p.dat\0", 6);
  std::uint32_t crc = PortableGzip::Crc32(header);
  header += char(crc & 0xff);
  header += char((crc >> 8) & 0xff);
  std::string plain = Gzip::Compress(json);
  std::string named = header + plain.substr(10);
  EXPECT_EQ(Gzip::Decompress(named), json);
  EXPECT_EQ(PortableGzip::Decompress(named), json);
  named[header.size() - 1] ^= 1;  // a wrong header CRC
  EXPECT_THROW(PortableGzip::Decompress(named), GzipError);
  EXPECT_EQ(PortableGzip::Crc32("123456789"), 0xCBF43926u);  // the check value of CRC-32
}

}  // namespace
