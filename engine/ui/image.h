#pragma once
// A graphic that draws a sprite: stretched (Simple), nine-sliced with fixed corners (Sliced),
// or partly, cut by a fill amount (Filled: horizontal, vertical, or radial about a corner, an
// edge midpoint or the centre, from an origin, clockwise or not). Without a sprite it draws its
// colour over the rectangle (Sliced reads as Simple then). Tiled draws as Sliced.
// An image whose sprite waits for its atlas rebuilds when that atlas registers.
#include <memory>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values, by fill method.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Drawn instead of sprite while set (state transitions swap sprites this way).
  const std::shared_ptr<Sprite>& overrideSprite() const { return _overrideSprite; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& activeSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

  Type type() const { return _type; }
  void SetType(Type type);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on);
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool on);
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]; NaN reads as 0
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool on);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);  // 0..3 (0..1 for horizontal and vertical)
  float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
  void SetPixelsPerUnitMultiplier(float m);  // at least 0.01
  // Pointers hit only where the sprite's alpha reaches this (0: everywhere in the rectangle).
  float alphaHitTestMinimumThreshold() const { return _alphaHitThreshold; }
  void SetAlphaHitTestMinimumThreshold(float t) { _alphaHitThreshold = t; }

  // Sprite pixels per canvas unit: the sprite's (100 without one) x multiplier / the canvas's.
  float pixelsPerUnit() const;
  bool hasBorder() const;
  const std::shared_ptr<Texture>& mainTexture() const override;
  // Sizes the rectangle to the sprite's pixel size (anchors collapsed onto anchorMin).
  void SetNativeSize();
  bool IsRaycastLocationValid(Vector2 screenPoint, const CanvasCamera* camera) const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  // The drawn area (xmin, ymin, xmax, ymax): the rectangle without the sprite's padding, fitted
  // to the sprite's aspect when asked.
  Vector4 DrawingDimensions(bool preserveAspect) const;
  Vector4 OuterUV() const;
  void GenerateSimple(VertexHelper& vh) const;
  void GenerateSliced(VertexHelper& vh) const;
  void GenerateFilled(VertexHelper& vh) const;
  void GenerateRadial(VertexHelper& vh, Vector4 area, Vector4 uv) const;
  void WaitForAtlas();

  SubscriptionToken _atlasWait = 0;
  std::shared_ptr<Sprite> _sprite, _overrideSprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  float _ppuMultiplier = 1.0f;
  float _alphaHitThreshold = 0.0f;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  bool _fillClockwise = true;
};

}  // namespace engine
