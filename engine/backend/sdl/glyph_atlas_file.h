#pragma once
// A rasterised glyph atlas kept on disk between runs, so a font is read back in a millisecond
// instead of being rasterised glyph by glyph at every start. The file names the source it was
// made from (a key over the font file and the rasterisation's parameters); the glyphs and the
// coverage each end in a CRC-32 of their bytes (the header's with the glyphs'), so the glyphs can
// be read without the picture. A file of another source, of another size than its header
// promises, with values out of range or a wrong checksum is refused with the reason, never half
// read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

struct GlyphAtlas {
  uint64_t sourceKey = 0;  // what the atlas was made from
  int width = 0, height = 0;
  std::vector<std::pair<char32_t, GlyphInfo>> glyphs;
  std::vector<uint8_t> coverage;  // width x height, row 0 at the bottom
};

class GlyphAtlasFile {
 public:
  static constexpr int kMaxSide = 8192;
  static constexpr size_t kMaxGlyphs = 65536;

  // Why a file was not read.
  struct Refusal {
    enum class Kind { None, Missing, Stale, Damaged };
    Kind kind = Kind::None;  // Stale: whole, but of another source or format version
    std::string reason;
  };

  // The atlas at path when it is whole and made from sourceKey; none otherwise, with why. Without
  // coverage only the glyphs are read and checked (the coverage has its own checksum), for
  // ReadCoverage when the picture is needed.
  static std::optional<GlyphAtlas> Read(const std::filesystem::path& path, uint64_t sourceKey, Refusal& why,
                                        bool withCoverage = true);
  // The coverage of an atlas read without it, from the same file; false (nothing changed) with why.
  static bool ReadCoverage(const std::filesystem::path& path, GlyphAtlas& atlas, Refusal& why);
  // zlib's CRC-32 of size bytes, continuing crc (that of the bytes before them).
  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
  // Writes the atlas through a temporary file renamed over path (a reader never sees half a
  // file), creating the folder; false with the reason in error.
  static bool Write(const std::filesystem::path& path, const GlyphAtlas& atlas, std::string& error);
};

}  // namespace engine
