/*
 * Moves a band of shine over a graphic by rewriting the second texture coordinate of its vertices.
 * The setters store clamped settings and mark the vertices dirty; on the rebuild ModifyMesh maps
 * each vertex to its place across the band and packs that with the settings into two floats. Play
 * animates the location through the same setter from a routine, so each step causes a rebuild. The
 * effect material sits on the graphic while the effect is enabled.
 */
#include "widgets/effects/shiny_effect_for_ugui.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

namespace Orvane::UI::Widgets {
namespace {

// floor(v * steps) for v in 0..1, as an integer (a NaN reads as 0).
uint32_t Quantise(float v, float steps) {
  // A NaN fails the comparison and so becomes 0, which keeps the cast to unsigned defined.
  const float clamped = v > 0.0f ? std::min(v, 1.0f) : 0.0f;
  return static_cast<uint32_t>(std::floor(clamped * steps));
}

// The location is set before time is added, so a sweep starts at exactly 0 and stops short of 1:
// with duration 1 and frames of 0.25 s it takes 0, 0.25, 0.5 and 0.75, then stays there. A
// duration of 0 or less sets nothing.
engine::Routine PlayRoutine(ShinyEffectForUGUI* effect, float duration, AnimatorUpdateMode mode) {
  float t = 0.0f;
  while (t < duration) {
    effect->SetLocation(engine::Clamp01(t / duration));
    co_yield nullptr;
    t += mode == AnimatorUpdateMode::UnscaledTime ? engine::Time::UnscaledDeltaTime()
                                                  : engine::Time::DeltaTime();
  }
}

}  // namespace

void ShinyEffectForUGUI::SetLocation(float value) {
  m_Location = engine::Clamp01(value);
  SetDirty();
}
void ShinyEffectForUGUI::SetWidth(float value) {
  m_Width = engine::Clamp01(value);
  SetDirty();
}
void ShinyEffectForUGUI::SetSoftness(float value) {
  // std::clamp would pass a NaN through, so it is replaced first.
  m_Softness = std::clamp(std::isnan(value) ? 1.0f : value, 0.01f, 1.0f);
  SetDirty();
}
void ShinyEffectForUGUI::SetBrightness(float value) {
  m_Brightness = engine::Clamp01(value);
  SetDirty();
}
void ShinyEffectForUGUI::SetRotation(float degrees) {
  if (engine::Approximately(m_Rotation, degrees)) return;
  m_Rotation = degrees;
  SetDirty();
}
void ShinyEffectForUGUI::SetHighlight(float value) {
  m_Highlight = engine::Clamp01(value);
  SetDirty();
}

void ShinyEffectForUGUI::SetEffectMaterial(std::shared_ptr<engine::Material> material) {
  m_EffectMaterial = std::move(material);
  // While disabled the material is just stored; OnEnable hands it to the graphic.
  if (isActiveAndEnabled())
    if (engine::Graphic* g = graphic()) g->SetMaterial(m_EffectMaterial);
  SetDirty();
}

void ShinyEffectForUGUI::SetDirty() {
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void ShinyEffectForUGUI::OnEnable() {
  if (engine::Graphic* g = graphic()) g->SetMaterial(m_EffectMaterial);
  BaseMeshEffect::OnEnable();
}

void ShinyEffectForUGUI::OnDisable() {
  if (engine::Graphic* g = graphic()) g->SetMaterial(nullptr);
  BaseMeshEffect::OnDisable();
}

void ShinyEffectForUGUI::Play() { Play(1.0f); }
void ShinyEffectForUGUI::Play(float duration) { Play(duration, AnimatorUpdateMode::Normal); }
void ShinyEffectForUGUI::Play(float duration, AnimatorUpdateMode updateMode) {
  // Stops a sweep still under way, as two routines would both write the location. This ends every
  // routine started on this effect.
  engine::StopAllRoutines(this);
  engine::StartRoutine(this, PlayRoutine(this, duration, updateMode));
}

ShinyEffectForUGUI::Matrix2x3 ShinyEffectForUGUI::BandMatrix(float xMin, float yMin, float width,
                                                             float height, float rotationDegrees) {
  // Points are first brought to a unit square centred on 0, then turned by the direction d, then
  // shifted back by 0.5. The second row is the place across the band: at 0 degrees it runs from
  // bottom to top, at 90 from left to right. Width and height must not be 0.
  const float theta = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  engine::Vector2 d{std::cos(theta) * height / width, std::sin(theta)};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  d = length > 0.0f ? d / length : engine::Vector2{1.0f, 0.0f};
  const float a = -0.5f - xMin / width, b = -0.5f - yMin / height;
  Matrix2x3 m;
  m.m00 = d.x / width;
  m.m01 = -d.y / height;
  m.m02 = a * d.x - b * d.y + 0.5f;
  m.m10 = d.y / width;
  m.m11 = d.x / height;
  m.m12 = a * d.y + b * d.x + 0.5f;
  return m;
}

uint32_t ShinyEffectForUGUI::PackBand(float brightness, float width, float softness, float n) {
  // Six bits a field, so the result is at most 2^24 - 1. Brightness 1, width 0.25, softness 1 and
  // n 0.5 become 63, 15, 63 and 31, packed as 16580575.
  return Quantise(brightness, 63) << 18 | Quantise(width, 63) << 12 | Quantise(softness, 63) << 6 |
         Quantise(n, 63);
}

uint32_t ShinyEffectForUGUI::PackLocation(float highlight, float location) {
  return Quantise(highlight, 4095) << 12 | Quantise(location, 4095);
}

void ShinyEffectForUGUI::ModifyMesh(engine::VertexHelper& vh) {
  const engine::Graphic* g = graphic();
  if (!isActiveAndEnabled() || !g) return;
  const engine::Rect r = g->GetPixelAdjustedRect();
  // A rectangle without area has no place across it to pack.
  if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
  const Matrix2x3 m = BandMatrix(r.xMin(), r.yMin(), r.width, r.height, m_Rotation);
  const float location = static_cast<float>(PackLocation(m_Highlight, m_Location));
  engine::UIVertex v;
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    vh.PopulateUIVertex(v, i);
    // With a slanted band the corners can map outside 0..1.
    const float n = engine::Clamp01(m.m10 * v.position.x + m.m11 * v.position.y + m.m12);
    v.uv1 = {static_cast<float>(PackBand(m_Brightness, m_Width, m_Softness, n)), location, 0.0f, 0.0f};
    vh.SetUIVertex(v, i);
  }
}

}  // namespace Orvane::UI::Widgets
