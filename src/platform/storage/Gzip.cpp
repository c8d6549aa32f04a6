/*
 * Packs and unpacks gzip data behind one interface, with the implementation chosen at build time:
 * calls pass straight to PortableGzip, or run on zlib. With zlib, Compress writes everything in
 * one call into a buffer sized for the worst case, while Decompress inflates chunk by chunk,
 * because the output size is not known beforehand, and checks the size limit before keeping each
 * chunk.
 */
#include "platform/storage/Gzip.h"

#ifdef KORVANE_NO_ZLIB
// A build without the compression library (the browser's): stb's codecs behind the same calls.
#include "platform/storage/PortableGzip.h"

namespace Ostrel::Framework {

std::string Gzip::Compress(std::string_view bytes) {
  return PortableGzip::Compress(bytes);
}

std::string Gzip::Decompress(std::string_view bytes, std::size_t maxSize) {
  return PortableGzip::Decompress(bytes, maxSize);
}

}  // namespace Ostrel::Framework

#else
#include <zlib.h>

#include <limits>

namespace Ostrel::Framework {

namespace {
constexpr int GZIP_WINDOW = 15 + 16;  // the largest window, with the gzip wrapper instead of zlib's
constexpr std::size_t CHUNK = 64 * 1024;

std::string Reason(const z_stream& stream, int code) {
  if (stream.msg) return stream.msg;
  return "compression library error " + std::to_string(code);
}
}  // namespace

std::string Gzip::Compress(std::string_view bytes) {
  // zlib counts input in a uInt, so a larger size would be cut short by the cast below.
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw GzipError("gzip: input too large");
  // Zeroed allocator fields make zlib use its own default allocation.
  z_stream stream{};
  int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) throw GzipError("gzip: " + Reason(stream, code));
  std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = uInt(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  // deflateBound covers the whole stream, header and trailer included, so one call finishes it.
  code = deflate(&stream, Z_FINISH);
  // The count is read before deflateEnd releases the stream's state; it later trims the buffer to
  // the bytes really written.
  std::size_t written = stream.total_out;
  deflateEnd(&stream);
  if (code != Z_STREAM_END) throw GzipError("gzip: " + Reason(stream, code));
  out.resize(written);
  return out;
}

std::string Gzip::Decompress(std::string_view bytes, std::size_t maxSize) {
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw GzipError("gzip: input too large");
  if (bytes.empty()) throw GzipError("gzip: empty stream");
  z_stream stream{};
  int code = inflateInit2(&stream, GZIP_WINDOW);
  if (code != Z_OK) throw GzipError("gzip: " + Reason(stream, code));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = uInt(bytes.size());
  std::string out;
  char buffer[CHUNK];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = CHUNK;
    code = inflate(&stream, Z_NO_FLUSH);
    std::size_t produced = CHUNK - stream.avail_out;
    // out never exceeds maxSize, so the subtraction cannot wrap. With maxSize 100000, a first full
    // chunk of 65536 leaves 34464; exactly that much more still passes, one byte more throws.
    if (produced > maxSize - out.size()) {
      inflateEnd(&stream);
      throw GzipError("gzip: more than " + std::to_string(maxSize) + " bytes once inflated");
    }
    out.append(buffer, produced);
    if (code == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      // Another member follows.
      inflateReset(&stream);
      continue;
    }
    if (code == Z_OK) continue;
    // When input runs out before the member's end, inflate can make no progress and returns
    // Z_BUF_ERROR, which here means truncation because the output chunk is empty again on each
    // round.
    std::string reason = code == Z_BUF_ERROR ? std::string("truncated stream") : Reason(stream, code);
    inflateEnd(&stream);
    throw GzipError("gzip: " + reason);
  }
  inflateEnd(&stream);
  return out;
}

}  // namespace Ostrel::Framework

#endif  // KORVANE_NO_ZLIB
