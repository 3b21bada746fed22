/*
 * Draws a nine-sliced sprite of which only a share is visible, growing from one side. Setters mark
 * the graphic dirty; OnPopulateMesh then lays out up to nine quads and cuts each where the fill
 * ends, so the borders are cropped rather than squeezed. Hit tests run the same border layout
 * backwards, from a point to a texel. Images whose sprite has no texture yet join a shared list
 * and are marked dirty again once a fitting atlas registers.
 */
#include "widgets/images/sliced_filled_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/mathf.h"
#include "engine/scene/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/vertex_helper.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::Vector2;
using engine::Vector4;

// Images whose active sprite waits for its atlas (main thread only), by reference: one destroyed
// without leaving the list reads as empty. The atlas notification is listened to only while the
// list holds an image.
std::vector<engine::Ref<SlicedFilledImage>> m_TrackedTexturelessImages;
engine::SubscriptionToken s_AtlasSubscription = 0;

constexpr float kMinFill = 0.001f;

// Maps one axis of a local point onto the sprite's pixels through the nine-slice layout.
float MapSlicedAxis(float local, float size, float border0, float border1, float sprite0, float sprite1,
                    float spriteSize) {
  if (local < border0) return border0 > 0.0f ? local / border0 * sprite0 : 0.0f;
  if (local > size - border1)
    return border1 > 0.0f ? spriteSize - (size - local) / border1 * sprite1 : spriteSize;
  // The middle part stretches evenly. With size 200, borders of 20, and a 64 pixel sprite with
  // borders of 10, local 100 gives 10 + 80 / 160 * 44 = 32. When the borders meet there is no
  // middle, and the near border's edge is used.
  const float middle = size - border0 - border1, spriteMiddle = spriteSize - sprite0 - sprite1;
  return sprite0 + (middle > 0.0f ? (local - border0) / middle * spriteMiddle : 0.0f);
}

}  // namespace

void SlicedFilledImage::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (sprite == m_Sprite) return;
  m_Sprite = std::move(sprite);
  SetAllDirty();
  // An image already on the waiting list stays there when its sprite changes, because RebuildImage
  // looks at the sprite that is active when an atlas arrives.
  TrackSprite();
}

void SlicedFilledImage::SetOverrideSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (sprite == m_OverrideSprite) return;
  m_OverrideSprite = std::move(sprite);
  SetAllDirty();
  TrackSprite();
}

void SlicedFilledImage::SetFillDirection(FillDirection direction) {
  if (direction == m_FillDirection) return;
  m_FillDirection = direction;
  SetVerticesDirty();
}

void SlicedFilledImage::SetFillAmount(float amount) {
  // NaN is turned into 0 because it equals nothing, itself included: stored, it would defeat the
  // comparison below and those in the mesh code.
  amount = std::isnan(amount) ? 0.0f : engine::Clamp01(amount);
  if (amount == m_FillAmount) return;
  m_FillAmount = amount;
  SetVerticesDirty();
}

void SlicedFilledImage::SetFillCenter(bool on) {
  if (on == m_FillCenter) return;
  m_FillCenter = on;
  SetVerticesDirty();
}

void SlicedFilledImage::SetPixelsPerUnitMultiplier(float multiplier) {
  // Zero and negative multipliers are raised to 0.01, so the stored value stays positive.
  m_PixelsPerUnitMultiplier = std::max(multiplier, 0.01f);
  SetVerticesDirty();
}

bool SlicedFilledImage::hasBorder() const { return activeSprite() && activeSprite()->hasBorder(); }

float SlicedFilledImage::pixelsPerUnit() const {
  return SpritePixelsPerUnit(activeSprite().get(), m_PixelsPerUnitMultiplier);
}

const std::shared_ptr<engine::Texture>& SlicedFilledImage::mainTexture() const {
  if (activeSprite() && activeSprite()->texture()) return activeSprite()->texture();
  if (material() && material()->mainTexture()) {
    // The method returns a reference, so the converted pointer is kept in a member; a reference to
    // the temporary would dangle.
    _materialTexture = std::const_pointer_cast<engine::Texture>(material()->mainTexture());
    return _materialTexture;
  }
  return engine::Texture::white();
}

