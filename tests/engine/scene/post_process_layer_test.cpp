/*
 * Checks which post-process volume a camera layer picks and when its profile counts as active.
 * Volumes are matched against the layer's mask and ranked by priority, and the choice follows
 * volumes being added, disabled or edited without another Init. Init has to run first, since no
 * volume is reported before it.
 */
#include "engine/scene/post_process_layer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/post_process_volume.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class PostProcessLayerTest : public testing::WorldTest {
 protected:
  // Each volume gets a profile of its own with a single Vignette, so passing false leaves that
  // profile with no effect switched on.
  PostProcessVolume* Volume(int layer, float priority, bool vignette = true) {
    GameObject* go = world().CreateObject("Volume");
    go->SetLayer(layer);
    auto* volume = go->AddComponent<PostProcessVolume>();
    volume->priority = priority;
    volume->sharedProfile = std::make_shared<PostProcessProfile>();
    volume->sharedProfile->AddSettings<Vignette>()->enabled.Override(vignette);
    return volume;
  }
  PostProcessLayer* Layer(int mask) {
    auto* layer = world().CreateObject("Camera")->AddComponent<PostProcessLayer>();
    layer->volumeLayer = mask;
    layer->Init("Resources");
    return layer;
  }
};

TEST_F(PostProcessLayerTest, TheWatchedVolumeOfTheHighestPriorityApplies) {
  // Bit 31 is the sign bit of an int, so this mask also proves that the highest layer can be
  // watched.
  PostProcessLayer* layer = Layer((1 << 9) | (1 << 31));
  EXPECT_EQ(layer->ActiveVolume(), nullptr);
  Volume(8, 5.0f);  // not watched
  PostProcessVolume* low = Volume(9, 1.0f);
  EXPECT_EQ(layer->ActiveVolume(), low);
  PostProcessVolume* high = Volume(31, 2.0f);
  EXPECT_EQ(layer->ActiveVolume(), high);
  Volume(9, 2.0f);  // a tie keeps the one enabled first
  EXPECT_EQ(layer->ActiveVolume(), high);
  high->SetEnabled(false);
  // The tied volume now takes over, ahead of the one with priority 1.
  EXPECT_EQ(layer->ActiveVolume()->priority, 2.0f);
  EXPECT_NE(layer->ActiveVolume(), high);
}

TEST_F(PostProcessLayerTest, NothingDrawsBeforeInitOrWithEveryEffectOff) {
  auto* layer = world().CreateObject("Camera")->AddComponent<PostProcessLayer>();
  layer->volumeLayer = 1 << 9;
  PostProcessVolume* volume = Volume(9, 0.0f, false);
  EXPECT_EQ(layer->ActiveVolume(), nullptr);
  layer->Init("Resources");
  EXPECT_EQ(layer->ActiveVolume(), volume);
  // A volume can be active while its profile is not: the profile is null until at least one effect
  // is enabled.
  EXPECT_EQ(layer->ActiveProfile(), nullptr);
  volume->sharedProfile->GetSetting<Vignette>()->enabled.Override(true);
  EXPECT_EQ(layer->ActiveProfile(), volume->sharedProfile.get());
}

}  // namespace
}  // namespace engine
