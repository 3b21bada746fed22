// UI materials drawn by the desktop backend with the shaders of the UI shader library.
#include <gtest/gtest.h>

#include "engine/backend/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/scene/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_shader_library.h"
#include "engine/ui/vertex_helper.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/world_harness.h"

namespace engine {
namespace {

// Writes (_Level, _Tint.g, _Tint.b) with _Level and _Tint as authored when the material is silent.
constexpr const char* kProbe = R"(uniform float _Level = 0.25;
uniform vec4 _Tint = vec4(0.0, 1.0, 0.0, 1.0);
void main() { color = vec4(_Level, _Tint.g, _Tint.b, 1.0); })";

// Shows the vertex's uv1.xy as red and green.
constexpr const char* kEffectData = R"(void main() { color = vec4(vUv1, 0.0, 1.0); })";

// The main texture's colour where the mask texture is opaque, black elsewhere.
constexpr const char* kMasked = R"(uniform sampler2D _Mask;
void main() { color = vec4(texture(_MainTex, vUv).rgb * texture(_Mask, vUv).a, 1.0); })";

// A quad whose vertices carry (0.5, 1) in uv1, as a mesh effect would write.
class EffectDataGraphic : public Graphic {
 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    Graphic::OnPopulateMesh(vh);
    UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      vh.PopulateUIVertex(v, i);
      v.uv1 = {0.5f, 1.0f, 0.0f, 0.0f};
      vh.SetUIVertex(v, i);
    }
  }
};

class UiShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    UIShaderLibrary::Register("Test/Probe", kProbe);
    UIShaderLibrary::Register("Test/EffectData", kEffectData);
    UIShaderLibrary::Register("Test/Masked", kMasked);
    UIShaderLibrary::Register("Test/Broken", "void main() { color = undefined; }");
    backend->Attach(harness.world());
    canvasObject = harness.world().CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override { UIShaderLibrary::Clear(); }

  // A 200 x 200 reference-pixel graphic with its lower-left corner at (x, y).
  template <class T = Image>
  T* Add(float x, float y, std::shared_ptr<Material> material) {
    GameObject* object = harness.world().CreateObject("Graphic", canvasObject);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({200, 200});
    auto* graphic = object->AddComponent<T>();
    graphic->SetMaterial(std::move(material));
    return graphic;
  }
  static std::shared_ptr<Material> Make(const char* shader) { return std::make_shared<Material>(shader); }
  void Draw() {
    FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 2, 0.0});
    driver.Run();
    shot = backend->lastFrame();
  }
  // The pixel at the centre of the graphic placed at reference (x, y); the window is half size.
  const uint8_t* CentreOf(float x, float y) {
    const int px = static_cast<int>((x + 100) / 2), py = static_cast<int>((y + 100) / 2);
    return shot.At(px, shot.height - 1 - py);
  }

  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
  GameObject* canvasObject = nullptr;
  RgbaImage shot;
};

TEST_F(UiShaderTest, EachGraphicsOwnMaterialCopyReachesItsProgram) {
  auto shared = Make("Test/Probe");
  auto full = std::make_shared<Material>(*shared);  // a copy, as a widget makes its own
  full->SetFloat("_Level", 1.0f);
  auto asVector = std::make_shared<Material>(*shared);
  asVector->SetVector("_Tint", {0, 0, 1, 1});
  auto asColour = std::make_shared<Material>(*shared);
  asColour->SetColor("_Tint", {0, 0.5f, 0.5f, 1});
  struct Case {
    const char* name;
    float x, y;
    std::shared_ptr<Material> material;
    int r, g, b;
  } cases[] = {
      {"no property set: the source's defaults", 0, 0, shared, 64, 255, 0},
      {"a float", 300, 0, full, 255, 255, 0},
      {"a vector", 600, 0, asVector, 64, 0, 255},
      {"a colour read as a vector", 0, 300, asColour, 64, 128, 128},
      {"the shared material again, after the copies", 300, 300, shared, 64, 255, 0},
  };
  for (const Case& c : cases) Add(c.x, c.y, c.material);
  Draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t* p = CentreOf(c.x, c.y);
    EXPECT_NEAR(p[0], c.r, 2);
    EXPECT_NEAR(p[1], c.g, 2);
    EXPECT_NEAR(p[2], c.b, 2);
  }
  // A property changed between frames is drawn in the next one.
  full->SetFloat("_Level", 0.5f);
  Draw();
  EXPECT_NEAR(CentreOf(300, 0)[0], 128, 2);
}

TEST_F(UiShaderTest, MeshEffectDataAndMaterialTexturesReachTheShader) {
  Add<EffectDataGraphic>(0, 0, Make("Test/EffectData"));
  auto picture = std::make_shared<Texture>("picture", 2, 2);
  picture->Fill({255, 0, 0, 255});
  auto mask = std::make_shared<Texture>("mask", 2, 2);
  mask->Fill({0, 0, 0, 255});
  auto masked = Make("Test/Masked");
  masked->SetTexture("_Mask", mask);
  auto* image = Add(300, 0, masked);
  image->SetSprite(Sprite::Create(picture, Rect{0, 0, 2, 2}));
  auto unmasked = Make("Test/Masked");  // no _Mask: white
  auto* plain = Add(600, 0, unmasked);
  plain->SetSprite(image->sprite());
  Draw();
  EXPECT_NEAR(CentreOf(0, 0)[0], 128, 2) << "uv1.x";
  EXPECT_NEAR(CentreOf(0, 0)[1], 255, 2) << "uv1.y";
  EXPECT_NEAR(CentreOf(300, 0)[0], 255, 2) << "the mask is opaque: the sprite shows";
  EXPECT_NEAR(CentreOf(600, 0)[0], 255, 2) << "a sampler the material does not set reads white";
  auto cleared = std::make_shared<Texture>("cleared", 2, 2);
  cleared->Fill({0, 0, 0, 0});
  masked->SetTexture("_Mask", cleared);
  Draw();
  EXPECT_EQ(CentreOf(300, 0)[0], 0) << "a transparent mask hides it";
}

TEST_F(UiShaderTest, UnknownOrBrokenShadersDrawWithTheDefaultShader) {
  CapturingLogSink log;
  auto* unknown = Add(0, 0, Make("Test/NotInTheLibrary"));
  unknown->SetColor({1, 0, 0, 1});
  auto* broken = Add(300, 0, Make("Test/Broken"));
  broken->SetColor({0, 0, 1, 1});
  Draw();
  Draw();
  EXPECT_EQ(CentreOf(0, 0)[0], 255);
  EXPECT_EQ(CentreOf(300, 0)[2], 255);
  EXPECT_EQ(CentreOf(300, 0)[0], 0);
  size_t reports = 0;
  for (const auto& e : log.entries)
    reports += e.text.find("\"Test/Broken\" did not build") != std::string::npos;
  EXPECT_EQ(reports, 1u) << "reported once, not every frame";
}

}  // namespace
}  // namespace engine
