#pragma once
// An image drawn by the band shader ("Orvane/UI/GradientColor") through its own copy of its
// material: backColor over the whole image and a band of foreColor across it, centred at
// foreColorPosition (0 left edge, 1 right edge) and foreColorWidth wide, solid over
// foreColorSolidifyFactor of its width and blending into backColor at its edges. The band's
// values go to the copy as "_BackColor", "_ForeColor" and "_ForeColorProperties" (position,
// width, solidify, 0), so other images of the same material keep theirs. Each vertex carries
// its place across the image's rectangle in uv1, so the band sits right on sliced sprites too.
#include <memory>

#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace engine {
class Material;
}

namespace Orvane::UI::Widgets {

class GradientColorImage : public engine::Image {
 public:
  static constexpr const char* kShader = "Orvane/UI/GradientColor";
  static constexpr const char* kBackColor = "_BackColor";
  static constexpr const char* kForeColor = "_ForeColor";
  static constexpr const char* kForeColorProperties = "_ForeColorProperties";
  // Mask and stencil properties kept in step with the image's own material.
  static constexpr const char* kMaskProperties[] = {"_StencilComp",      "_Stencil",         "_StencilOp",
                                                    "_StencilWriteMask", "_StencilReadMask", "_ColorMask",
                                                    "_UseUIAlphaClip"};

  engine::Color backColor{0.96f, 0.65f, 0.13f, 1.0f};
  engine::Color foreColor{0.56f, 0.83f, 0.16f, 1.0f};
  float foreColorPosition = 0.5f;
  float foreColorWidth = 0.25f;
  float foreColorSolidifyFactor = 0.0f;

  // The private copy of the image's material, made on first use (and drawn with); null when the
  // image has no material.
  const std::shared_ptr<engine::Material>& RenderMaterial();
  // Writes the band's fields into the copy when they changed, and the mask properties when the
  // image's own material changed them.
  void UpdateGradientMaterial();

 protected:
  void OnEnable() override;
  // Fields set directly take effect by the next frame.
  void LateUpdate() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::shared_ptr<engine::Material> _renderMaterial;
  std::shared_ptr<engine::Material> _sourceMaterial;  // the material the copy was made from
};

}  // namespace Orvane::UI::Widgets
