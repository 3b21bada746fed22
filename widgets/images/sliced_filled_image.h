#pragma once
// A UI graphic that draws a nine-sliced sprite (corners at their size, edges and centre
// stretched) and shows only part of it, cut straight across in one of four directions by a fill
// amount. A progress bar with rounded ends thus keeps its ends intact at any fill: the engine's
// image slices or fills, not both. It builds its own mesh; pointers hit it where the sprite's
// opacity reaches alphaHitTestMinimumThreshold, whatever the fill. A sprite whose atlas is not
// loaded yet waits for it and rebuilds when it registers.
#include <memory>

#include "engine/math/vector.h"
#include "engine/ui/graphic.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace Orvane::UI::Widgets {

class SlicedFilledImage : public engine::Graphic {
 public:
  enum class FillDirection : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

  const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  // Drawn instead of sprite while set.
  const std::shared_ptr<engine::Sprite>& overrideSprite() const { return m_OverrideSprite; }
  void SetOverrideSprite(std::shared_ptr<engine::Sprite> sprite);
  const std::shared_ptr<engine::Sprite>& activeSprite() const {
    return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
  }
  FillDirection fillDirection() const { return m_FillDirection; }
  void SetFillDirection(FillDirection direction);
  float fillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]; NaN reads as 0
  bool fillCenter() const { return m_FillCenter; }
  void SetFillCenter(bool on);
  float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float multiplier);  // at least 0.01

  float alphaHitTestMinimumThreshold = 0.0f;

  // An active sprite with a border that is not all zero.
  bool hasBorder() const;
  // Sprite pixels per canvas unit: (the sprite's, or 100) x multiplier / (the canvas's, or 100).
  float pixelsPerUnit() const;
  // The active sprite's texture, else the material's main texture, else white.
  const std::shared_ptr<engine::Texture>& mainTexture() const override;

  // Layout sizes: preferred is the sprite's border sum / pixelsPerUnit (0 without a sprite).
  float minWidth() const { return 0.0f; }
  float minHeight() const { return 0.0f; }
  float preferredWidth() const;
  float preferredHeight() const;
  float flexibleWidth() const { return -1.0f; }
  float flexibleHeight() const { return -1.0f; }

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::CanvasCamera* camera) const override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Corners {
    float x0, y0, x1, y1;
  };
  void GenerateSlicedFilledSprite(engine::VertexHelper& vh);
  // One quad of the mesh, cut by the local fill f along the fill direction.
  void AddQuad(engine::VertexHelper& vh, Corners position, Corners uv, float f) const;
  // The sprite's border in canvas units, fitted to the drawing rectangle.
  engine::Vector4 AdjustedBorders(engine::Vector4 border, const engine::Rect& adjusted) const;
  void TrackSprite();
  static void TrackImage(SlicedFilledImage* image);
  static void UnTrackImage(SlicedFilledImage* image);
  static void RebuildImage(engine::SpriteAtlas& atlas);
  static void StopListeningWhenIdle();

  std::shared_ptr<engine::Sprite> m_Sprite;
  FillDirection m_FillDirection = FillDirection::Right;
  float m_FillAmount = 1.0f;
  bool m_FillCenter = true;
  float m_PixelsPerUnitMultiplier = 1.0f;
  std::shared_ptr<engine::Sprite> m_OverrideSprite;
  bool m_Tracked = false;
  mutable std::shared_ptr<engine::Texture> _materialTexture;
};

}  // namespace Orvane::UI::Widgets
