#pragma once
// A shine band across a graphic, drawn by the shine shader ("UI/Hidden/UI-Effect-Shiny"). The
// effect writes no pixels itself: it packs the band's settings and each vertex's place across
// the band into the vertex's second texture coordinate, and the shader decodes them:
//   uv1.x = floor(brightness*63) * 2^18 + floor(width*63) * 2^12 + floor(softness*63) * 2^6
//           + floor(n*63), with n in 0..1 the vertex's place across the band direction;
//   uv1.y = floor(highlight*4095) * 2^12 + floor(location*4095).
// Both are packed as integers (below 2^24, so exact as floats). While shown, the graphic draws
// with effectMaterial; hidden, it draws with its default material.
#include <memory>

#include "engine/ui/base_mesh_effect.h"

namespace engine {
class Material;
}

namespace Orvane::UI::Widgets {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class ShinyEffectForUGUI : public engine::BaseMeshEffect {
 public:
  static constexpr const char* shaderName = "UI/Hidden/UI-Effect-Shiny";

  // A point p maps to (m00 p.x + m01 p.y + m02, m10 p.x + m11 p.y + m12).
  struct Matrix2x3 {
    float m00 = 1, m01 = 0, m02 = 0, m10 = 0, m11 = 1, m12 = 0;
  };

  // The setters clamp to the field's range and rebuild the graphic's vertices.
  float location() const { return m_Location; }  // 0..1 across the graphic
  void SetLocation(float value);
  float width() const { return m_Width; }  // 0..1
  void SetWidth(float value);
  float softness() const { return m_Softness; }  // 0.01..1
  void SetSoftness(float value);
  float brightness() const { return m_Brightness; }  // 0..1
  void SetBrightness(float value);
  float alpha() const { return m_Brightness; }  // the same value as brightness
  void SetAlpha(float value) { SetBrightness(value); }
  float rotation() const { return m_Rotation; }  // degrees
  void SetRotation(float degrees);
  float highlight() const { return m_Highlight; }  // 0..1
  void SetHighlight(float value);
  const std::shared_ptr<engine::Material>& effectMaterial() const { return m_EffectMaterial; }
  void SetEffectMaterial(std::shared_ptr<engine::Material> material);

  // Sweeps location from 0 towards 1 over duration seconds (1 s by default), one step a frame.
  void Play();
  void Play(float duration);
  void Play(float duration, AnimatorUpdateMode updateMode);

  void ModifyMesh(engine::VertexHelper& vh) override;

  // The mapping from the graphic's local pixels to the band's coordinates.
  static Matrix2x3 BandMatrix(float xMin, float yMin, float width, float height, float rotationDegrees);
  // The two packed values of a vertex at place n across the band.
  static uint32_t PackBand(float brightness, float width, float softness, float n);
  static uint32_t PackLocation(float highlight, float location);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetDirty();

  float m_Location = 0.0f;
  float m_Width = 0.25f;
  float m_Softness = 1.0f;
  float m_Brightness = 1.0f;
  float m_Rotation = 0.0f;
  float m_Highlight = 1.0f;
  std::shared_ptr<engine::Material> m_EffectMaterial;
};

}  // namespace Orvane::UI::Widgets
