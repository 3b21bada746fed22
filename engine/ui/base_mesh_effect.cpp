/*
 * Marks the graphic on the same object dirty, so toggling the effect gets its mesh rebuilt.
 */
#include "engine/ui/base_mesh_effect.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::RebuildGraphic() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
