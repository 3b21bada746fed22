// UI rebuild cost of a 50-graphic HUD per frame: one text changing each frame (only that graphic
// rebuilds), beside an idle frame and a frame where every graphic is dirty.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// 10 texts and 40 images (simple, sliced and filled) on one overlay canvas.
struct Hud {
  // The world comes first because the constructor creates the objects through it; the two lists
  // hold plain pointers to their components, and nothing here deletes them.
  World world;
  std::vector<Text*> texts;
  // Every graphic, so each text stands in both lists.
  std::vector<Graphic*> all;

  Hud() {
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto sheet = std::make_shared<Texture>("hud", 512, 512);
    auto panel = Sprite::Create(sheet, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
    for (int i = 0; i < 50; ++i) {
      GameObject* g = world.CreateObject(fmt::format("g{}", i), root);
      auto* rt = g->AddComponent<RectTransform>();
      rt->SetSizeDelta({200, 60});
      // Five columns 210 apart and ten rows 70 apart, so the 200 x 60 rects never overlap: i = 7
      // is column 2, row 1, at (0, -280).
      rt->SetAnchoredPosition({static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 70 - 350});
      // The first column holds the texts: i = 0, 5, ... 45, ten in all.
      if (i % 5 == 0) {
        auto* t = g->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetText("00.00");
        texts.push_back(t);
        all.push_back(t);
        continue;
      }
      auto* image = g->AddComponent<Image>();
      image->SetSprite(panel);
      // Of the 40 images, 13 have an i divisible by 3 and are Filled; the other 27 are Sliced.
      image->SetType(i % 3 == 0 ? Image::Type::Filled : Image::Type::Sliced);
      image->SetFillAmount(0.6f);
      all.push_back(image);
    }
  }
  // Covers only the latest pass, so the benchmarks add it up after each Step.
  int Rebuilt() { return world.GetSystem<UISystem>()->rebuiltLastPass(); }
};

// allocsBefore must be read after the warm-up, right before the timed loop, or the set-up's
// allocations count as frame cost.
void Report(benchmark::State& state, uint64_t allocsBefore, int64_t rebuilt) {
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // before the counters allocate
  const double frames = static_cast<double>(state.iterations());
  // The rate is frames per second and the inversion turns it into seconds per frame: 1000 frames
  // in 0.5 s give 2000, shown as 0.0005 s.
  state.counters["time_per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["rebuilt_per_frame"] = static_cast<double>(rebuilt) / frames;
}

void BM_HudOneTextChangesPerFrame(benchmark::State& state) {
  Hud hud;
  char buffer[16];
  int64_t frame = 0, rebuilt = 0;
  auto change = [&] {
    // Values run from 00.00 to 59.99, so five of the 16 bytes are used; frame 1234 gives "12.34".
    // No terminator is written, so the text is bounded by end.out.
    const auto end =
        fmt::format_to_n(buffer, sizeof buffer, "{:05.2f}", static_cast<double>(frame % 6000) / 100.0);
    // The ten texts take turns, so each one's next value is 0.10 further on and never equals the
    // one it shows once warmed up.
    hud.texts[static_cast<size_t>(frame % 10)]->SetText({buffer, end.out});
    ++frame;
  };
  // Thirty frames change each of the ten texts three times.
  for (int i = 0; i < 30; ++i) {  // warm-up: every text reaches its steady storage
    change();
    hud.world.Step(1.0 / 60.0);
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    change();
    hud.world.Step(1.0 / 60.0);
    rebuilt += hud.Rebuilt();
  }
  Report(state, before, rebuilt);
}
BENCHMARK(BM_HudOneTextChangesPerFrame);

void BM_HudIdleFrame(benchmark::State& state) {
  Hud hud;
  // Lets the first build of the new HUD happen before anything is counted.
  for (int i = 0; i < 3; ++i) hud.world.Step(1.0 / 60.0);
  int64_t rebuilt = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    hud.world.Step(1.0 / 60.0);
    rebuilt += hud.Rebuilt();
  }
  Report(state, before, rebuilt);
}
BENCHMARK(BM_HudIdleFrame);

// The race's case: a finger held on the screen, moving every frame, so the event system hit-tests
// the HUD each frame while one text changes.
void BM_HudFingerHeldOneTextChanges(benchmark::State& state) {
  Hud hud;
  hud.world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  InputSystem& input = *hud.world.GetSystem<InputSystem>();
  char buffer[16];
  int64_t frame = 0, rebuilt = 0;
  auto step = [&] {
    const auto end =
        fmt::format_to_n(buffer, sizeof buffer, "{:05.2f}", static_cast<double>(frame % 6000) / 100.0);
    hud.texts[static_cast<size_t>(frame % 10)]->SetText({buffer, end.out});
    // Uses the finger id that went down below; x sweeps from 540 to 639 and then jumps back, so
    // the position differs from the last frame's.
    input.TouchMove(0, {540.0f + static_cast<float>(frame % 100), 960.0f});
    ++frame;
    hud.world.Step(1.0 / 60.0);
  };
  // The finger goes down once and is never lifted, so every step below is a move of a held touch.
  input.TouchDown(0, {540, 960});
  for (int i = 0; i < 30; ++i) step();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    step();
    rebuilt += hud.Rebuilt();
  }
  Report(state, before, rebuilt);
}
BENCHMARK(BM_HudFingerHeldOneTextChanges);

// Baseline: every graphic dirty every frame (what rebuilding without dirty flags would cost).
void BM_HudAllDirtyPerFrame(benchmark::State& state) {
  Hud hud;
  int64_t frame = 0, rebuilt = 0;
  auto dirtyAll = [&] {
    // Alternates between two colours so that each SetColor brings a real change; a repeated colour
    // could leave a graphic clean.
    const Color c = frame++ % 2 ? Colors::white : Color{0.9f, 0.9f, 0.9f, 1.0f};
    for (Graphic* g : hud.all) g->SetColor(c);
  };
  // These three frames use grey, white, grey, so the first timed frame changes the colour again,
  // to white.
  for (int i = 0; i < 3; ++i) {
    dirtyAll();
    hud.world.Step(1.0 / 60.0);
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    dirtyAll();
    hud.world.Step(1.0 / 60.0);
    rebuilt += hud.Rebuilt();
  }
  Report(state, before, rebuilt);
}
BENCHMARK(BM_HudAllDirtyPerFrame);

}  // namespace
// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
