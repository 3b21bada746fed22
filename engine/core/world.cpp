/*
 * Runs the object lifecycle and the frame loop. A new behaviour is queued for hook slots and
 * refreshed, which may wake and enable it; the next Step gives it slots in the hook lists, calls
 * Start and from then on its per-frame hooks. Queues hold handles, so an object that dies while
 * waiting resolves to null and is skipped. Hook lists grow between loops and shrink at the end of
 * a frame, which lets a running loop keep its array. Destruction marks a whole tree, runs its
 * hooks while it is still linked, then frees it.
 */
#include "engine/core/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/standard_systems.h"
#include "engine/core/world_services.h"

namespace engine {
namespace {
World* g_current = nullptr;
// Live worlds in creation order; when the current one goes, the newest survivor takes over.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
bool IsLive(const World* world) {
  return std::find(LiveWorlds().begin(), LiveWorlds().end(), world) != LiveWorlds().end();
}
}  // namespace

namespace detail {
void InstallServices(World& world, WorldServices&& services);
}  // namespace detail

namespace detail {
// The counter is shared by all worlds and numbers types in order of first use, so a world's
// _systemById can have null gaps.
size_t NextSystemId() {
  static size_t next = 0;
  return next++;
}
}  // namespace detail

World::World() : World(WorldServices{}) {}

World::World(WorldServices services)
    : _activeScene(std::make_unique<Scene>("Untitled", *this)),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", *this)) {
  // Set before the services and systems are installed, so code they run finds this world through
  // Current().
  g_current = this;
  LiveWorlds().push_back(this);
  detail::InstallServices(*this, std::move(services));
  InstallStandardSystems(*this);
}

World::~World() {
  World* const before = g_current;
  g_current = this;  // objects torn down reach this world's services, not another's
  _tearingDown = true;
  DestroySceneObjects(*_activeScene);
  DestroySceneObjects(*_persistentScene);
  // Systems are then popped from the back, the reverse of installation order, and the locals
  // outlast them all.
  _systemById.clear();  // nothing finds a system that is being torn down
  while (!_systems.empty()) _systems.pop_back();
  _locals.Clear();
  // Leaves the list first so that back() cannot return this world. With A, B and C live and C
  // current, destroying C makes B current, while destroying A leaves C current.
  std::erase(LiveWorlds(), this);
  g_current =
      before != this && IsLive(before) ? before : (LiveWorlds().empty() ? nullptr : LiveWorlds().back());
}

World* World::Current() { return g_current; }

void World::MakeCurrent() { g_current = this; }

CurrentWorldScope::CurrentWorldScope(World& world) : _previous(g_current) { g_current = &world; }

CurrentWorldScope::~CurrentWorldScope() {
  g_current = IsLive(_previous) ? _previous : (LiveWorlds().empty() ? nullptr : LiveWorlds().back());
}

void World::RefuseSecondSystem(const char* mangledType) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free. If it fails, the mangled name is
  // logged.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledType, nullptr, nullptr, &status),
                                              std::free);
  Log::Error("World::AddSystem(): {} is already installed; a second one is refused",
             status == 0 && name ? name.get() : mangledType);
  assert(!"a world system is installed twice");
}

// The hierarchy owns the object; the returned pointer is a plain view. A child takes its parent's
// scene and active state.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), *this));
  GameObject* go = owned.get();
  if (parent) {
    go->_parent = parent;
    go->_scene = parent->_scene;
    go->_activeInHierarchy = parent->_activeInHierarchy;
    parent->_children.push_back(std::move(owned));
  } else {
    go->_scene = _activeScene.get();
    _activeScene->_roots.push_back(std::move(owned));
  }
  return go;
}

// The flags make repeated requests for one object harmless. Outside a frame, the request waits for
// the end of the next Step.
void World::Destroy(Object* object) {
  if (object == nullptr) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->_destroyRequested || go->_destroying) return;
    go->_destroyRequested = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->_destroyRequested || c->_destroying) return;
    c->_destroyRequested = true;
  } else {
    return;
  }
  _destroyQueue.push_back(object->handle());
}

