/*
 * Draws an image with a coloured band by feeding a private material copy and a per-vertex place to
 * the band shader. UpdateGradientMaterial runs on enable and on each LateUpdate, compares the
 * public fields with the values in the copy and writes them on a difference. OnPopulateMesh
 * supplies the other half, the place of each vertex in the image's rectangle.
 */
#include "widgets/effects/gradient_color_image.h"

#include "engine/scene/material.h"
#include "engine/ui/vertex_helper.h"

namespace Orvane::UI::Widgets {

const std::shared_ptr<engine::Material>& GradientColorImage::RenderMaterial() {
  if (!_renderMaterial && material()) {
    // The source has to be saved before SetMaterial replaces it with the copy, since the mask
    // values are later read from it.
    _sourceMaterial = material();
    _renderMaterial = std::make_shared<engine::Material>(*_sourceMaterial);
    SetMaterial(_renderMaterial);
  }
  return _renderMaterial;
}

void GradientColorImage::UpdateGradientMaterial() {
  const std::shared_ptr<engine::Material>& m = RenderMaterial();
  if (!m) return;
  const engine::Vector4 properties{foreColorPosition, foreColorWidth, foreColorSolidifyFactor, 0.0f};
  const engine::Vector4 delta = m->GetVector(kForeColorProperties) - properties;
  // The HasProperty tests force the first write even if a missing property reads back equal to the
  // field. The vector compares by squared distance, so shifts shorter than 1e-5 don't redraw the
  // graphic.
  const bool changed = !m->HasProperty(kBackColor) || m->GetColor(kBackColor) != backColor ||
                       !m->HasProperty(kForeColor) || m->GetColor(kForeColor) != foreColor ||
                       !m->HasProperty(kForeColorProperties) || glm::dot(delta, delta) >= 1e-10f;
  if (changed) {
    m->SetColor(kBackColor, backColor);
    m->SetColor(kForeColor, foreColor);
    m->SetVector(kForeColorProperties, properties);
    SetAllDirty();
  }
  // Masking lives on the image's own material; the copy follows it.
  if (_sourceMaterial && _sourceMaterial->GetFloat("_Stencil") != m->GetFloat("_Stencil"))
    for (const char* property : kMaskProperties) m->SetFloat(property, _sourceMaterial->GetFloat(property));
}

void GradientColorImage::OnEnable() {
  Image::OnEnable();
  UpdateGradientMaterial();
}

void GradientColorImage::LateUpdate() { UpdateGradientMaterial(); }

void GradientColorImage::OnPopulateMesh(engine::VertexHelper& vh) {
  Image::OnPopulateMesh(vh);
  const engine::Rect r = GetPixelAdjustedRect();
  // An empty side counts as 1 to avoid dividing by zero. With xMin -50 and width 200, a vertex at
  // x 0 gets 0.25.
  const float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
  engine::UIVertex v;
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    vh.PopulateUIVertex(v, i);
    v.uv1 = {(v.position.x - r.xMin()) / w, (v.position.y - r.yMin()) / h, 0.0f, 0.0f};
    vh.SetUIVertex(v, i);
  }
}

}  // namespace Orvane::UI::Widgets
