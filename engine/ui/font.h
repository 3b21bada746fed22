#pragma once
// Glyph metrics for text layout, from a font service. The desktop backend installs a real font
// as the default; headless runs use FixedMetricFont, so layouts are exact and predictable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/texture.h"

namespace engine {

// The faces a text can ask the installed defaults for.
enum class FontStyle { Normal = 0, Bold = 1 };

struct GlyphInfo {
  float advance = 0.0f;  // pen movement in pixels
  Rect bounds;           // quad relative to the pen on the baseline, pixels
  Vector4 uv{0.0f};      // xmin, ymin, xmax, ymax in the font texture
};

class Font {
 public:
  explicit Font(std::string name) : _name(std::move(name)) {}
  virtual ~Font() = default;

  const std::string& name() const { return _name; }
  // Metrics of a code point at a size in pixels; false when the font has none (nothing drawn,
  // no advance).
  virtual bool GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const = 0;
  // Baseline to baseline at a size.
  virtual float LineHeight(int size) const = 0;
  // Baseline to the top of the line at a size.
  virtual float Ascent(int size) const = 0;
  // The texture holding the glyphs.
  virtual const std::shared_ptr<Texture>& texture() const { return Texture::white(); }

  // The font texts of a style use when they name none: the one installed for the style, else the
  // normal one, else a FixedMetricFont.
  static const std::shared_ptr<Font>& Default(FontStyle style = FontStyle::Normal);
  // Null uninstalls (the style falls back as above).
  static void InstallDefault(std::shared_ptr<Font> font, FontStyle style = FontStyle::Normal);

  // Opens a font file by resource name ("Fonts/DejaVuSans-Bold.ttf"); the desktop backend
  // installs one, headless runs have none.
  using Loader = std::function<std::shared_ptr<Font>(std::string_view resourceName)>;
  static void InstallLoader(Loader loader);
  static bool HasLoader();
  // The font of a resource name through the loader, kept once opened; null without a loader or
  // when the loader cannot open it.
  static std::shared_ptr<Font> Load(std::string_view resourceName);

 private:
  std::string _name;
};

// Every glyph is advanceRatio x size wide and one line high; a line is size pixels, of which
// ascentRatio x size lie above the baseline. Control characters have no glyph.
class FixedMetricFont : public Font {
 public:
  explicit FixedMetricFont(float advanceRatio = 0.5f, float ascentRatio = 0.8f)
      : Font("FixedMetric"), _advanceRatio(advanceRatio), _ascentRatio(ascentRatio) {}
  bool GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const override;
  float LineHeight(int size) const override { return static_cast<float>(size); }
  float Ascent(int size) const override { return _ascentRatio * static_cast<float>(size); }

 private:
  float _advanceRatio, _ascentRatio;
};

}  // namespace engine