// A null object fails both casts and is ignored, which RunDeferredDestroys relies on for stale
// handles.
void World::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  while (object->parent()) object = object->parent();
  if (object->_scene == _persistentScene.get()) return;
  auto& roots = object->_scene->_roots;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  // Only the owning pointer moves, so the object keeps its address; the emptied slot is erased
  // next.
  _persistentScene->_roots.push_back(std::move(*it));
  roots.erase(it);
  auto assign = [this](GameObject& g, Scene* scene, auto& self) -> void {
    g._scene = scene;
    for (auto& c : g._children) self(*c, scene, self);
  };
  assign(*object, _persistentScene.get(), assign);
}

void World::LoadScene(std::string name, std::function<void(Scene&)> build) {
  if (_stepping) {
    // There is one pending slot, so of several loads asked for in a frame the last replaces the
    // others.
    _pendingSceneLoad = [this, name = std::move(name), build = std::move(build)]() mutable {
      LoadSceneNow(std::move(name), build);
    };
    return;
  }
  LoadSceneNow(std::move(name), build);
}

void World::LoadSceneNow(std::string name, const std::function<void(Scene&)>& build) {
  DestroySceneObjects(*_activeScene);
  _activeScene = std::make_unique<Scene>(std::move(name), *this);
  {
    // The scope closes before SceneLoaded is raised, so unless an outer scope is open, listeners
    // see objects that have already had Awake and OnEnable.
    BuildScope scope(*this);
    if (build) build(*_activeScene);
  }
  SceneLoaded.Invoke(*_activeScene);
}

void World::EndBuild() {
  if (--_buildDepth > 0) return;
  std::vector<ObjectHandle> pending;
  // Emptied before any Awake runs, because an Awake may open a build scope of its own and fill the
  // list again.
  pending.swap(_buildPending);
  for (ObjectHandle h : pending) {
    auto* b = static_cast<Behaviour*>(Object::Resolve(h));
    if (b == nullptr) continue;
    // Cleared one at a time: a behaviour further down the list stays asleep whatever earlier
    // Awakes do, and is judged by its state when its turn comes.
    b->_inBuild = false;
    RefreshBehaviour(*b, false);
  }
}

void World::OnComponentAdded(Component& component) {
  Behaviour* b = component.AsBehaviour();
  if (b == nullptr) return;
  // Hook lists only grow at the start of a frame, so a frame's loops can hold their arrays.
  _hookPending.push_back(b->handle());
  if (_buildDepth > 0) {
    b->_inBuild = true;
    _buildPending.push_back(b->handle());
  } else {
    RefreshBehaviour(*b, false);
  }
}

// Brings _live in line with the enabled, active and destroying flags, calling hooks only on a
// change. A behaviour on an inactive object gets no Awake until the object is first active;
// switching it off and on later repeats OnDisable and OnEnable but not Awake.
void World::RefreshBehaviour(Behaviour& b, bool objectLeftHierarchy) {
  if (!b._inBuild) {
    const auto shouldLive = [&] {
      return !b._destroying && b._enabled && b.gameObject().activeInHierarchy();
    };
    if (shouldLive() && !b._live) {
      if (!b._awoken) {
        // Set before the call so that a nested refresh cannot run Awake again.
        b._awoken = true;
        b.Awake();
      }
      if (shouldLive() && !b._live) {  // Awake may have disabled or destroyed it
        b._live = true;
        // Stays false until Start has been reached, so no Update comes before it.
        SetRunnable(b, b._started);
        if (!b._started) _startQueue.push_back(b.handle());
        b.OnEnable();
      }
    } else if (!shouldLive() && b._live) {
      b._live = false;
      SetRunnable(b, false);
      b.OnDisable();
    }
  }
  if (objectLeftHierarchy)
    for (auto& s : _systems) s->OnBehaviourDeactivated(b);
}

