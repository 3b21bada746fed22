/*
 * Draws one textured quad over the graphic's rectangle. A new texture marks material and vertices
 * dirty, a new uv rect the vertices alone.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/vertex_helper.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == _texture) return;
  _texture = std::move(texture);
  SetMaterialDirty();
  SetVerticesDirty();
}

void RawImage::SetUVRect(Rect rect) {
  if (rect == _uvRect) return;
  _uvRect = rect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  if (!_texture) return;
  RectTransform& rt = rectTransform();
  // With both anchors on one point the parent's size no longer counts, so the size delta is the
  // size itself: a 256 x 128 texture with uv width 0.5 and height 1 gives 128 x 128.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({static_cast<float>(_texture->width()) * _uvRect.width,
                   static_cast<float>(_texture->height()) * _uvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = Color32::From(color());
  const Rect uv = _uvRect;
  vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {uv.xMin(), uv.yMin()});
  vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {uv.xMin(), uv.yMax()});
  vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {uv.xMax(), uv.yMax()});
  vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {uv.xMax(), uv.yMin()});
  // The indices are absolute, so the helper must be empty on entry.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
