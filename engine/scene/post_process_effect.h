#pragma once
// Effects of the post-processing stack: settings with explicit-override parameters, drawn as
// full-screen passes after the scene and the UI. The stack draws its built-in effects itself
// (colour grading and vignette; ambient occlusion, depth of field and motion blur keep their
// values in the profile but have no pass yet). A custom effect draws itself through a render
// context: it takes a property sheet for a shader by name, sets its floats and colours and asks
// for a full-screen triangle. Custom effects run before the built-in ones, in profile order.
#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

template <class T>
struct PostProcessParameter {
  T value{};
  bool overrideState = false;

  void Override(T v) {
    value = v;
    overrideState = true;
  }
};

// A shader by name and the values a pass draws it with.
class PropertySheet {
 public:
  explicit PropertySheet(std::string shader = "") : _shader(std::move(shader)) {}
  const std::string& shader() const { return _shader; }
  void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
  void SetColor(std::string_view name, Color value) { _colors[std::string(name)] = value; }
  const std::map<std::string, float, std::less<>>& floats() const { return _floats; }
  const std::map<std::string, Color, std::less<>>& colors() const { return _colors; }

 private:
  std::string _shader;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Color, std::less<>> _colors;
};

// What a custom effect draws with: the screen's size, property sheets and full-screen blits from
// the current source into the current destination.
class PostProcessRenderContext {
 public:
  virtual ~PostProcessRenderContext() = default;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  // The sheet of that shader, kept by the stack between frames.
  virtual PropertySheet& GetPropertySheet(std::string_view shader) = 0;
  // Draws the source into the destination through the sheet's shader pass.
  virtual void BlitFullscreenTriangle(const PropertySheet& sheet, int pass, bool clear) = 0;
};

class PostProcessEffectSettings {
 public:
  virtual ~PostProcessEffectSettings() = default;
  PostProcessParameter<bool> enabled;

  virtual bool IsEnabledAndSupported() const { return enabled.value; }
  // True for effects that draw themselves through Render.
  virtual bool IsCustom() const { return false; }
  virtual void Render(PostProcessRenderContext&) const {}
};

class ColorGrading : public PostProcessEffectSettings {
 public:
  // Degrees in [-180, 180]; the others in [-100, 100], 0 leaving the picture as it is
  // (saturation -100 is grey).
  PostProcessParameter<float> hueShift, saturation, brightness, contrast;
};

class AmbientOcclusion : public PostProcessEffectSettings {
 public:
  PostProcessParameter<float> intensity, radius;
  PostProcessParameter<Color> color{Color(0.0f, 0.0f, 0.0f, 1.0f)};
};

class DepthOfField : public PostProcessEffectSettings {
 public:
  PostProcessParameter<float> focusDistance{10.0f}, aperture{5.6f}, focalLength{50.0f};
};

class MotionBlur : public PostProcessEffectSettings {
 public:
  PostProcessParameter<float> shutterAngle{270.0f};
};

class Vignette : public PostProcessEffectSettings {
 public:
  PostProcessParameter<Color> color{Color(0.0f, 0.0f, 0.0f, 1.0f)};
  // Intensity in [0, 1]: how far the darkening reaches in; smoothness in [0.01, 1]: how soft
  // its edge is.
  PostProcessParameter<float> intensity{0.0f}, smoothness{0.2f};
};

}  // namespace engine
