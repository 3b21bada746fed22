#pragma once
// The services a world is built with: the real ones in the player, fakes in tests. Each one left
// empty is the engine's default (below). The world owns them; the static facades (WallClock,
// Application, Screen, Network, LinkOpener, Haptics, AudioMixer, PlayerPrefs, Resources, Random)
// reach the current world's. What is per world and what is per process, and why: docs/engine.md.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/random.h"

namespace engine {

class Application;
class AudioMixer;
class Haptics;
class LinkOpener;
class Network;
class PreferenceStore;
class Screen;
class WallClock;

struct WorldServices {
  WorldServices();
  ~WorldServices();
  WorldServices(WorldServices&&) noexcept;
  WorldServices& operator=(WorldServices&&) noexcept;

  std::unique_ptr<WallClock> wallClock;          // the system's clock
  std::unique_ptr<Application> application;      // a desktop application named after the executable
  std::unique_ptr<Screen> screen;                // a fixed 1080 x 1920 screen until a backend attaches
  std::unique_ptr<Network> network;              // the system's reachability
  std::unique_ptr<LinkOpener> linkOpener;        // the system's link opener
  std::unique_ptr<Haptics> haptics;              // none
  std::unique_ptr<AudioMixer> audioMixer;        // a silent mixer
  std::unique_ptr<PreferenceStore> preferences;  // in memory
  std::filesystem::path resourcesRoot;           // none: every resource name fails to resolve
  uint32_t randomSeed = Random::kDefaultSeed;
};

}  // namespace engine