float SlicedFilledImage::preferredWidth() const {
  const float ppu = pixelsPerUnit();
  // The sprite's minimum size in pixels becomes layout units. Without a sprite, or with no
  // positive scale, the image asks for no width.
  return activeSprite() && ppu > 0.0f ? activeSprite()->minSize().x / ppu : 0.0f;
}

float SlicedFilledImage::preferredHeight() const {
  const float ppu = pixelsPerUnit();
  return activeSprite() && ppu > 0.0f ? activeSprite()->minSize().y / ppu : 0.0f;
}

void SlicedFilledImage::OnPopulateMesh(engine::VertexHelper& vh) {
  // Without a sprite the base class draws its own mesh, and the fill has no effect.
  if (!activeSprite()) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  GenerateSlicedFilledSprite(vh);
}

void SlicedFilledImage::GenerateSlicedFilledSprite(engine::VertexHelper& vh) {
  vh.Clear();
  // Checked after Clear, so an almost empty bar also loses the geometry of its previous fill.
  if (m_FillAmount < kMinFill) return;
  const engine::Sprite& sprite = *activeSprite();
  const engine::Rect r = GetPixelAdjustedRect();
  const Vector4 outer = sprite.outerUV();
  Vector4 padding = sprite.padding();
  if (!hasBorder()) {
    // The sprite's transparent margins stay out of the quad, as shares of its size.
    const float w = std::round(sprite.rect().width), h = std::round(sprite.rect().height);
    if (w <= 0.0f || h <= 0.0f) return;  // a sprite without area draws nothing
    // Padding is a share of the sprite's size here: 10 of 100 pixels on the left move the edge of
    // a 200 wide rectangle in by 20.
    const Corners quad{r.x + r.width * padding.x / w, r.y + r.height * padding.y / h,
                       r.x + r.width * (w - padding.z) / w, r.y + r.height * (h - padding.w) / h};
    AddQuad(vh, quad, {outer.x, outer.y, outer.z, outer.w}, m_FillAmount);
    return;
  }
  const float ppu = pixelsPerUnit();
  const Vector4 inner = sprite.innerUV();
  const Vector4 border = AdjustedBorders(sprite.border() / ppu, r);
  // Scaled only now, because the borderless branch above needs the padding in sprite pixels.
  padding /= ppu;
  // Slice lines (s_SlicedVertices) and their texture lines (s_SlicedUVs).
  const Vector2 p[4] = {Vector2(padding.x, padding.y) + r.position(),
                        Vector2(border.x, border.y) + r.position(),
                        Vector2(r.width - border.z, r.height - border.w) + r.position(),
                        Vector2(r.width - padding.z, r.height - padding.w) + r.position()};
  const Vector2 t[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
  const bool horizontal = m_FillDirection == FillDirection::Right || m_FillDirection == FillDirection::Left;
  const int axis = horizontal ? 0 : 1;
  // The fill runs between the padded outer edges, not across the full rectangle, so transparent
  // margins use up none of it.
  const float start = p[0][axis], end = p[3][axis];
  // An extent of zero or less gets the factor 1, which avoids dividing by zero.
  const float inv = end > start ? 1.0f / (end - start) : 1.0f;
  auto n = [&](float v) { return (v - start) * inv; };
  // Each slice's span along the fill is expressed from 0 to 1. Filling right at 0.5 over a width
  // of 100 with borders of 20 and no padding, the first column spans 0 to 0.2 and is whole, the
  // middle spans 0.2 to 0.8 and is cut at 0.3 / 0.6 = 0.5, and the last starts at 0.8 and is
  // skipped.
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // Leaving out the centre slice gives a hollow frame. The borderless branch does not look at
      // this setting.
      if (!m_FillCenter && x == 1 && y == 1) continue;
      float near = 0.0f, far = 0.0f;
      switch (m_FillDirection) {
        case FillDirection::Right:
          near = n(p[x].x);
          far = n(p[x + 1].x);
          break;
        case FillDirection::Left:
          // Left and Down measure from the opposite side, so the edges swap roles: the slice's far
          // edge becomes its near one.
          near = 1.0f - n(p[x + 1].x);
          far = 1.0f - n(p[x].x);
          break;
        case FillDirection::Up:
          near = n(p[y].y);
          far = n(p[y + 1].y);
          break;
        case FillDirection::Down:
          near = 1.0f - n(p[y + 1].y);
          far = 1.0f - n(p[y].y);
          break;
      }
      if (near >= m_FillAmount) continue;
      // A slice of no length along the fill is whole (no division by zero).
      const float local = far > near ? (m_FillAmount - near) / (far - near) : 1.0f;
      AddQuad(vh, {p[x].x, p[y].y, p[x + 1].x, p[y + 1].y}, {t[x].x, t[y].y, t[x + 1].x, t[y + 1].y}, local);
    }
  }
}

