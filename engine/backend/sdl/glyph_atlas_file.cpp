/*
 * Stores a glyph atlas as one little-endian file: header, glyph records, their checksum, coverage
 * bytes, their checksum. Write assembles it in memory and moves it into place through a temporary
 * file. Read and ReadCoverage both start with OpenChecked, which compares the header with the
 * wanted source and the real file size before a buffer is sized from it. Read can stop after the
 * glyphs, and ReadCoverage then reopens the file and fills in the picture. Reader and Writer must
 * keep the same field order.
 */
#include "engine/backend/sdl/glyph_atlas_file.h"

#include <fmt/format.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'G', 'L', 'Y', 'P', 'H', 'A', 'T', 'L'};
// Raise this whenever the layout changes: files with another number are then refused as Stale
// instead of being misread.
constexpr uint32_t kVersion = 2;
// magic, version, key, width, height, glyph count
constexpr size_t kHeaderBytes = kMagic.size() + 4 + 8 + 4 + 4 + 4;
// code, advance, bounds (4), uv (4)
constexpr size_t kGlyphBytes = 4 + 4 * 9;
constexpr size_t kChecksumBytes = 4;

// Little-endian fields, whatever the machine.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : _out(out) {}
  void U32(uint32_t v) {
    // Lowest byte first, so 0x01020304 is stored as 04 03 02 01 on any machine.
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

 private:
  std::vector<uint8_t>& _out;
};

// Takes fields back in the order Writer put them. It does not look for the end of the buffer, so
// the caller must have sized and filled it for all the fields it asks for.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& in) : _in(in) {}
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_in[_at + i]) << (8 * i);
    _at += 4;
    return v;
  }
  uint64_t U64() {
    // The low half is read in a statement of its own because C++ does not fix which operand of |
    // is evaluated first; two U32 calls in one expression could swap the halves.
    const uint64_t low = U32();
    return low | (static_cast<uint64_t>(U32()) << 32);
  }
  float F32() { return std::bit_cast<float>(U32()); }
  void Skip(size_t n) { _at += n; }

 private:
  const std::vector<uint8_t>& _in;
  size_t _at = 0;
};

bool Finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

uint32_t GlyphAtlasFile::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  uLong value = crc;
  // zlib takes at most a uInt at a time.
  for (size_t done = 0; done < size;) {
    // Chunks of at most 1 GiB fit a uInt, and each call continues from the previous sum, so 3 GiB
    // take three rounds. With size 0 the result is crc itself.
    const size_t chunk = std::min<size_t>(size - done, 1u << 30);
    value = crc32(value, data + done, static_cast<uInt>(chunk));
    done += chunk;
  }
  return static_cast<uint32_t>(value);
}

namespace {

struct Header {
  uint64_t key = 0;
  uint32_t width = 0, height = 0, count = 0;
  // Offset just past the glyph checksum, where the coverage begins. The header takes 32 bytes and
  // a glyph 40, so 100 glyphs end at 32 + 4000 + 4 = 4036.
  size_t GlyphsEnd() const { return kHeaderBytes + count * kGlyphBytes + kChecksumBytes; }
  // With those 100 glyphs and a 512 x 512 picture: 4036 + 262144 + 4 = 266184 bytes.
  size_t FileSize() const { return GlyphsEnd() + static_cast<size_t>(width) * height + kChecksumBytes; }
};

// Puts together the four bytes that Writer::U32 laid down, for sums that are read outside a
// Reader.
uint32_t StoredSum(const uint8_t* sum) {
  return static_cast<uint32_t>(sum[0]) | static_cast<uint32_t>(sum[1]) << 8 |
         static_cast<uint32_t>(sum[2]) << 16 | static_cast<uint32_t>(sum[3]) << 24;
}

// A short read counts as failure, because the stream then sets its fail bit.
bool ReadBytes(std::ifstream& in, uint8_t* to, size_t n) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n)));
}

