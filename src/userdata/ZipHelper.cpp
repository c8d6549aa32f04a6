/*
 * Turns text into plain ASCII that fits a JSON string and back, with the reverse steps in the
 * opposite order.
 */
#include "userdata/ZipHelper.h"

#include "platform/storage/Base64.h"
#include "platform/storage/Gzip.h"
#include "platform/text/Utf16.h"

namespace Ostrel::Framework {

std::string ZipHelper::Compress(std::string_view s) {
  return Base64::Encode(Gzip::Compress(Utf16::EncodeLE(s)));
}

std::string ZipHelper::Decompress(std::string_view s) {
  return Utf16::DecodeLE(Gzip::Decompress(Base64::Decode(s)));
}

}  // namespace Ostrel::Framework
