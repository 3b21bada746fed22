// The scene model drawn by the desktop backend in an offscreen window.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "engine/scene/directional_light.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/renderer.h"
#include "engine/services/quality_settings.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/world_harness.h"

namespace engine {
namespace {

// Draws a small fixed scene through the desktop backend and checks chosen points of it by colour.
// SetUp attaches the backend to the world and places a camera at (0, 6, -8) looking at the origin,
// a green ground, a red block two units up and a sun. A test changes the scene or the renderer's
// settings, calls Frame, then uses PixelOf to project a world point through the camera and read
// the backend's last frame there. Frame must therefore run before PixelOf.
class ScenePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    backend->Attach(harness.world());
    World& w = harness.world();
    GameObject* eye = w.CreateObject("Camera");
    eye->transform().SetPosition({0, 6, -8});
    eye->transform().LookAt({0, 0, 0});
    camera = eye->AddComponent<Camera>();
    Solid("Ground", PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, {0.2f, 0.8f, 0.2f, 1});
    Solid("Block", PrimitiveType::Box, {0, 2, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    GameObject* sun = w.CreateObject("Sun");
    // Light from directly above drops the block's shadow around the origin, where the shadow test
    // looks for it.
    sun->transform().SetRotation(Euler(90, 0, 0));  // straight down
    sun->AddComponent<DirectionalLight>();
  }
  void Solid(const char* name, PrimitiveType type, Vector3 at, Vector3 scale, Color color) {
    GameObject* object = harness.world().CreateObject(name);
    object->transform().SetPosition(at);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<Renderer>();
    renderer->SetPrimitive(type);
    // Each object gets a material of its own, so colouring one leaves the others as they are.
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
  }
  // The rendered pixel where a world point lands.
  const uint8_t* PixelOf(Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    const RgbaImage& shot = backend->lastFrame();
    // Screen y counts up from the bottom while image rows count down from the top: in an image 960
    // high, y 0 is row 959. The pointer leads into the last frame, so read it before drawing
    // another.
    return shot.At(static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y));
  }
  // Builds a new FrameDriver for each call over the same world and backend, so the scene's state
  // carries on from one call to the next.
  void Frame() {
    FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 2, 0.0});
    driver.Run();
  }

  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
  // Set in SetUp; the component belongs to its game object, not to the fixture.
  Camera* camera = nullptr;
};

TEST_F(ScenePassTest, DrawsRenderersThroughTheMainCameraWithShadowsByQuality) {
  struct Case {
    const char* name;
    ShadowQuality quality;
    bool shadowed;
  };
  for (const Case c :
       {Case{"shadows on", ShadowQuality::All, true}, Case{"shadows off", ShadowQuality::Disable, false}}) {
    SCOPED_TRACE(c.name);
    // A static setting shared by the whole process, so it has to be in place before Frame draws.
    QualitySettings::SetShadows(c.quality);
    Frame();
    // The ground and the block; the camera and the sun carry no Renderer.
    EXPECT_EQ(backend->renderer().scene().itemsDrawn(), 2);
    EXPECT_EQ(backend->renderer().scene().shadowsDrawn(), c.shadowed);
    // The block is one unit deep, so its face towards the camera lies at z -0.5.
    const uint8_t* block = PixelOf({0, 2, -0.5f});
    EXPECT_GT(block[0], 2 * block[1]) << "the red block's front";
    const uint8_t* lit = PixelOf({3, 0, 0});
    EXPECT_GT(lit[1], 150) << "sunlit ground";
    // The camera sees this point beneath the block: its line of sight is at height 6 * 0.5 / 8 =
    // 0.375 where the block's front begins, and the block's underside is at 1.5.
    const uint8_t* under = PixelOf({0, 0, 0});
    if (c.shadowed) {
      EXPECT_LT(under[1], lit[1] * 0.7) << "the block's shadow";
    } else {
      // A directional light falls equally on the whole flat ground, so without a shadow the two
      // pixels match exactly.
      EXPECT_EQ(under[1], lit[1]);
    }
  }
}