void World::UnregisterHooks(Behaviour& b) {
  for (int h = 0; h < kHookCount; ++h) DropHook(b, static_cast<Hook>(h));
}

// Blanks the slot instead of erasing it, so other slot numbers and a loop in progress stay valid;
// CompactHooks closes the gap.
void World::DropHook(Behaviour& b, Hook hook) {
  const int h = static_cast<int>(hook);
  const int32_t slot = b._hookSlot[h];
  if (slot < 0) return;
  _hooks[h][static_cast<size_t>(slot)] = {nullptr, false};
  _hooksDirty[h] = true;
  b._hookSlot[h] = -1;
}

void World::FlushPendingHooks() {
  for (ObjectHandle h : _hookPending) {
    auto* b = static_cast<Behaviour*>(Object::Resolve(h));
    if (b == nullptr || b->_destroying) continue;
    for (int k = 0; k < kHookCount; ++k) {
      // The size before the push is the index of the new entry.
      b->_hookSlot[k] = static_cast<int32_t>(_hooks[k].size());
      _hooks[k].push_back({b, b->_runnable});
    }
  }
  _hookPending.clear();
}

void World::RunStarts() {
  for (ObjectHandle h : _startScratch) {
    auto* b = static_cast<Behaviour*>(Object::Resolve(h));
    // Disabling and re-enabling before Start queues a behaviour twice, and _started stops the
    // second call. One that is disabled now is dropped, and enabling it queues it again.
    if (b == nullptr || !b->_live || b->_started) continue;
    b->_started = true;
    // Comes before Start, so a Start that disables the behaviour has the last word.
    SetRunnable(*b, true);
    b->Start();
  }
  _startScratch.clear();
}

// The runnable flag is read at each entry's turn, so a behaviour disabled earlier in the same
// phase is skipped.
template <class F>
void World::RunHook(Hook hook, F&& call) {
  // The array cannot move during the frame (lists grow only in FlushPendingHooks).
  const HookEntry* entries = _hooks[static_cast<int>(hook)].data();
  const size_t count = _hooks[static_cast<int>(hook)].size();
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].runnable) call(*entries[i].behaviour);
  }
}

void World::SetRunnable(Behaviour& b, bool runnable) {
  b._runnable = runnable;
  for (int h = 0; h < kHookCount; ++h)
    if (const int32_t slot = b._hookSlot[h]; slot >= 0)
      _hooks[h][static_cast<size_t>(slot)].runnable = runnable;
}

void World::Step(double realDelta) {
  CurrentWorldScope current(*this);
  // Makes LoadScene defer until the frame's loops and destructions are done.
  _stepping = true;
  _clock.BeginFrame(realDelta);
  FlushPendingHooks();
  // Only what was enabled before this frame starts in it: a behaviour created while input is
  // read (a button's click builds a level) starts on the next frame, like one created later.
  _startScratch.swap(_startQueue);
  for (auto& s : _systems) s->BeginFrame();
  RunStarts();
  while (_clock.BeginFixedStep()) {
    RunHook(Hook::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : _systems) s->AfterPhysicsStep();
    _clock.EndFixedStep();
  }
  RunHook(Hook::Update, [](Behaviour& b) { b.Update(); });
  for (auto& s : _systems) s->AfterUpdate();
  for (auto& s : _systems) s->StepTweens();
  RunHook(Hook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
  for (auto& s : _systems) s->AfterLateUpdate();
  for (auto& s : _systems) s->Render();
  RunHook(Hook::OnGUI, [](Behaviour& b) { b.OnGUI(); });
  for (auto& s : _systems) s->EndOfFrame();
  RunDeferredDestroys();
  _stepping = false;
  if (_pendingSceneLoad) {
    auto load = std::move(_pendingSceneLoad);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly, before the
    // load runs.
    _pendingSceneLoad = nullptr;
    load();
  }
  CompactHooks();
  for (auto& s : _systems) s->Commit();
}

void World::SetApplicationPaused(bool paused) {
  // During a step the lists must not grow, as a hook loop may be holding their arrays.
  if (!_stepping) FlushPendingHooks();
  auto& list = _hooks[static_cast<int>(Hook::OnApplicationPause)];
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i].behaviour;
    // Tests _live, not runnable, so a behaviour still waiting for Start is told too.
    if (b != nullptr && b->_live) b->OnApplicationPause(paused);
  }
  for (auto& s : _systems) s->OnApplicationPause(paused);
}