// Opens the file and checks its header against the source and its size; the stream is left after
// the header.
std::optional<Header> OpenChecked(const std::filesystem::path& path, uint64_t sourceKey, std::ifstream& in,
                                  std::vector<uint8_t>& head, GlyphAtlasFile::Refusal& refusal) {
  using Kind = GlyphAtlasFile::Refusal::Kind;
  // Fills in the refusal and yields an empty result, so each check below can end in one return.
  const auto refuse = [&refusal](Kind kind, std::string reason) {
    refusal = {kind, std::move(reason)};
    return std::nullopt;
  };
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    // A file that is simply not there is told apart from one that exists but whose size cannot be
    // had.
    if (!std::filesystem::exists(path, ec)) return refuse(Kind::Missing, "missing");
    return refuse(Kind::Damaged, "cannot be read");
  }
  constexpr uintmax_t kMaxBytes =
      kHeaderBytes + GlyphAtlasFile::kMaxGlyphs * kGlyphBytes +
      static_cast<uintmax_t>(GlyphAtlasFile::kMaxSide) * GlyphAtlasFile::kMaxSide + 2 * kChecksumBytes;
  // The smallest size is an empty header with two checksums, 32 + 8 = 40 bytes; the largest is
  // 69730344 bytes, from the glyph and side limits.
  if (size < kHeaderBytes + 2 * kChecksumBytes || size > kMaxBytes)
    return refuse(Kind::Damaged, fmt::format("{} bytes, not an atlas", size));
  head.assign(kHeaderBytes, 0);
  in.open(path, std::ios::binary);
  if (!ReadBytes(in, head.data(), head.size())) return refuse(Kind::Damaged, "cannot be read");
  if (std::memcmp(head.data(), kMagic.data(), kMagic.size()) != 0)
    return refuse(Kind::Damaged, "not an atlas");
  Reader r(head);
  r.Skip(kMagic.size());
  // Checked before the remaining fields, since those have this layout only in this version.
  if (const uint32_t version = r.U32(); version != kVersion)
    return refuse(Kind::Stale, fmt::format("version {}, not {}", version, kVersion));
  Header h;
  h.key = r.U64();
  if (h.key != sourceKey) return refuse(Kind::Stale, "made from another font or rasteriser");
  h.width = r.U32();
  h.height = r.U32();
  h.count = r.U32();
  // These limits come before FileSize, which keeps its products small.
  if (h.width == 0 || h.height == 0 || h.width > GlyphAtlasFile::kMaxSide ||
      h.height > GlyphAtlasFile::kMaxSide || h.count > GlyphAtlasFile::kMaxGlyphs)
    return refuse(Kind::Damaged,
                  fmt::format("{} x {} with {} glyphs is out of range", h.width, h.height, h.count));
  // From here on the counts agree with the real file, so buffers sized from them are no larger
  // than the file.
  if (size != h.FileSize())
    return refuse(Kind::Damaged, fmt::format("{} bytes where {} x {} with {} glyphs needs {}", size, h.width,
                                             h.height, h.count, h.FileSize()));
  return h;
}

}  // namespace

std::optional<GlyphAtlas> GlyphAtlasFile::Read(const std::filesystem::path& path, uint64_t sourceKey,
                                               Refusal& refusal, bool withCoverage) {
  using Kind = Refusal::Kind;
  std::ifstream in;
  std::vector<uint8_t> bytes;
  const auto header = OpenChecked(path, sourceKey, in, bytes, refusal);
  if (!header) return std::nullopt;
  // Growing keeps the header at the front, which matters because the first checksum covers the
  // header and the glyphs together.
  bytes.resize(header->GlyphsEnd());
  if (!ReadBytes(in, bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes)) {
    refusal = {Kind::Damaged, "cannot be read"};
    return std::nullopt;
  }
  if (Crc32(bytes.data(), bytes.size() - kChecksumBytes) !=
      StoredSum(bytes.data() + bytes.size() - kChecksumBytes)) {
    refusal = {Kind::Damaged, "checksum mismatch in the glyphs"};
    return std::nullopt;
  }
  GlyphAtlas atlas;
  atlas.sourceKey = header->key;
  atlas.width = static_cast<int>(header->width);
  atlas.height = static_cast<int>(header->height);
  atlas.glyphs.reserve(header->count);
  Reader r(bytes);
  r.Skip(kHeaderBytes);
  for (uint32_t i = 0; i < header->count; ++i) {
    const uint32_t code = r.U32();
    GlyphInfo g;
    g.advance = r.F32();
    g.bounds.x = r.F32();
    g.bounds.y = r.F32();
    g.bounds.width = r.F32();
    g.bounds.height = r.F32();
    for (int k = 0; k < 4; ++k) g.uv[k] = r.F32();
    // A matching checksum only shows that the bytes are as written, so the values are tested too:
    // 0x10FFFF is the highest Unicode code point, and NaN or infinity is refused.
    if (code > 0x10FFFF || !Finite({g.advance, g.bounds.x, g.bounds.y, g.bounds.width, g.bounds.height,
                                    g.uv[0], g.uv[1], g.uv[2], g.uv[3]})) {
      refusal = {Kind::Damaged, fmt::format("glyph {} is out of range", i)};
      return std::nullopt;
    }
    atlas.glyphs.emplace_back(static_cast<char32_t>(code), g);
  }
  // Opens the file a second time; if the coverage is refused, the glyphs already read are dropped
  // as well.
  if (withCoverage && !ReadCoverage(path, atlas, refusal)) return std::nullopt;
  return atlas;
}

