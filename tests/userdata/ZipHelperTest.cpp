/*
 * Checks that packing text and unpacking it gives the same text back, and that each layer rejects
 * input it cannot decode with its own error type.
 */
#include "userdata/ZipHelper.h"

#include <gtest/gtest.h>

#include "platform/storage/Base64.h"
#include "platform/storage/Gzip.h"
#include "platform/text/Utf16.h"

using namespace Ostrel::Framework;

namespace {

TEST(ZipHelperTest, RoundTripsAnyTextThroughUtf16GzipAndBase64) {
  std::string large;
  // Gives about 149,000 bytes of mixed one-byte and three-byte characters, far more than the other
  // samples.
  for (int i = 0; i < 20000; ++i) large += "\xE2\x82\xAC" + std::to_string(i);
  const std::string texts[] = {"",
                               "{}",
                               R"({"CurrentLevelID":12,"Difficulty":-0.25})",
                               "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC",               // Latin and CJK
                               "\xF0\x9F\x98\x80\xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF",  // outside the BMP
                               std::string("nul \0 inside", 12),
                               large};
  for (const std::string& text : texts) {
    std::string packed = ZipHelper::Compress(text);
    EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // Base64 output comes in groups of four characters, padded with "=".
    EXPECT_EQ(packed.size() % 4, 0u);
    EXPECT_EQ(ZipHelper::Decompress(packed), text);
    // The layers are exactly Base64 over gzip over UTF-16LE without byte-order mark.
    EXPECT_EQ(Gzip::Decompress(Base64::Decode(packed)), Utf16::EncodeLE(text));
  }
  // The length 4 is explicit because the expected text contains zero bytes.
  EXPECT_EQ(Gzip::Decompress(Base64::Decode(ZipHelper::Compress("{}"))), std::string("{\0}\0", 4));
}

TEST(ZipHelperTest, MalformedTextThrowsTheDecodersError) {
  std::string good = ZipHelper::Compress("{\"a\":1}");
  // One character less breaks the groups of four.
  EXPECT_THROW(ZipHelper::Decompress(good.substr(1)), Base64Error);
  EXPECT_THROW(ZipHelper::Decompress(Base64::Encode("plain text")), GzipError);
  // Three bytes cannot form whole two-byte units, so only the last layer fails.
  EXPECT_THROW(ZipHelper::Decompress(Base64::Encode(Gzip::Compress("odd"))), Utf16Error);
}

}  // namespace
