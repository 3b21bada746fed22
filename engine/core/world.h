#pragma once
// The world: scenes, clocks, subsystems, the frame loop, and the services and registries its
// objects reach (world_services.h, world_local.h). One world is current at a time; the static
// facades (Time, PlayerPrefs, Resources, Application, ...), GameObject::Create and the free
// Destroy functions act on it. A world is current while it steps and while it is torn down.
//
// One frame (Step), in this order:
//   1. clocks advance (real delta capped, scaled by the time scale)
//   2. input is read (systems' BeginFrame)
//   3. Start of behaviours enabled before this frame began, in creation order (one created while
//      input is read, by a button press say, starts on the next frame like any later one)
//   4. physics steps while the fixed clock lags game time: FixedUpdate, then the systems
//      (routines waiting for the physics step); none at time scale 0
//   5. Update
//   6. routines whose wait is over (systems' AfterUpdate)
//   7. tweens and delayed calls (systems' StepTweens)
//   8. LateUpdate, then the systems' AfterLateUpdate (camera blending)
//   9. rendering (systems' Render), then OnGUI
//  10. routines waiting for the end of the frame (systems' EndOfFrame)
//  11. deferred destructions, a deferred scene load, then the systems' Commit (preferences) last,
//      so nothing written by a destroyed object's OnDestroy is lost
// Within a phase, behaviours run in creation order.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/world_locals.h"
#include "engine/core/world_system.h"

namespace engine {

class GameObject;
struct WorldServices;

namespace detail {
size_t NextSystemId();
template <class T>
size_t SystemId() {
  static const size_t id = NextSystemId();
  return id;
}
}  // namespace detail

class World {
 public:
  // The new world becomes current; when the current world is destroyed, the newest live one
  // becomes current again. Services not given in the bundle are the engine's defaults.
  World();
  explicit World(WorldServices services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  // Makes this world the current one (tools and tests that hold several).
  void MakeCurrent();
  // The world-local values of this world (see world_local.h).
  WorldLocals& locals() { return _locals; }

  Clock& clock() { return _clock; }
  Scene& activeScene() { return *_activeScene; }
  Scene& persistentScene() { return *_persistentScene; }

  // Creates an object under parent, or at the root of the active scene.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys an object (with its children) or a component at the end of the frame.
  void Destroy(Object* object);
  // Destroys at once: OnDisable and OnDestroy run now, children first.
  void DestroyImmediate(Object* object);
  // Moves a root object to the scene that survives scene loads.
  void DontDestroyOnLoad(GameObject* object);
  // Destroys the active scene's objects, builds the new scene inside a build scope (every
  // object exists before any Awake), then raises SceneLoaded. Called during a frame, it runs
  // at the end of that frame.
  void LoadScene(std::string name, std::function<void(Scene&)> build);
  Event<Scene&> SceneLoaded;

  // While a build scope is open, Awake and OnEnable of new components wait for its end, so a
  // whole hierarchy with its authored values exists before any of them runs.
  void BeginBuild() { ++_buildDepth; }
  void EndBuild();

  // Runs one frame with the given real (or test-given) delta in seconds.
  void Step(double realDelta);
  bool IsStepping() const { return _stepping; }
  // Sends OnApplicationPause(paused) to every enabled behaviour.
  void SetApplicationPaused(bool paused);

  // Installs a system, one of each type. A second of a type already installed is refused (an
  // assert in debug builds, an error in the log otherwise): two copies would both step every
  // frame and break the documented order. Returns the installed one.
  template <class T, class... A>
  T& AddSystem(A&&... args) {
    const size_t id = detail::SystemId<T>();
    if (id < _systemById.size() && _systemById[id]) {
      RefuseSecondSystem(typeid(T).name());
      return *static_cast<T*>(_systemById[id]);
    }
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    if (_systemById.size() <= id) _systemById.resize(id + 1, nullptr);
    _systemById[id] = &ref;
    _systems.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    const size_t id = detail::SystemId<T>();
    return id < _systemById.size() ? static_cast<T*>(_systemById[id]) : nullptr;
  }

  // Engine internals, called by objects and behaviours.
  void OnComponentAdded(Component& component);
  void RefreshBehaviour(Behaviour& behaviour, bool objectLeftHierarchy);
  void UnregisterHooks(Behaviour& behaviour);
  void DropHook(Behaviour& behaviour, Hook hook);

 private:
  static void RefuseSecondSystem(const char* mangledType);
  void FlushPendingHooks();
  void RunStarts();
  template <class F>
  void RunHook(Hook hook, F&& call);
  void RunDeferredDestroys();
  void CompactHooks();
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunDestroyHooks(GameObject& object);
  void RunComponentDestroyHooks(Component& component);
  void DestroySceneObjects(Scene& scene);
  void LoadSceneNow(std::string name, const std::function<void(Scene&)>& build);

  Clock _clock;
  WorldLocals _locals;  // cleared by hand in the destructor, after the objects and systems
  std::unique_ptr<Scene> _activeScene;
  std::unique_ptr<Scene> _persistentScene;
  std::vector<std::unique_ptr<WorldSystem>> _systems;
  std::vector<WorldSystem*> _systemById;

  struct HookEntry {
    Behaviour* behaviour;  // null once dropped; compacted at the end of the frame
    bool runnable;         // a copy of the behaviour's flag, so the loop touches one array
  };
  void SetRunnable(Behaviour& behaviour, bool runnable);

  std::array<std::vector<HookEntry>, kHookCount> _hooks;
  std::array<bool, kHookCount> _hooksDirty{};
  std::vector<ObjectHandle> _hookPending;
  std::vector<ObjectHandle> _startQueue, _startScratch;
  std::vector<ObjectHandle> _destroyQueue, _destroyScratch;
  std::vector<ObjectHandle> _buildPending;
  int _buildDepth = 0;
  bool _stepping = false;
  bool _tearingDown = false;
  std::function<void()> _pendingSceneLoad;
};

// Makes a world current for the scope's lifetime; afterwards the world current before is
// current again (or, if it is gone, the newest live one).
class CurrentWorldScope {
 public:
  explicit CurrentWorldScope(World& world);
  ~CurrentWorldScope();
  CurrentWorldScope(const CurrentWorldScope&) = delete;
  CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;

 private:
  World* _previous;
};

// Opens a build scope on a world for its lifetime.
class BuildScope {
 public:
  explicit BuildScope(World& world) : _world(world) { _world.BeginBuild(); }
  ~BuildScope() { _world.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& _world;
};

// The current world's Destroy, DestroyImmediate and DontDestroyOnLoad.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