bool GlyphAtlasFile::ReadCoverage(const std::filesystem::path& path, GlyphAtlas& atlas, Refusal& refusal) {
  std::ifstream in;
  std::vector<uint8_t> head;
  const auto header = OpenChecked(path, atlas.sourceKey, in, head, refusal);
  if (!header) return false;
  // The file may have been rewritten since its glyphs were read: it must still be their atlas.
  if (header->width != static_cast<uint32_t>(atlas.width) ||
      header->height != static_cast<uint32_t>(atlas.height) || header->count != atlas.glyphs.size()) {
    refusal = {Refusal::Kind::Damaged, "no longer the atlas of the glyphs read"};
    return false;
  }
  std::vector<uint8_t> coverage(static_cast<size_t>(header->width) * header->height);
  uint8_t sum[kChecksumBytes];
  // Jumps over the glyphs, whose checksum is not looked at again here.
  in.seekg(static_cast<std::streamoff>(header->GlyphsEnd()));
  if (!in || !ReadBytes(in, coverage.data(), coverage.size()) || !ReadBytes(in, sum, kChecksumBytes)) {
    refusal = {Refusal::Kind::Damaged, "cannot be read"};
    return false;
  }
  if (Crc32(coverage.data(), coverage.size()) != StoredSum(sum)) {
    refusal = {Refusal::Kind::Damaged, "checksum mismatch in the coverage"};
    return false;
  }
  // Moved in only after the last check, so a refusal leaves the atlas as it was.
  atlas.coverage = std::move(coverage);
  return true;
}

bool GlyphAtlasFile::Write(const std::filesystem::path& path, const GlyphAtlas& atlas, std::string& error) {
  const size_t pixels = static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height);
  // The same size limits as in OpenChecked, so that an atlas is not written only to be refused for
  // its dimensions on reading.
  if (atlas.width <= 0 || atlas.height <= 0 || atlas.width > kMaxSide || atlas.height > kMaxSide ||
      atlas.glyphs.size() > kMaxGlyphs || atlas.coverage.size() != pixels) {
    error = "the atlas is out of range";
    return false;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(kHeaderBytes + atlas.glyphs.size() * kGlyphBytes + pixels + 2 * kChecksumBytes);
  bytes.insert(bytes.end(), kMagic.begin(), kMagic.end());
  Writer w(bytes);
  w.U32(kVersion);
  w.U64(atlas.sourceKey);
  w.U32(static_cast<uint32_t>(atlas.width));
  w.U32(static_cast<uint32_t>(atlas.height));
  w.U32(static_cast<uint32_t>(atlas.glyphs.size()));
  for (const auto& [code, g] : atlas.glyphs) {
    w.U32(static_cast<uint32_t>(code));
    for (float v : {g.advance, g.bounds.x, g.bounds.y, g.bounds.width, g.bounds.height, g.uv[0], g.uv[1],
                    g.uv[2], g.uv[3]})
      w.F32(v);
  }
  // Must be taken before the coverage is appended: it sums everything so far, header included.
  w.U32(Crc32(bytes.data(), bytes.size()));
  bytes.insert(bytes.end(), atlas.coverage.begin(), atlas.coverage.end());
  w.U32(Crc32(atlas.coverage.data(), atlas.coverage.size()));

  std::error_code ec;
  // A failure here is not reported by itself; opening the temporary file in the missing folder
  // then fails.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Unique per process, so two players starting at once never write into one temporary file.
  std::filesystem::path temporary = path;
  temporary += fmt::format(".{}.tmp", getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The flush brings out write errors while the old file is still in place.
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
      error = fmt::format("cannot write {}", temporary.string());
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The stream's scope has closed the file by now. The temporary lies in the same folder, so the
  // rename replaces path in one step.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = fmt::format("cannot replace {}: {}", path.string(), ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine
