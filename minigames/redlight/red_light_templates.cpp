/*
 * Builds the race's objects from JSON and registers the builders by name with the template system.
 * Build makes a root, lets a builder fill it and removes it again if anything throws. The level
 * builder lays out the track, doll, finish line, spawner and player from one track length and
 * links them through the controller's fields. Guards, flags and the player are instances of other
 * templates, so the builders those use must be registered before a level is built. A missing guard
 * or player stops the level; a missing flag is skipped.
 */
#include "minigames/redlight/red_light_templates.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_document.h"
#include "engine/data/json_reader.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/animator.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/animation/auto_animation_reader.h"
#include "game/scene/prop_templates.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/die_controller.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/idle_controller.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/race_clock.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_hud_templates.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_player.h"

namespace MiniGames::RedLight::Scripts {
namespace {

using engine::FloatRange;
using engine::GameObject;
using engine::JsonReader;
using engine::Vector3;
using nlohmann::json;

using engine::JsonRange::kSeconds;
using engine::JsonRange::kWorldPlace;
using engine::JsonRange::kWorldSize;

// These caps go to the JSON reader, so authored data cannot ask for an unbounded number of objects
// or particles.
constexpr int32_t kMaxParticles = 1000;
constexpr size_t kMaxHitPoints = 32;
constexpr size_t kMaxGuards = 32;
constexpr size_t kMaxFlags = 16;
constexpr size_t kMaxBotTemplates = 64;
constexpr int32_t kMaxAnimations = 64;

// The position is in the parent's space, so a child moves with whatever the parent does later.
GameObject* Child(const std::string& name, GameObject* parent, Vector3 local = engine::Vectors::zero) {
  GameObject* object = engine::World::Current()->CreateObject(name, parent);
  object->transform().SetLocalPosition(local);
  return object;
}

// The by-value fallback doubles as the result: the reader overwrites it when the field holds a
// usable value, and otherwise it comes back as it was passed. Text and ColorOf work in the same
// way.
Vector3 Vec(const json& j, const char* name, Vector3 fallback, FloatRange range = kWorldPlace) {
  JsonReader(j).Read(name, fallback, range);
  return fallback;
}

std::string Text(const json& j, const char* name, std::string fallback = {}) {
  JsonReader(j).Read(name, fallback);
  return fallback;
}

engine::Color ColorOf(const json& j, const char* name, engine::Color fallback) {
  JsonReader(j).Read(name, fallback);
  return fallback;
}

// A material authored as {"name", "shader", "color"}.
std::shared_ptr<engine::Material> MaterialOf(const json& j, const char* name, const char* fallbackName,
                                             engine::Color fallbackColor) {
  const json& m = JsonReader(j).Field(name).Object().Json();
  // Each part falls back on its own: an object with just a "color" keeps the Standard shader and
  // the fallback name. Every call makes a new material, so parts meant to share one must share the
  // pointer, as the doll's hair and eyes do.
  auto material =
      std::make_shared<engine::Material>(Text(m, "shader", "Standard"), Text(m, "name", fallbackName));
  material->SetColor(ColorOf(m, "color", fallbackColor));
  return material;
}

// Creates the root, fills it, and removes what was built when the data is bad.
template <class Fill>
GameObject* Build(const json& data, GameObject* parent, const std::string& defaultName, Fill fill) {
  // Created outside the try, since there is nothing to undo until it exists. Everything a builder
  // adds must hang under this root, or the cleanup below will not reach it.
  GameObject* root =
      Child(Text(data, "name", defaultName), parent, Vec(data, "position", engine::Vectors::zero));
  try {
    fill(*root);
    // Inside the try, so a failure here removes the object too, and after the fill, so the
    // children already exist.
    AddAutoAnimations(*root, data);
  } catch (...) {
    engine::DestroyImmediate(root);
    // Thrown on after the cleanup, so a caller that is itself inside a Build undoes its own root
    // as well.
    throw;
  }
  return root;
}

engine::Animator* AddAnimator(GameObject& object, const json& data) {
  auto* animator = object.AddComponent<engine::Animator>();
  const std::string asset = Text(data, "animator");
  // Naming no asset is allowed and gives an animator with no controller. An asset that is named
  // but cannot be loaded or parsed throws, which makes Build discard the whole object.
  if (asset.empty()) return animator;
  auto doc = engine::Resources::LoadJson(asset);
  if (!doc) throw std::runtime_error(doc.error());
  std::string error;
  auto controller =
      engine::AnimatorController::FromJson(doc.value()->data, doc.value()->file.string(), &error);
  if (!controller) throw std::runtime_error(error);
  animator->SetController(std::move(controller));
  return animator;
}

engine::Renderer* AddBody(GameObject& root, const json& data, const char* fallbackName,
                          engine::Color fallback, engine::PrimitiveType shape) {
  // The body is a child of its own so that bodyScale stretches the figure alone, and not the
  // number, hit points or fire point beside it.
  auto* body = Child("Body", &root, {0.0f, 1.0f, 0.0f})->AddComponent<engine::Renderer>();
  body->SetPrimitive(shape);
  body->SetSharedMaterial(MaterialOf(data, "material", fallbackName, fallback));
  body->gameObject().transform().SetLocalScale(Vec(data, "bodyScale", {0.6f, 1.0f, 0.6f}, kWorldSize));
  return body;
}

// A flat ring lying on the ground, as wide as the given radii, facing up.
std::shared_ptr<const engine::Mesh> RingMesh(float inner, float outer) {
  constexpr int kSegments = 48;
  auto mesh = std::make_shared<engine::Mesh>();
  // Runs one step past the last segment: 49 pairs of vertices for 48 segments. The last pair lies
  // on the first but has u = 1, so the texture does not run backwards across the closing segment.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    const Vector3 along{std::cos(a), 0.0f, std::sin(a)};
    for (float r : {inner, outer}) {
      mesh->vertices.push_back(along * r);
      mesh->normals.push_back(engine::Vectors::up);
      // v is 0 on the inner edge and 1 on the outer. The test needs the two radii to differ, which
      // AddMarker ensures.
      mesh->uv.push_back({static_cast<float>(i) / kSegments, r == inner ? 0.0f : 1.0f});
    }
  }
  for (uint32_t i = 0; i < kSegments; ++i) {
    // Each pair is stored inner first, so segment 0 has a = 0, b = 1 (outer), c = 2 (next inner)
    // and d = 3, giving the triangles 0, 2, 1 and 1, 2, 3. Both wind the same way, matching the
    // upward normals; swapping two indices would turn a face over.
    const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
  }
  // Must follow the vertices, since the bounds are computed from them.
  mesh->RecalculateBounds();
  return mesh;
}

// The player's mark: a ring at its feet in its own colour ({"color", "innerRadius",
// "outerRadius"}). It has its own material, so no colouring of the runner reaches it, and sits
// under an object of its own, so the figure drawing leaves it alone.
GameObject* AddMarker(GameObject& root, const JsonReader& data, engine::Color color) {
  float inner = 0.42f, outer = 0.62f;
  data.Read("innerRadius", inner, kWorldSize);
  data.Read("outerRadius", outer, kWorldSize);
  // Both radii are reset together, even when one alone was authored. An innerRadius of 0.7 with no
  // outerRadius meets the default 0.62, is reported, and the ring goes back to 0.42 and 0.62.
  if (outer <= inner) {
    data.Error("outerRadius must be larger than innerRadius; the ring keeps its default size");
    inner = 0.42f;
    outer = 0.62f;
  }
  // Without its own "color" the ring keeps the one passed in, which for a runner is its number's
  // colour.
  data.Read("color", color, engine::JsonRange::kUnit);
  GameObject* marker = Child("Marker", &root);
  // Raised by 0.03 so that the flat ring does not lie in the same plane as the ground and flicker
  // with it.
  auto* ring = Child("Ring", marker, {0.0f, 0.03f, 0.0f})->AddComponent<engine::Renderer>();
  ring->mesh = RingMesh(inner, outer);
  ring->castShadows = false;
  auto material = std::make_shared<engine::Material>("Standard", "PlayerMarker");
  material->SetColor(color);
  ring->SetSharedMaterial(std::move(material));
  return marker;
}

GameObject* BuildRunner(const json& data, GameObject* parent) {
  // Any kind other than "player", including a missing one, builds a bot.
  const bool isPlayer = Text(data, "kind", "bot") == "player";
  return Build(data, parent, isPlayer ? "Player" : "Bot", [&](GameObject& root) {
    RedLightRunner* runner = isPlayer ? static_cast<RedLightRunner*>(root.AddComponent<RedLightPlayer>())
                                      : root.AddComponent<RedLightBot>();
    runner->animator = AddAnimator(root, data);
    runner->renderer =
        AddBody(root, data, "RunnerDefault", {0.1f, 0.55f, 0.45f, 1.0f}, engine::PrimitiveType::Capsule);
    const JsonReader r(data);
    float numberHeight = 2.3f;
    r.Read("numberHeight", numberHeight, kWorldPlace);
    GameObject* number = Child("Number", &root, engine::Vectors::zero);
    const engine::Color numberColor = ColorOf(data, "numberColor", {1.0f, 1.0f, 1.0f, 1.0f});
    runner->infoText = AddRunnerNumber(*number, numberColor);
    if (const JsonReader marker = r.Field("marker").Object(); !marker.IsMissing())
      runner->marker = AddMarker(root, marker, numberColor);
    // Through its rect transform: a plain local position would give way to anchored position 0.
    runner->infoText->rectTransform().SetAnchoredPosition({0.0f, numberHeight});
    // Counts the points that could be read, so the names have no gaps: if the second of three
    // entries is bad, HitPoint0 and HitPoint1 remain. With no usable entry the list stays empty
    // and Shot aims at the runner itself.
    int i = 0;
    for (const auto& p : r.Field("hitPoints").Elements(kMaxHitPoints)) {
      Vector3 at = engine::Vectors::zero;
      if (p.Get(at, kWorldPlace))
        runner->hitPoints.emplace_back(Child(fmt::format("HitPoint{}", i++), &root, at));
    }
  });
}

GameObject* BuildGuard(const json& data, GameObject* parent) {
  return Build(data, parent, "Guard", [&](GameObject& root) {
    auto* guard = root.AddComponent<PinkMan>();
    guard->animator = AddAnimator(root, data);
    AddBody(root, data, "GuardPink", {0.93f, 0.29f, 0.55f, 1.0f}, engine::PrimitiveType::Capsule);
    // The fire point is in the guard's own space, so it turns with the guard when the level faces
    // it towards the runners.
    guard->firePoint = Child("FirePoint", &root, Vec(data, "firePoint", {0.3f, 1.4f, 0.6f}));
  });
}

GameObject* BuildEffect(const json& data, GameObject* parent) {
  return Build(data, parent, "Effect", [&](GameObject& root) {
    auto* fx = root.AddComponent<engine::ParticleSystem>();
    fx->looping = false;
    fx->stopAction = engine::ParticleStopAction::Destroy;
    fx->rateOverTime = 0.0f;
    const JsonReader r(data);
    r.Read("duration", fx->duration, kSeconds);
    float lifetime = 0.4f, speed = 2.0f, size = 0.1f, gravity = 0.0f;
    r.Read("lifetime", lifetime, kSeconds);
    r.Read("speed", speed, FloatRange{0.0, 1000.0});
    r.Read("size", size, kWorldSize);
    r.Read("gravity", gravity, FloatRange{-1000.0, 1000.0});
    // The authored lifetime and speed are upper ends; the lower end is half of each. A lifetime of
    // 0.4 gives particles that live 0.2 to 0.4 s.
    fx->startLifetime = engine::MinMaxFloat(lifetime * 0.5f, lifetime);
    fx->startSpeed = engine::MinMaxFloat(speed * 0.5f, speed);
    fx->startSize = engine::MinMaxFloat(size);
    fx->gravityModifier = gravity;
    fx->startColor = ColorOf(data, "color", engine::Colors::white);
    fx->shape = engine::ParticleShape::Sphere;
    fx->shapeRadius = 0.05f;
    r.Read("shapeRadius", fx->shapeRadius, kWorldSize);
    int32_t burst = 12;
    r.Read("particles", burst, engine::JsonRange::Count(kMaxParticles));
    fx->bursts = {{0.0f, burst}};
    // A steady stream on top of the burst (a trail behind a moving effect) ...
    r.Read("rate", fx->rateOverTime, FloatRange{0.0, 1000.0});
    // Room for everything the stream emits over the whole duration, without counting on earlier
    // particles having died. A rate of 20 over 1.5 s gives 30 + 1 = 31; with a burst of 12 the
    // limit becomes 43. The duration and rate must therefore be read before this line, and the sum
    // is still capped at kMaxParticles.
    const int32_t streamed =
        fx->rateOverTime > 0.0f ? static_cast<int32_t>(std::ceil(fx->rateOverTime * fx->duration)) + 1 : 0;
    fx->SetMaxParticles(std::min(burst + streamed, kMaxParticles));
    // ... left behind where it was emitted, not carried along.
    bool world = false;
    if (r.Read("world", world) && world) fx->simulationSpace = engine::ParticleSimulationSpace::World;
    // A puff that grows or a flash that shrinks, and fades out as it dies.
    engine::Vector2 growth{1.0f, 1.0f};
    // The scaling is switched on just when the field is present and valid. A value of x 0.5 and y
    // 2 takes a particle from half its size to double.
    if (r.Read("sizeOverLifetime", growth, FloatRange{0.0, 100.0})) {
      fx->sizeOverLifetime = true;
      fx->sizeOverLifetimeStart = growth.x;
      fx->sizeOverLifetimeEnd = growth.y;
    }
    bool fade = false;
    if (r.Read("fadeOut", fade) && fade) {
      fx->colorOverLifetime = true;
      fx->colorOverLifetimeStart = engine::Colors::white;
      fx->colorOverLifetimeEnd = engine::Colors::white.WithAlpha(0.0f);
    }
    // Comes after startColor is set because that is the fallback: an effect that authors just
    // "color" gets a material of the same colour.
    fx->material = MaterialOf(data, "material", "Particle", fx->startColor);
  });
}

void BuildTrack(const json& data, GameObject& level, float length) {
  // Centred halfway so the ground covers both ends. With length 40 the centre is z = 20 and the
  // default size 64, so it runs from -12 to 52, and the doll's default place at z = 48 is still on
  // it.
  GameObject* track = Child("Track", &level, {0.0f, 0.0f, length * 0.5f});
  auto* ground = track->AddComponent<engine::Renderer>();
  ground->SetPrimitive(engine::PrimitiveType::Plane);
  ground->SetSharedMaterial(MaterialOf(data, "groundMaterial", "Sand", {0.86f, 0.74f, 0.52f, 1.0f}));
  track->transform().SetLocalScale({Vec(data, "trackSize", {16.0f, 1.0f, length + 24.0f}, kWorldSize)});
  auto line = [&](const char* name, float z, engine::Color color) {
    auto* r = Child(name, &level, {0.0f, 0.01f, z})->AddComponent<engine::Renderer>();
    r->SetPrimitive(engine::PrimitiveType::Box);
    // Each mark gets its own material, so colouring one leaves the other unchanged.
    r->SetSharedMaterial(std::make_shared<engine::Material>("Unlit", name));
    r->sharedMaterial()->SetColor(color);
    r->gameObject().transform().SetLocalScale({16.0f, 0.02f, 0.2f});
  };
  line("StartLine", 0.5f, {1.0f, 1.0f, 1.0f, 1.0f});
  // This is the painted mark. Runners compare their position with the FinishLine object that
  // BuildFinish puts at the same z, so the two must move together.
  line("FinishLineMark", length, {0.85f, 0.1f, 0.15f, 1.0f});
}

DollController* BuildDoll(const json& data, GameObject& level, float length) {
  const json& d = JsonReader(data).Field("doll").Object().Json();
  GameObject* object = Child("Doll", &level, Vec(d, "position", {0.0f, 0.0f, length + 8.0f}));
  object->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // the doll's face looks down the track
  auto* doll = object->AddComponent<DollController>();
  doll->animator = AddAnimator(*object, d);
  // A giant: the dress stands on the ground, the head sits on top with eyes in front and hair
  // behind, so the runners see the head turn.
  engine::Renderer* dress =
      AddBody(*object, d, "DollDress", {0.95f, 0.55f, 0.15f, 1.0f}, engine::PrimitiveType::Cylinder);
  // Read a second time because the doll's default differs from the one in AddBody, whose scale and
  // height are replaced here.
  const engine::Vector3 dressScale = Vec(d, "bodyScale", {2.2f, 4.0f, 2.2f}, kWorldSize);
  dress->transform().SetLocalScale(dressScale);
  // The cylinder reaches its y scale above and below its centre, so lifting it by that amount
  // stands it on the ground: a scale of 4 spans 0 to 8.
  dress->transform().SetLocalPosition({0.0f, dressScale.y, 0.0f});
  // 1.4 is half the default head size, so with the default dress the head's centre is at 9.4 and
  // its underside meets the top at 8. It does not follow "headSize": a different size needs its
  // own "headHeight" to sit on the dress.
  float headHeight = 2.0f * dressScale.y + 1.4f;
  float headSize = 2.8f;
  JsonReader(d).Read("headHeight", headHeight, kWorldPlace);
  JsonReader(d).Read("headSize", headSize, kWorldSize);
  // Face, hair and eyes are children of this one object, so turning it turns them together.
  GameObject* head = Child("Head", object, {0.0f, headHeight, 0.0f});
  head->transform().SetLocalEulerAngles({0.0f, DollController::kFacing, 0.0f});
  const auto part = [&](const char* name, engine::Vector3 at, float size,
                        std::shared_ptr<engine::Material> material) {
    auto* r = Child(name, head, at)->AddComponent<engine::Renderer>();
    r->SetPrimitive(engine::PrimitiveType::Sphere);
    r->SetSharedMaterial(std::move(material));
    r->transform().SetLocalScale(engine::Vector3(size));
  };
  part("Face", engine::Vectors::zero, headSize,
       MaterialOf(d, "headMaterial", "DollFace", {1.0f, 0.85f, 0.7f, 1.0f}));
  const auto hair = MaterialOf(d, "hairMaterial", "DollHair", {0.12f, 0.08f, 0.05f, 1.0f});
  // Offsets and sizes are shares of headSize, so the face keeps its proportions at another size.
  // At 2.8 the hair is a sphere of 2.912, set 0.28 behind the face's centre and covering its back.
  part("Hair", headSize * engine::Vector3{0.0f, 0.12f, -0.1f}, headSize * 1.04f, hair);
  // The eyes use the hair's material, so "hairMaterial" colours them as well.
  part("EyeLeft", headSize * engine::Vector3{-0.17f, 0.08f, 0.44f}, headSize * 0.14f, hair);
  part("EyeRight", headSize * engine::Vector3{0.17f, 0.08f, 0.44f}, headSize * 0.14f, hair);
  doll->head = head;
  // Without its own list the doll breathes as every level's doll does.
  AddAutoAnimations(*object, JsonReader(data).Field("doll"), "RedLight/DollAmbient");
  return doll;
}

// The flags at the finish line: copies of the "flag" template placed by "flags" ([{"position",
// "rotation"}] in the level's space); without the list, one at each end of the line with its
// cloth towards the track. They are decoration: one that cannot be built is logged and left out.
void BuildFlags(const json& data, GameObject& finish, float length) {
  struct Place {
    Vector3 position{0.0f}, rotation{0.0f};
  };
  std::vector<Place> places;
  const JsonReader list = JsonReader(data).Field("flags");
  // The default pair appears just when the field is absent; an empty "flags" list gives a finish
  // line without flags.
  if (list.IsMissing()) {
    // Half the track's width plus a small margin: 16 * 0.5 + 0.6 = 8.6 to each side. The fallback
    // size repeats the one in BuildTrack, and a change there must be made here too or the flags
    // leave the track's edge.
    const float edge = Vec(data, "trackSize", {16.0f, 1.0f, length + 24.0f}, kWorldSize).x * 0.5f + 0.6f;
    places = {{{-edge, 0.0f, length}, {0.0f, 0.0f, 0.0f}}, {{edge, 0.0f, length}, {0.0f, 180.0f, 0.0f}}};
  }
  for (const JsonReader& entry : list.Elements(kMaxFlags)) {
    Place p;
    entry.Read("position", p.position, kWorldPlace);
    entry.Read("rotation", p.rotation, engine::JsonRange::kDegrees);
    places.push_back(p);
  }
  const std::string flagTemplate = Text(data, "flag", "RedLight/Flag");
  int i = 0;
  for (const Place& p : places) {
    GameObject* flag = engine::Templates::Instantiate(flagTemplate, &finish);
    if (!flag) continue;
    // Numbered after the null check, so the flags that were built are named without gaps.
    flag->SetName(fmt::format("Flag{}", ++i));
    // Local to the Finish object, which sits at the level's origin with no rotation, so these are
    // level coordinates.
    flag->transform().SetLocalPosition(p.position);
    flag->transform().SetLocalEulerAngles(p.rotation);
  }
}

FinishController* BuildFinish(const json& data, GameObject& level, float length) {
  GameObject* object = Child("Finish", &level);
  auto* finish = object->AddComponent<FinishController>();
  // Runners read the world z of this object once, when they start, so it has to be in its final
  // place by then.
  finish->finishLine = Child("FinishLine", object, {0.0f, 0.0f, length});
  finish->muzzlePrefab = Text(data, "muzzlePrefab");
  const std::string guardTemplate = Text(data, "guard", "RedLight/Guard");
  int i = 0;
  for (const auto& g : JsonReader(data).Field("guards").Elements(kMaxGuards)) {
    GameObject* copy = engine::Templates::Instantiate(guardTemplate, object);
    // Unlike a flag, a guard is required: the exception reaches the level's Build, which removes
    // everything made so far.
    if (!copy) throw std::runtime_error("guard template \"" + guardTemplate + "\" could not be built");
    copy->SetName(fmt::format("Guard{}", ++i));
    // A world position, whereas the flags are placed locally; the two differ when the level's root
    // is not at the origin.
    copy->transform().SetPosition(Vec(g.Json(), "position", engine::Vectors::zero));
    copy->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // guards face the runners
    finish->pinkMen.emplace_back(copy->GetComponent<PinkMan>());
  }
  BuildFlags(data, *object, length);
  return finish;
}

GameObject* BuildLevel(const json& data, GameObject* parent) {
  return Build(data, parent, "RedLightLevel", [&](GameObject& root) {
    auto* level = root.AddComponent<RedLightLevelController>();
    const JsonReader r(data);
    r.Read("ID", level->ID);
    r.Read("greenLightRange", level->greenLightRange, kSeconds);
    r.Read("time", level->time, kSeconds);
    r.ReadObject("levelSettings", level->levelSettings);
    level->bloodSmashNoBlood = Text(data, "bloodSmashNoBlood");
    level->defaultMaterial = MaterialOf(data, "defaultMaterial", "RunnerDefault", {0.1f, 0.55f, 0.45f, 1.0f});
    level->redMaterial = MaterialOf(data, "redMaterial", "RunnerCaught", {0.9f, 0.1f, 0.1f, 1.0f});
    level->greenMaterial = MaterialOf(data, "greenMaterial", "RunnerSafe", {0.2f, 0.85f, 0.3f, 1.0f});
    float length = 40.0f;
    // Read before the parts below because the track, doll and finish line are all placed from it.
    // The lower bound of 1 keeps the finish mark beyond the start mark at 0.5.
    r.Read("trackLength", length, FloatRange{1.0, 10000.0});
    BuildTrack(data, root, length);
    level->dollController = BuildDoll(data, root, length);
    level->finishController = BuildFinish(data, root, length);
    auto* spawner = Child("BotSpawner", &root)->AddComponent<BotSpawner>();
    r.Read("botPrefabs", spawner->botPrefabs, kMaxBotTemplates);
    r.Read("countInLine", spawner->countInLine, engine::JsonRange::Count(kMaxBots));
    r.Read("lineDistance", spawner->lineDistance, kWorldPlace);
    level->botSpawner = spawner;
    const std::string playerTemplate = Text(data, "player", "RedLight/Player");
    GameObject* player = engine::Templates::Instantiate(playerTemplate, &root);
    // The component is checked as well as the object: a template without "kind": "player" builds
    // successfully, but as a bot, and is refused here.
    if (!player || !player->GetComponent<RedLightPlayer>())
      throw std::runtime_error("player template \"" + playerTemplate + "\" could not be built");
    player->transform().SetPosition(Vec(data, "playerStart", engine::Vectors::zero));
    level->player = player->GetComponent<RedLightPlayer>();
  });
}

}  // namespace

// Has to run before a race template is instantiated or an animator controller naming these
// behaviours is loaded, because both find their code through the names registered here.
void RegisterRedLight() {
  RegisterAmbientAnimation();     // the guards' idle variation and the templates' ambient animation
  Game::RegisterPropTemplates();  // the finish line's flags
  engine::StateMachineBehaviour::RegisterType(DieController::kType, [](const json& j) {
    auto b = std::make_unique<DieController>();
    // At least 1, so that there is an animation to choose; a missing or rejected value leaves the
    // controller's own default.
    JsonReader(j).Read("animCount", b->animCount, engine::IntRange{1, kMaxAnimations});
    return b;
  });
  engine::StateMachineBehaviour::RegisterType(IdleController::kType, [](const json& j) {
    auto b = std::make_unique<IdleController>();
    JsonReader(j).Read("animCount", b->animCount, engine::IntRange{1, kMaxAnimations});
    return b;
  });
  // The names are the link between template data and code: renaming one here means changing the
  // data that uses it.
  engine::Templates::RegisterBuilder("RedLight.Level", BuildLevel);
  engine::Templates::RegisterBuilder("RedLight.Runner", BuildRunner);
  engine::Templates::RegisterBuilder("RedLight.Guard", BuildGuard);
  engine::Templates::RegisterBuilder("RedLight.Effect", BuildEffect);
  RegisterRedLightHud();
}

}  // namespace MiniGames::RedLight::Scripts