TEST_F(ScenePassTest, APartsHookDrawsTheRenderersItChoosesAsPartsInTheirColour) {
  // Returning true replaces the object's own mesh with the parts pushed to out; returning false
  // leaves the object, here the ground, to be drawn as usual.
  backend->renderer().scene().SetMeshPartsHook([](const Renderer& r, std::vector<MeshPart>& out) {
    if (r.gameObject().name() != "Block") return false;
    for (float x : {-2.0f, 2.0f})
      out.push_back({PrimitiveType::Box, glm::translate(Matrix4x4(1.0f), {x, 2, 0})});
    return true;
  });
  Frame();
  EXPECT_EQ(backend->renderer().scene().itemsDrawn(), 3) << "the ground and the block's two parts";
  for (float x : {-2.0f, 2.0f}) {
    const uint8_t* part = PixelOf({x, 2, -0.5f});
    EXPECT_GT(part[0], 2 * part[1]) << "a part in the block's red at x " << x;
  }
  // The parts span x -2.5 to -1.5 and 1.5 to 2.5, so the old middle of the block shows what lies
  // behind it.
  const uint8_t* centre = PixelOf({0, 2, -0.5f});
  EXPECT_LT(centre[0], 2 * centre[1]) << "the block's own mesh is not drawn";
}

TEST_F(ScenePassTest, ParticlesDrawAsBillboards) {
  GameObject* confetti = harness.world().CreateObject("Confetti");
  confetti->transform().SetPosition({-1.5f, 1, 0});  // well inside the view
  auto* particles = confetti->AddComponent<ParticleSystem>();
  // With no speed and no spawn radius the particle stays on the emitter, so the emitter's position
  // projects onto the middle of the billboard.
  particles->startSpeed = MinMaxFloat{0.0f};
  particles->startSize = MinMaxFloat{1.5f};
  particles->shapeRadius = 0.0f;  // born exactly on the emitter
  particles->startColor = Color{1, 1, 0, 1};
  // Keeps the system from starting by itself, so the one particle from Emit is the exact count.
  particles->playOnAwake = false;
  particles->Emit(1);
  Frame();
  EXPECT_EQ(backend->renderer().scene().particlesDrawn(), 1u);
  const uint8_t* p = PixelOf(confetti->transform().position());
  EXPECT_GT(p[0], 200);
  EXPECT_GT(p[1], 200);
  EXPECT_LT(p[2], 80) << "yellow";
}

// The loop adds five lines, at dz -0.02 to 0.02; its limit of 0.021 leaves room for rounding in
// the float steps. With the blue line that makes the six counted while shown.
TEST_F(ScenePassTest, DebugLinesDrawInTheSceneOnlyWhileShown) {
  // A bundle of magenta lines across the ground in front of the block, and one hidden inside it.
  for (float dz = -0.02f; dz <= 0.021f; dz += 0.01f)
    DebugDraw::Line({-4, 0.05f, -2 + dz}, {4, 0.05f, -2 + dz}, Color{1, 0, 1, 1}, 1.0f);
  // Runs from z -0.3 to 0.3, within the block's -0.5 to 0.5, so the block's front face must cover
  // it.
  DebugDraw::Line({0, 2, -0.3f}, {0, 2, 0.3f}, Colors::blue, 1.0f);
  const Vector3 onLine{2, 0.05f, -2};
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    backend->renderer().debugLinesVisible = shown;
    Frame();
    EXPECT_EQ(backend->renderer().debugLines().count(), shown ? 6u : 0u);
    const uint8_t* p = PixelOf(onLine);
    if (shown) {
      EXPECT_GT(p[2], 200);
      EXPECT_LT(p[1], 60) << "the line's magenta over the ground";
    } else {
      EXPECT_GT(p[1], 150) << "the lit green ground";
    }
    const uint8_t* block = PixelOf({0, 2, -0.5f});
    EXPECT_GT(block[0], 2 * block[2]) << "the line inside the block stays hidden";
  }
}

TEST_F(ScenePassTest, NoMainCameraDrawsOnlyTheSky) {
  // Both renderers are still in the world, but with their sole camera disabled there is no view to
  // draw them through.
  camera->SetEnabled(false);
  Frame();
  EXPECT_EQ(backend->renderer().scene().itemsDrawn(), 0);
}

}  // namespace
}  // namespace engine
