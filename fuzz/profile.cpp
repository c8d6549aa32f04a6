// The stored profile as the profile service reads it at start. An even first byte: the rest is the
// stored file (LocalStorage/SandboxUserDataModules.dat: its JSON, each module's version and its
// Base64 text of gzip of UTF-16 JSON). An odd one: the rest is the module inside a well-formed
// stored file, as a gzip stream when it starts with gzip's magic bytes (then Base64-encoded as
// stored), otherwise as the module's JSON text, encoded as the game saves it. Mutating the outer
// file alone seldom gets past Base64 and the gzip checksum; the second form reaches the
// decompression and the module's fields.

#include "ProfileRoundTrip.h"
#include "platform/storage/Base64.h"
#include "userdata/ZipHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Ostrel::Fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Ostrel::Framework;
  if (size == 0) return 0;
  std::string input = Ostrel::Fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    Ostrel::Fuzz::CheckProfile(input);
    return 0;
  }
  bool gzip = size >= 3 && data[1] == 0x1f && data[2] == 0x8b;
  std::string payload = gzip ? Base64::Encode(input) : ZipHelper::Compress(input);
  Ostrel::Fuzz::CheckProfile(R"({"m_CommonUserDataLoader":{"V":1,"D":")" + payload + "\"}}");
  return 0;
}
