#pragma once
// A component that rewrites its graphic's mesh each time the graphic rebuilds (outlines, shine
// bands, ...). Enabling or disabling the effect rebuilds the graphic. Subclasses that override
// OnEnable or OnDisable call the BaseMeshEffect version first; a changed effect setting calls
// graphic()->SetVerticesDirty().
#include "engine/core/behaviour.h"

namespace engine {

class Graphic;
class VertexHelper;

class BaseMeshEffect : public Behaviour {
 public:
  // Called during the graphic's rebuild, after it filled vh; only while the effect is enabled.
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // The graphic on the same object, or null.
  Graphic* graphic() const;

 protected:
  void OnEnable() override { RebuildGraphic(); }
  void OnDisable() override { RebuildGraphic(); }

 private:
  void RebuildGraphic();
};

}  // namespace engine
