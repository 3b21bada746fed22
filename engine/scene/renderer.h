#pragma once
// Draws a mesh with a material at its object's pose. The material is shared: assigning another
// shared material recolours this renderer only, while changing the shared material's values
// changes every renderer that shares it. material() makes a private copy on first use.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  std::shared_ptr<const Mesh> mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { _sharedMaterial = std::move(material); }
  // This renderer's own material: a copy of the shared one made on first use (an empty one
  // when there is none), which then becomes its shared material.
  Material& material();

  void SetPrimitive(PrimitiveType type) { mesh = Mesh::Primitive(type); }
  // The mesh's bounds in world space (the box around its eight transformed corners); a
  // renderer without a mesh has an empty box at its position.
  Bounds bounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> _sharedMaterial;
  bool _ownsMaterial = false;
};

}  // namespace engine