void World::RunDeferredDestroys() {
  while (!_destroyQueue.empty()) {
    // Swapping lets OnDestroy queue more objects without disturbing this pass; the outer loop
    // picks them up in the same frame.
    _destroyScratch.swap(_destroyQueue);
    for (ObjectHandle h : _destroyScratch) DestroyImmediate(Object::Resolve(h));
    _destroyScratch.clear();
  }
}

void World::CompactHooks() {
  for (int h = 0; h < kHookCount; ++h) {
    if (!_hooksDirty[h]) continue;
    auto& list = _hooks[h];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].behaviour == nullptr) continue;
      // Survivors keep their order and learn their new slot: [A, null, C] becomes [A, C], and C's
      // slot goes from 2 to 1.
      list[i].behaviour->_hookSlot[h] = static_cast<int32_t>(out);
      list[out++] = list[i];
    }
    list.resize(out);
    _hooksDirty[h] = false;
  }
}

void World::DestroyObjectNow(GameObject& object) {
  if (object._destroying) return;
  auto mark = [](GameObject& g, auto& self) -> void {
    g._destroying = true;
    for (auto& c : g._components) c->_destroying = true;
    for (auto& child : g._children) self(*child, self);
  };
  // Marks the whole tree before any hook runs, so a hook that destroys part of it again has no
  // effect and nothing in it can be enabled.
  mark(object, mark);
  RunDestroyHooks(object);
  auto& siblings = object.Siblings();
  // Looked up after the hooks, which may have changed the list. The object leaves the list before
  // it is freed, so destructors see a consistent one.
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) {
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
  }
}

void World::DestroyComponentNow(Component& component) {
  if (component._destroying) return;
  component._destroying = true;
  RunComponentDestroyHooks(component);
  auto& list = component._gameObject->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
  }
}

void World::RunDestroyHooks(GameObject& object) {
  // Indexes with a fresh size each turn, since a hook may add children or components and move the
  // array.
  for (size_t i = 0; i < object._children.size(); ++i) RunDestroyHooks(*object._children[i]);
  for (size_t i = 0; i < object._components.size(); ++i) RunComponentDestroyHooks(*object._components[i]);
  for (auto& s : _systems) s->OnObjectDestroyed(object);
}

void World::RunComponentDestroyHooks(Component& component) {
  if (Behaviour* b = component.AsBehaviour()) {
    if (b->_live) {
      b->_live = false;
      SetRunnable(*b, false);
      b->OnDisable();
    }
    for (auto& s : _systems) s->OnBehaviourDeactivated(*b);
    // A behaviour that never had Awake gets no OnDestroy either.
    if (b->_awoken) b->OnDestroy();
  }
  for (auto& s : _systems) s->OnObjectDestroyed(component);
}

// Takes the front root afresh each time, as hooks may remove other roots or add new ones, which
// are destroyed as well.
void World::DestroySceneObjects(Scene& scene) {
  while (!scene._roots.empty()) DestroyObjectNow(*scene._roots.front());
}

// Does nothing when no world exists.
void Destroy(Object* object) {
  if (World* w = World::Current()) w->Destroy(object);
}

void DestroyImmediate(Object* object) {
  if (World* w = World::Current()) w->DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

}  // namespace engine
