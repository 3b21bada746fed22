#pragma once
// Base of everything the UI draws. A graphic builds its mesh (OnPopulateMesh, then every mesh
// effect on its object) only when its vertices were marked dirty, and reports a material change
// only when its material or texture changed; the UI system rebuilds dirty graphics once per
// frame, after the late frame step. Graphics draw in hierarchy order within their canvas.
//
// Subclasses that override Awake, OnEnable or OnDisable call the Graphic version first.
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class Canvas;
class Sprite;
class Material;  // defined by the scene layer; the UI only hands it to the renderer
class VertexHelper;

class Graphic : public Behaviour, public RectDimensionsListener {
 public:
  Color color() const { return _color; }
  void SetColor(Color color);
  // Hit by pointers (and so blocks what lies below).
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  // Null: the renderer's default UI material.
  const std::shared_ptr<Material>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material);
  // The texture the mesh samples (white unless a subclass has one).
  virtual const std::shared_ptr<Texture>& mainTexture() const { return Texture::white(); }

  RectTransform& rectTransform() const;
  // The nearest canvas above (or on) the object, or null.
  Canvas* canvas() const;
  // The drawing rectangle in local pixels.
  Rect GetPixelAdjustedRect() const;

  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
  }
  bool verticesDirty() const { return _verticesDirty; }
  bool materialDirty() const { return _materialDirty; }
  // Rebuilds what is dirty, using scratch for the vertices. The UI system calls it.
  void Rebuild(VertexHelper& scratch);
  // The last built mesh, in local pixels of the rectangle.
  const UIMesh& mesh() const { return _mesh; }
  // Bumped on every mesh rebuild and every material change (for renderers and tests).
  uint32_t meshVersion() const { return _meshVersion; }
  uint32_t materialVersion() const { return _materialVersion; }

  // A colour the renderer multiplies in, set by state transitions; changing it rebuilds nothing.
  Color canvasRendererColor() const { return _rendererColor; }
  void SetCanvasRendererColor(Color color) { _rendererColor = color; }
  // Fades the renderer colour (alpha too when useAlpha) over duration seconds; 0 sets it now.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Advances a running cross-fade; false once it has ended. The UI system calls it.
  bool StepFade(float scaledDelta, float unscaledDelta);
  // Alpha the renderer applies on top of the vertices: renderer alpha x the canvas groups.
  float inheritedAlpha() const;

  // True when the screen point hits this graphic: inside its rectangle and accepted by
  // IsRaycastLocationValid.
  bool Raycast(Vector2 screenPoint, const CanvasCamera* camera) const;
  // A finer test than the rectangle (alpha threshold, shapes); true by default.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const CanvasCamera* camera) const;

  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

 protected:
  // Sprite pixels per canvas unit for a graphic drawing sprite: the sprite's pixels per unit (100
  // without one) x multiplier / the canvas's reference pixels per unit (100 outside a canvas).
  float SpritePixelsPerUnit(const Sprite* sprite, float multiplier) const;
  // Fills the mesh; the default is one quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Queue();

  Color _color = Colors::white;
  Color _rendererColor = Colors::white;
  std::shared_ptr<Material> _material;
  bool _raycastTarget = true;
  bool _verticesDirty = true;
  bool _materialDirty = true;
  bool _queued = false;
  uint32_t _meshVersion = 0;
  uint32_t _materialVersion = 0;
  mutable RectTransform* _rectTransform = nullptr;
  UIMesh _mesh;

  struct Fade {
    Color from, to;
    float duration = 0.0f, elapsed = 0.0f;
    bool ignoreTimeScale = false, active = false;
  } _fade;
};

}  // namespace engine
