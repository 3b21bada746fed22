/*
 * Builds the mesh of a sprite graphic and tests pointer hits against the sprite's alpha. Setters
 * ignore unchanged values and otherwise mark the graphic dirty; the later rebuild enters
 * OnPopulateMesh, which picks a generator by type. Simple and filled meshes share
 * DrawingDimensions and OuterUV for their area and texture range, while the sliced one lays out
 * its own grid. The override sprite, when set, takes the place of the normal one in all of this. A
 * sprite without a texture also subscribes to atlas registration, which marks the image dirty once
 * a matching atlas arrives.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/vertex_helper.h"

namespace engine {
namespace {
// Corners in the order (min.x, min.y), (min.x, max.y), (max.x, max.y), (max.x, min.y), as the
// triangles (0, 1, 2) and (2, 3, 0).
void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1, Color32 c) {
  // Indices are relative to the vertices already present, so several quads can share one helper.
  const int start = vh.currentVertCount();
  vh.AddVert({p0.x, p0.y, 0.0f}, c, {t0.x, t0.y});
  vh.AddVert({p0.x, p1.y, 0.0f}, c, {t0.x, t1.y});
  vh.AddVert({p1.x, p1.y, 0.0f}, c, {t1.x, t1.y});
  vh.AddVert({p1.x, p0.y, 0.0f}, c, {t1.x, t0.y});
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

// Shrinks a pair of borders that do not fit into size so that they meet.
void FitBorders(float& lo, float& hi, float size) {
  // Borders of 30 and 10 in a size of 20 are scaled by 0.5 to 15 and 5, keeping their ratio. A
  // negative size counts as 0, which collapses both.
  const float sum = lo + hi;
  if (sum > size && sum > 0.0f) {
    const float s = std::max(size, 0.0f) / sum;
    lo *= s;
    hi *= s;
  }
}

// Where a ray from p (inside or on the area) at angle degrees leaves the area.
Vector2 ExitPoint(Vector4 area, Vector2 p, float degrees) {
  const double rad = static_cast<double>(degrees) * (3.14159265358979323846 / 180.0);
  const double dx = std::cos(rad), dy = std::sin(rad);
  constexpr double eps = 1e-7;
  // The smallest distance to an edge the ray is heading for wins. Directions almost parallel to an
  // axis skip that axis, which avoids dividing by nearly zero, and the final clamp removes
  // rounding overshoot.
  double t = INFINITY;
  if (dx > eps) t = std::min(t, (area.z - p.x) / dx);
  if (dx < -eps) t = std::min(t, (area.x - p.x) / dx);
  if (dy > eps) t = std::min(t, (area.w - p.y) / dy);
  if (dy < -eps) t = std::min(t, (area.y - p.y) / dy);
  if (!std::isfinite(t)) return p;
  return {std::clamp(static_cast<float>(p.x + dx * t), area.x, area.z),
          std::clamp(static_cast<float>(p.y + dy * t), area.y, area.w)};
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
  const float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == _sprite) return;
  // While an override is set it supplies the texture, so swapping the sprite beneath it leaves the
  // material alone.
  const bool textureChanged =
      !_overrideSprite && (!sprite || !_sprite || sprite->texture() != _sprite->texture());
  _sprite = std::move(sprite);
  if (textureChanged) SetMaterialDirty();
  SetVerticesDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == _overrideSprite) return;
  // This must be a copy: activeSprite returns a reference to a member, and the assignment below
  // may change that very member.
  const std::shared_ptr<Sprite> before = activeSprite();
  _overrideSprite = std::move(sprite);
  const std::shared_ptr<Sprite>& after = activeSprite();
  if (before == after) return;
  if (!before || !after || before->texture() != after->texture()) SetMaterialDirty();
  SetVerticesDirty();
}

void Image::SetType(Type type) {
  if (type == _type) return;
  _type = type;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
  if (on == _preserveAspect) return;
  _preserveAspect = on;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
  if (on == _fillCenter) return;
  _fillCenter = on;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  if (method == _fillMethod) return;
  _fillMethod = method;
  // The same number names a different edge or corner under each method, so the old origin is not
  // carried over. Set the method first, then the origin.
  _fillOrigin = 0;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // NaN is replaced before the comparison; once stored it would never equal itself, and every
  // later call would mark the vertices dirty.
  amount = std::isnan(amount) ? 0.0f : Clamp01(amount);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
  if (on == _fillClockwise) return;
  _fillClockwise = on;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (origin == _fillOrigin) return;
  _fillOrigin = origin;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // Keeps the multiplier above zero, since pixelsPerUnit is used as a divisor for borders, padding
  // and the native size.
  m = std::max(m, 0.01f);
  if (m == _ppuMultiplier) return;
  _ppuMultiplier = m;
  SetVerticesDirty();
}

float Image::pixelsPerUnit() const { return SpritePixelsPerUnit(activeSprite().get(), _ppuMultiplier); }

bool Image::hasBorder() const { return activeSprite() && activeSprite()->hasBorder(); }

const std::shared_ptr<Texture>& Image::mainTexture() const {
  if (activeSprite() && activeSprite()->texture()) return activeSprite()->texture();
  return Texture::white();
}

void Image::SetNativeSize() {
  const std::shared_ptr<Sprite>& s = activeSprite();
  if (!s) return;
  RectTransform& rt = rectTransform();
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(s->rect().size() / pixelsPerUnit());
}

Vector4 Image::OuterUV() const {
  return activeSprite() ? activeSprite()->outerUV() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
}

Vector4 Image::DrawingDimensions(bool preserveAspect) const {
  Rect r = GetPixelAdjustedRect();
  const std::shared_ptr<Sprite>& s = activeSprite();
  if (!s) return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
  const Vector2 size = s->rect().size();
  if (preserveAspect && size.x > 0.0f && size.y > 0.0f && r.height > 0.0f) {
    const float aspect = size.x / size.y;
    const Vector2 pivot = rectTransform().pivot();
    // The rectangle is too wide for the sprite, so its width shrinks and the pivot decides where
    // the spare space goes. A square sprite in 200 x 100 becomes 100 wide and, with pivot 0.5,
    // moves right by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  // The padding is cut away as the same share of the rectangle as of the sprite.
  const Vector4 pad = s->padding();
  // Padding is ordered left, bottom, right, top. A left padding of 10 on a sprite 100 wide cuts
  // 0.1 of the width, or 20 units of a rectangle 200 wide.
  const float fx0 = size.x > 0.0f ? pad.x / size.x : 0.0f, fx1 = size.x > 0.0f ? pad.z / size.x : 0.0f;
  const float fy0 = size.y > 0.0f ? pad.y / size.y : 0.0f, fy1 = size.y > 0.0f ? pad.w / size.y : 0.0f;
  return {r.x + r.width * fx0, r.y + r.height * fy0, r.xMax() - r.width * fx1, r.yMax() - r.height * fy1};
}

void Image::WaitForAtlas() {
  // A non-zero token means a subscription is already open, so repeated rebuilds do not add more.
  if (_atlasWait != 0) return;
  _atlasWait = SpriteAtlasManager::atlasRegistered().Add(
      [this](SpriteAtlas& atlas) {
        const std::shared_ptr<Sprite>& s = activeSprite();
        // This looks at the sprite active now, not the one that started the wait. Other atlases
        // are ignored and the wait goes on; with no sprite left, the next registration ends it.
        if (s && !atlas.CanBindTo(*s)) return;
        SpriteAtlasManager::atlasRegistered().Remove(_atlasWait);
        _atlasWait = 0;
        SetAllDirty();
      },
      this);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  if (activeSprite() && !activeSprite()->texture()) WaitForAtlas();
  switch (_type) {
    case Type::Simple: GenerateSimple(vh); break;
    case Type::Sliced:
    case Type::Tiled: GenerateSliced(vh); break;
    case Type::Filled: GenerateFilled(vh); break;
  }
}

void Image::GenerateSimple(VertexHelper& vh) const {
  const Vector4 v = DrawingDimensions(_preserveAspect);
  const Vector4 uv = OuterUV();
  AddQuad(vh, {v.x, v.y}, {v.z, v.w}, {uv.x, uv.y}, {uv.z, uv.w}, Color32::From(color()));
}

void Image::GenerateSliced(VertexHelper& vh) const {
  if (!hasBorder()) {
    GenerateSimple(vh);
    return;
  }
  const Sprite& s = *activeSprite();
  const float ppu = pixelsPerUnit();
  const Rect r = GetPixelAdjustedRect();
  Vector4 border = s.border() / ppu;
  const Vector4 pad = s.padding() / ppu;
  // Fitting comes before the grid is laid out, so the inner cuts cannot cross when the rectangle
  // is smaller than its borders.
  FitBorders(border.x, border.z, r.width);
  FitBorders(border.y, border.w, r.height);
  const Vector4 outer = s.outerUV(), inner = s.innerUV();
  // Four cuts per axis make three columns and three rows, and the texture cuts below pair with
  // them by index. With borders of 10, no padding and x from 0 to 100, the cuts are 0, 10, 90 and
  // 100.
  const float xs[4] = {r.xMin() + pad.x, r.xMin() + border.x, r.xMax() - border.z, r.xMax() - pad.z};
  const float ys[4] = {r.yMin() + pad.y, r.yMin() + border.y, r.yMax() - border.w, r.yMax() - pad.w};
  const float us[4] = {outer.x, inner.x, inner.z, outer.z};
  const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  const Color32 c = Color32::From(color());
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!_fillCenter && x == 1 && y == 1) continue;
      AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
    }
}

void Image::GenerateFilled(VertexHelper& vh) const {
  // A fill this small adds no vertices, so the mesh stays empty.
  if (_fillAmount < 0.001f) return;
  Vector4 v = DrawingDimensions(_preserveAspect);
  Vector4 uv = OuterUV();
  const bool fromFar = _fillOrigin == 1;
  if (_fillMethod == FillMethod::Horizontal) {
    // Position and texture are cut by the same share, so the sprite is revealed rather than
    // squeezed. Filling 0.25 of 0 to 200 from the far side draws 150 to 200 with the last quarter
    // of the texture range.
    const float w = (v.z - v.x) * _fillAmount, tw = (uv.z - uv.x) * _fillAmount;
    if (fromFar) {
      v.x = v.z - w;
      uv.x = uv.z - tw;
    } else {
      v.z = v.x + w;
      uv.z = uv.x + tw;
    }
  } else if (_fillMethod == FillMethod::Vertical) {
    const float h = (v.w - v.y) * _fillAmount, th = (uv.w - uv.y) * _fillAmount;
    if (fromFar) {
      v.y = v.w - h;
      uv.y = uv.w - th;
    } else {
      v.w = v.y + h;
      uv.w = uv.y + th;
    }
  } else if (_fillAmount < 1.0f) {
    GenerateRadial(vh, v, uv);
    return;
  }
  // A radial fill of 1 also ends here, because the full sweep covers the whole area.
  AddQuad(vh, {v.x, v.y}, {v.z, v.w}, {uv.x, uv.y}, {uv.z, uv.w}, Color32::From(color()));
}

// The visible part of a radial fill is the sector swept from the pivot, clipped by the area:
// a fan from the pivot through the start edge point, the corners inside the sweep and the end
// edge point. Texture coordinates follow the positions linearly.
void Image::GenerateRadial(VertexHelper& vh, Vector4 area, Vector4 uv) const {
  // An empty area would make the texture shares below divide by zero.
  if (area.z <= area.x || area.w <= area.y) return;
  // SetFillOrigin stores any integer, so it is limited here before it indexes the tables.
  const int k = std::clamp(_fillOrigin, 0, 3);
  // Angles are in degrees, counterclockwise from the positive x axis, so a clockwise sweep runs
  // negative.
  const float dir = _fillClockwise ? -1.0f : 1.0f;
  const Vector2 corners[4] = {{area.x, area.y}, {area.x, area.w}, {area.z, area.w}, {area.z, area.y}};
  const Vector2 mid{(area.x + area.z) * 0.5f, (area.y + area.w) * 0.5f};
  Vector2 pivot;
  float start, sweep;
  if (_fillMethod == FillMethod::Radial90) {  // about corner k (BL, TL, TR, BR)
    pivot = corners[k];
    // From the bottom left corner a clockwise fill starts at 90, pointing up, and ends at 0,
    // pointing right; a counterclockwise one runs the other way.
    start = _fillClockwise ? 90.0f - 90.0f * k : -90.0f * k;
    sweep = 90.0f;
  } else if (_fillMethod == FillMethod::Radial180) {  // about the midpoint of edge k (B, L, T, R)
    const Vector2 edges[4] = {{mid.x, area.y}, {area.x, mid.y}, {mid.x, area.w}, {area.z, mid.y}};
    pivot = edges[k];
    start = _fillClockwise ? 180.0f - 90.0f * k : -90.0f * k;
    sweep = 180.0f;
  } else {  // about the centre, from direction k (B, R, T, L)
    pivot = mid;
    start = -90.0f + 90.0f * k;
    sweep = 360.0f;
  }
  sweep *= _fillAmount;

  // Seven is the upper bound: the pivot, two edge points and at most four corners.
  Vector2 points[7];
  int n = 0;
  points[n++] = pivot;
  points[n++] = ExitPoint(area, pivot, start);
  float inside[4];
  Vector2 insideCorners[4];
  int m = 0;
  for (const Vector2& c : corners) {
    const Vector2 d = c - pivot;
    // A corner that is itself the pivot has no direction and is already the first point.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
    // The angle from the start, measured along the sweep, in 0 to 360. Corners at the start or end
    // are skipped below because the edge points already stand there.
    const float rel = Wrap360((std::atan2(d.y, d.x) * kRad2Deg - start) * dir);
    if (rel <= 1e-4f || rel >= sweep - 1e-4f) continue;
    // Insertion sort by angle: the fan needs its corners in sweep order, which differs with origin
    // and direction.
    int at = m++;
    for (; at > 0 && inside[at - 1] > rel; --at) {
      inside[at] = inside[at - 1];
      insideCorners[at] = insideCorners[at - 1];
    }
    inside[at] = rel;
    insideCorners[at] = c;
  }
  for (int i = 0; i < m; ++i) points[n++] = insideCorners[i];
  // For a square area, Radial360 from the bottom, clockwise at 0.5, starts at -90 and sweeps 180.
  // The bottom left corner lies at 45 and the top left at 135, while the others, at 225 and 315,
  // fall outside. The five points give three triangles covering the left half.
  points[n++] = ExitPoint(area, pivot, start + sweep * dir);

  const Color32 c = Color32::From(color());
  const int base = vh.currentVertCount();
  for (int i = 0; i < n; ++i) {
    const float fx = (points[i].x - area.x) / (area.z - area.x);
    const float fy = (points[i].y - area.y) / (area.w - area.y);
    vh.AddVert({points[i].x, points[i].y, 0.0f}, c, {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy});
  }
  for (int i = 1; i + 1 < n; ++i) vh.AddTriangle(base, base + i, base + i + 1);
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const CanvasCamera* camera) const {
  if (_alphaHitThreshold <= 0.0f) return true;
  // Alpha is at most 1, so a higher threshold can never be met.
  if (_alphaHitThreshold > 1.0f) return false;
  const std::shared_ptr<Sprite>& s = activeSprite();
  // With no texture there is no alpha to test, and the rectangle alone decides.
  if (!s || !s->texture()) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local))
    return false;
  // Maps the rectangle linearly onto the sprite (the nine-slice layout is not followed).
  const Rect r = GetPixelAdjustedRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  const Rect tr = s->rect();
  // Halfway across the rectangle, a sprite at x 64 that is 32 wide is sampled at 80.
  const float px = tr.x + (local.x - r.x) / r.width * tr.width;
  const float py = tr.y + (local.y - r.y) / r.height * tr.height;
  const Color32 texel = s->texture()->GetPixel(FloorToInt(px), FloorToInt(py));
  // A threshold of 0.5 accepts an alpha byte of 128 (about 0.502) and rejects 127 (about 0.498).
  return static_cast<float>(texel.a) / 255.0f >= _alphaHitThreshold;
}

}  // namespace engine