void SlicedFilledImage::AddQuad(engine::VertexHelper& vh, Corners q, Corners uv, float f) const {
  if (m_FillAmount < kMinFill) return;
  // Slices the fill has passed arrive with f above 1 (0.5 / 0.2 = 2.5 in a first column) and must
  // be left whole, not stretched.
  if (f < 1.0f) {
    switch (m_FillDirection) {
      // Position and texture are cut by the same share, so the visible part keeps its scale. The
      // side where the fill begins stays put and the opposite one moves.
      case FillDirection::Right:
        q.x1 = q.x0 + (q.x1 - q.x0) * f;
        uv.x1 = uv.x0 + (uv.x1 - uv.x0) * f;
        break;
      case FillDirection::Left:
        q.x0 = q.x1 - (q.x1 - q.x0) * f;
        uv.x0 = uv.x1 - (uv.x1 - uv.x0) * f;
        break;
      case FillDirection::Up:
        q.y1 = q.y0 + (q.y1 - q.y0) * f;
        uv.y1 = uv.y0 + (uv.y1 - uv.y0) * f;
        break;
      case FillDirection::Down:
        q.y0 = q.y1 - (q.y1 - q.y0) * f;
        uv.y0 = uv.y1 - (uv.y1 - uv.y0) * f;
        break;
    }
  }
  const engine::Color32 c = engine::Color32::From(color());
  // Several quads go into one helper, so the triangle indices start from the vertices already
  // there.
  const int first = vh.currentVertCount();
  vh.AddVert({q.x0, q.y0, 0.0f}, c, {uv.x0, uv.y0});
  vh.AddVert({q.x0, q.y1, 0.0f}, c, {uv.x0, uv.y1});
  vh.AddVert({q.x1, q.y1, 0.0f}, c, {uv.x1, uv.y1});
  vh.AddVert({q.x1, q.y0, 0.0f}, c, {uv.x1, uv.y0});
  vh.AddTriangle(first, first + 1, first + 2);
  vh.AddTriangle(first + 2, first + 3, first);
}

Vector4 SlicedFilledImage::AdjustedBorders(Vector4 border, const engine::Rect& adjusted) const {
  const engine::Rect own = rectTransform().rect();
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? adjusted.width : adjusted.height;
    const float ownSize = axis == 0 ? own.width : own.height;
    float& lo = border[axis];
    float& hi = border[axis + 2];
    // Pixel adjustment can change the rectangle's size slightly, and the borders follow in
    // proportion. An axis of zero length is skipped to avoid the division.
    if (ownSize != 0.0f) {
      lo *= size / ownSize;
      hi *= size / ownSize;
    }
    // Borders wider than the rectangle shrink together until they meet.
    const float sum = lo + hi;
    // Two borders of 30 on a length of 40 each become 30 * 40 / 60 = 20. Scaling both by one
    // factor keeps their ratio.
    if (sum != 0.0f && sum > size) {
      lo *= size / sum;
      hi *= size / sum;
    }
  }
  return border;
}

