#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its rectangle is the screen
// divided by the scale factor, and with ScaleWithScreenSize the scale makes the reference
// resolution (1080 x 1920 portrait by default) fit the screen by width, height or a blend of
// the two (matchWidthOrHeight 0 = width, 1 = height, log-averaged between). In overlay mode
// screen pixels are world units and no camera is involved.
//
// ScreenSpaceCamera canvases are laid out like overlays and convert screen points through
// their world camera (any component implementing CanvasCamera); placing the canvas plane in
// front of that camera is left to the scene layer. WorldSpace canvases are not driven.
//
// Canvases are sorted by sortingOrder (higher on top); nested canvases draw with their parent.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

class Component;
class Graphic;
class RectTransform;

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // A component implementing CanvasCamera; anything else (or null) reads as no camera.
  void SetWorldCamera(Component* camera) { _worldCamera = camera; }
  const CanvasCamera* worldCamera() const;
  // The camera that converts screen points for this canvas: null for overlays.
  const CanvasCamera* eventCamera() const;
  // The component behind eventCamera(), or null.
  Component* eventCameraComponent() const { return eventCamera() ? _worldCamera.get() : nullptr; }

  ScaleMode scaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode mode);
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // The factor of ConstantPixelSize (> 0).
  void SetConstantScaleFactor(float factor);
  // Screen pixels per canvas unit, as last laid out.
  float scaleFactor() const { return _scaleFactor; }
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu > 0.0f ? ppu : 100.0f; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform& rectTransform() const;
  // The enabled graphics under this canvas, in draw order (hierarchy order, depth first).
  void GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const;
  // Follows the screen size: the UI system calls it every frame; cheap when nothing changed.
  void UpdateLayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float ComputeScale(float screenWidth, float screenHeight) const;

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution{1080.0f, 1920.0f};
  float _match = 0.0f;
  float _constantScale = 1.0f;
  float _scaleFactor = 1.0f;
  float _referencePixelsPerUnit = 100.0f;
  int _sortingOrder = 0;
  Ref<Component> _worldCamera;
  Vector2 _laidOutScreen{-1.0f};
  float _laidOutScale = -1.0f;
};

}  // namespace engine
