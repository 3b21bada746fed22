#pragma once
// The UI's part of the frame. At the start of a frame (after input is read) canvases follow the
// screen and the event system sends pointer events; cross-fades advance with the tweens; after
// the late frame step every dirty graphic rebuilds once, before rendering.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class EventSystem;
class GameObject;
class Graphic;
class World;

class UISystem : public WorldSystem {
 public:
  explicit UISystem(World& world);
  // The current world's UI system, or null.
  static UISystem* Current();

  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // Enabled root canvases, lowest sorting order first (ties in order of enabling).
  void GetRootCanvases(std::vector<Canvas*>& out) const;

  // Graphics call these; each graphic is queued once until it rebuilds.
  void QueueRebuild(Graphic& graphic);
  void StartFade(Graphic& graphic);
  // Rebuilds every queued graphic now (also done once per frame after the late frame step).
  void RebuildDirtyGraphics();
  // Graphics rebuilt by the last rebuild pass.
  int rebuiltLastPass() const { return _rebuiltLastPass; }

  // The top-most raycast-target graphic under a screen point: canvases by sorting order, then
  // the last in hierarchy order. Canvas groups that do not block raycasts let pointers through.
  Graphic* RaycastTop(Vector2 screenPoint) const;

  // Graphics and canvas groups register while enabled, so a hit test finds them without
  // searching every component of every object.
  void RegisterHitParticipant(Component& component);
  void UnregisterHitParticipant(Component& component);

  EventSystem* eventSystem() const;
  void SetEventSystem(EventSystem* eventSystem);

  void BeginFrame() override;
  void StepTweens() override;
  void AfterLateUpdate() override;

 private:
  void UpdateCanvases();
  struct ObjectParts {
    const GameObject* object;
    Graphic* graphic;
    CanvasGroup* group;
  };
  // The registered parts of an object, or null; the table is rebuilt after registrations change.
  const ObjectParts* FindParts(const GameObject* object) const;
  void FindTopHit(const GameObject& g, bool blocks, Vector2 point, const CanvasCamera* camera,
                  Graphic*& hit) const;

  World& _world;
  std::vector<ObjectHandle> _canvases;
  std::vector<ObjectHandle> _rebuildQueue, _rebuilding;
  std::vector<ObjectHandle> _fading;
  mutable std::vector<Canvas*> _canvasScratch;
  std::vector<ObjectHandle> _hitParticipants;
  mutable std::vector<ObjectParts> _parts;
  mutable bool _partsDirty = true;
  VertexHelper _vertexHelper;
  ObjectHandle _eventSystem;
  int _rebuiltLastPass = 0;
};

}  // namespace engine
