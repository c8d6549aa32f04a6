#include "platform/storage/PortableGzip.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/storage/Gzip.h"

namespace {
// The inflater's output buffer may not grow past this many bytes (per thread: each call sets it).
thread_local std::size_t g_GrowthLimit = 0;
thread_local bool g_GrowthRefused = false;

void* LimitedRealloc(void* block, std::size_t size) {
  if (size > g_GrowthLimit) {
    g_GrowthRefused = true;
    return nullptr;
  }
  return std::realloc(block, size);
}
}  // namespace

// Private copies of stb's codecs (static functions only), so they never meet the stb library that
// a desktop build links for images.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_FREE(block) std::free(block)
#define STBI_REALLOC_SIZED(block, oldSize, newSize) LimitedRealloc(block, newSize)
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Ostrel::Framework {

namespace {

constexpr unsigned char ID1 = 0x1f, ID2 = 0x8b, DEFLATE = 8;
constexpr unsigned char FHCRC = 2, FEXTRA = 4, FNAME = 8, FCOMMENT = 16;
constexpr unsigned char OS_UNIX = 3;
constexpr int STB_DEFAULT_QUALITY = 8;  // what stb uses for PNG
constexpr int INITIAL_OUTPUT = 16 * 1024;

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t ReadLE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void AppendLE32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xff);
}

// Where the member's deflate data begins, past its header; throws on a bad header.
std::size_t SkipHeader(const unsigned char* data, std::size_t size, std::size_t at) {
  if (size - at < 10) throw GzipError("gzip: truncated stream");
  const unsigned char* h = data + at;
  if (h[0] != ID1 || h[1] != ID2) throw GzipError("gzip: incorrect header check");
  if (h[2] != DEFLATE) throw GzipError("gzip: unknown compression method");
  unsigned char flags = h[3];
  if (flags & 0xe0) throw GzipError("gzip: unknown header flags set");
  std::size_t p = at + 10;
  if (flags & FEXTRA) {
    if (size - p < 2) throw GzipError("gzip: truncated stream");
    std::size_t extra = std::size_t(data[p]) | std::size_t(data[p + 1]) << 8;
    p += 2;
    if (size - p < extra) throw GzipError("gzip: truncated stream");
    p += extra;
  }
  for (unsigned char text : {FNAME, FCOMMENT}) {
    if (!(flags & text)) continue;
    while (p < size && data[p] != 0) ++p;
    if (p == size) throw GzipError("gzip: truncated stream");
    ++p;
  }
  if (flags & FHCRC) {
    if (size - p < 2) throw GzipError("gzip: truncated stream");
    std::uint32_t crc =
        PortableGzip::Crc32(std::string_view(reinterpret_cast<const char*>(data + at), p - at));
    if ((crc & 0xffff) != (std::uint32_t(data[p]) | std::uint32_t(data[p + 1]) << 8))
      throw GzipError("gzip: header crc mismatch");
    p += 2;
  }
  return p;
}

}  // namespace

std::uint32_t PortableGzip::Crc32(std::string_view bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  crc = ~crc;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  return ~crc;
}

std::string PortableGzip::Compress(std::string_view bytes) {
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max() / 2))
    throw GzipError("gzip: input too large");
  std::string out = {char(ID1), char(ID2), char(DEFLATE), 0, 0, 0, 0, 0, 0, char(OS_UNIX)};
  if (bytes.empty()) {
    // stb writes no block at all for nothing; deflate needs one: a final fixed-code block that
    // holds only its end code.
    out += std::string("\x03\x00", 2);
    AppendLE32(out, 0);
    AppendLE32(out, 0);
    return out;
  }
  int length = 0;
  // stb writes a zlib stream: a two-byte header, the deflate data and an Adler-32 trailer.
  std::unique_ptr<unsigned char, decltype(&std::free)> zlib(
      stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())), int(bytes.size()),
                         &length, STB_DEFAULT_QUALITY),
      &std::free);
  if (!zlib || length < 6) throw GzipError("gzip: out of memory");
  out.append(reinterpret_cast<const char*>(zlib.get()) + 2, std::size_t(length - 6));
  AppendLE32(out, Crc32(bytes));
  AppendLE32(out, std::uint32_t(bytes.size()));
  return out;
}

std::string PortableGzip::Decompress(std::string_view bytes, std::size_t maxSize) {
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) throw GzipError("gzip: input too large");
  if (bytes.empty()) throw GzipError("gzip: empty stream");
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::string out;
  std::size_t at = 0;
  while (at < size) {
    std::size_t start = SkipHeader(data, size, at);
    // Room for everything still allowed, and a doubling past it, so that "too much" is told
    // apart from a damaged stream.
    std::size_t allowed = maxSize - out.size();
    g_GrowthLimit = 2 * allowed + 2 * INITIAL_OUTPUT;
    g_GrowthRefused = false;
    stbi__zbuf z{};
    z.zbuffer = const_cast<unsigned char*>(data + start);
    z.zbuffer_end = const_cast<unsigned char*>(data + size);
    char* buffer = static_cast<char*>(std::malloc(INITIAL_OUTPUT));
    if (!buffer) throw GzipError("gzip: out of memory");
    bool good = stbi__do_zlib(&z, buffer, INITIAL_OUTPUT, 1, 0) != 0;
    std::unique_ptr<char, decltype(&std::free)> inflated(z.zout_start, &std::free);
    if (!good && g_GrowthRefused)
      throw GzipError("gzip: more than " + std::to_string(maxSize) + " bytes once inflated");
    if (!good) throw GzipError(std::string("gzip: invalid compressed data (") + stbi__g_failure_reason + ")");
    std::size_t produced = std::size_t(z.zout - z.zout_start);
    if (produced > allowed)
      throw GzipError("gzip: more than " + std::to_string(maxSize) + " bytes once inflated");
    // The decoder reads whole bytes ahead of the bits it has used; the member ends after the
    // last byte it needed, and its trailer follows.
    std::size_t end = std::size_t(z.zbuffer - data) - std::size_t(z.num_bits / 8);
    if (z.num_bits < 0 || end > size || size - end < 8) throw GzipError("gzip: truncated stream");
    std::string_view member(z.zout_start, produced);
    if (ReadLE32(data + end) != Crc32(member)) throw GzipError("gzip: incorrect data check");
    if (ReadLE32(data + end + 4) != std::uint32_t(produced)) throw GzipError("gzip: incorrect length check");
    out.append(member);
    at = end + 8;
  }
  return out;
}

}  // namespace Ostrel::Framework