bool SlicedFilledImage::IsRaycastLocationValid(Vector2 screenPoint,
                                               const engine::CanvasCamera* camera) const {
  // At zero or below every point counts and the texture is not read; above 1 no point can, since
  // alpha ends at 1.
  if (alphaHitTestMinimumThreshold <= 0.0f) return true;
  if (alphaHitTestMinimumThreshold > 1.0f) return false;
  const std::shared_ptr<engine::Sprite>& s = activeSprite();
  // With no texture to sample, the whole rectangle takes the hit.
  if (!s || !s->texture()) return true;
  Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera,
                                                                        local))
    return false;
  const engine::Rect r = GetPixelAdjustedRect();
  // Moves the origin to the rectangle's lower corner, which MapSlicedAxis expects.
  local -= r.position();
  const engine::Rect sr = s->rect();
  const float ppu = pixelsPerUnit();
  const Vector4 spriteBorder = s->border();
  const Vector4 border = ppu > 0.0f ? AdjustedBorders(spriteBorder / ppu, r) : Vector4(0.0f);
  const float px =
      MapSlicedAxis(local.x, r.width, border.x, border.z, spriteBorder.x, spriteBorder.z, sr.width);
  const float py =
      MapSlicedAxis(local.y, r.height, border.y, border.w, spriteBorder.y, spriteBorder.w, sr.height);
  // The mapped pixel is relative to the sprite, so the sprite's own offset within its texture is
  // added.
  const engine::Color32 texel =
      s->texture()->GetPixel(engine::FloorToInt(sr.x + px), engine::FloorToInt(sr.y + py));
  // Alpha is compared as a share of 255: a threshold of 0.5 accepts 128 but not 127.
  return static_cast<float>(texel.a) / 255.0f >= alphaHitTestMinimumThreshold;
}

void SlicedFilledImage::OnEnable() {
  Graphic::OnEnable();
  TrackSprite();
}

void SlicedFilledImage::OnDisable() {
  Graphic::OnDisable();
  // A disabled image leaves the list; OnEnable puts it back if its sprite still has no texture.
  if (m_Tracked) UnTrackImage(this);
}

void SlicedFilledImage::TrackSprite() {
  // The tracked flag prevents a second entry for the same image, and an inactive image waits for
  // OnEnable to bring it here.
  if (activeSprite() && !activeSprite()->texture() && !m_Tracked && isActiveAndEnabled()) TrackImage(this);
}

void SlicedFilledImage::TrackImage(SlicedFilledImage* image) {
  // The emptiness test has to come before the insertion: only the first image subscribes, and
  // later ones share that subscription.
  if (m_TrackedTexturelessImages.empty())
    s_AtlasSubscription = engine::SpriteAtlasManager::atlasRegistered().Add(&SlicedFilledImage::RebuildImage);
  image->m_Tracked = true;
  m_TrackedTexturelessImages.emplace_back(image);
}

void SlicedFilledImage::UnTrackImage(SlicedFilledImage* image) {
  image->m_Tracked = false;
  // Entries whose image has been destroyed are swept out on the same pass.
  std::erase_if(m_TrackedTexturelessImages, [image](const auto& ref) { return !ref || ref.get() == image; });
  StopListeningWhenIdle();
}

void SlicedFilledImage::RebuildImage(engine::SpriteAtlas& atlas) {
  std::erase_if(m_TrackedTexturelessImages, [&atlas](const engine::Ref<SlicedFilledImage>& ref) {
    SlicedFilledImage* image = ref.get();
    if (!image) return true;
    const std::shared_ptr<engine::Sprite>& sprite = image->activeSprite();
    // An image this atlas cannot serve stays listed and waits for another one.
    if (!sprite || !atlas.CanBindTo(*sprite)) return false;
    image->SetAllDirty();
    // Cleared as the entry goes, so that a later sprite without a texture can be tracked again.
    image->m_Tracked = false;
    return true;
  });
  StopListeningWhenIdle();
}

void SlicedFilledImage::StopListeningWhenIdle() {
  // A token of 0 means not subscribed, which keeps a second call from removing twice. This also
  // runs from within the atlas notification, when RebuildImage has emptied the list.
  if (!m_TrackedTexturelessImages.empty() || s_AtlasSubscription == 0) return;
  engine::SpriteAtlasManager::atlasRegistered().Remove(s_AtlasSubscription);
  s_AtlasSubscription = 0;
}

}  // namespace Orvane::UI::Widgets
