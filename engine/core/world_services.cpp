/*
 * Hands a bundle of services to a world that is being built, so that the static facades find them
 * there. Each service that was given moves into its facade's Install while that world is current,
 * and a null one is skipped, which leaves the facade to its default. The random seed has no empty
 * state, so it is applied on every call.
 */
#include "engine/core/world_services.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/player_prefs.h"
#include "engine/data/preference_store.h"
#include "engine/data/resources.h"
#include "engine/scene/audio_mixer.h"
#include "engine/services/application.h"
#include "engine/services/haptics.h"
#include "engine/services/link_opener.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "engine/services/wall_clock.h"

namespace engine {

// Defaulted here and not in the header, which only forward-declares the service classes:
// destroying a unique_ptr needs the complete type.
WorldServices::WorldServices() = default;
WorldServices::~WorldServices() = default;
WorldServices::WorldServices(WorldServices&&) noexcept = default;
WorldServices& WorldServices::operator=(WorldServices&&) noexcept = default;

namespace detail {
// Called by the world's constructor, with the world current: what the bundle holds replaces the
// defaults, which each facade makes on first use otherwise.
void InstallServices(World& world, WorldServices&& services) {
  // Install is given no world, so the current one decides where a service lands. The scope has to
  // last until the final call below.
  CurrentWorldScope current(world);
  if (services.wallClock) WallClock::Install(std::move(services.wallClock));
  if (services.application) Application::Install(std::move(services.application));
  if (services.screen) Screen::Install(std::move(services.screen));
  if (services.network) Network::Install(std::move(services.network));
  if (services.linkOpener) LinkOpener::Install(std::move(services.linkOpener));
  if (services.haptics) Haptics::Install(std::move(services.haptics));
  if (services.audioMixer) AudioMixer::Install(std::move(services.audioMixer));
  if (services.preferences) PlayerPrefs::Install(std::move(services.preferences));
  if (!services.resourcesRoot.empty()) Resources::SetRoot(std::move(services.resourcesRoot));
  Random::InitState(services.randomSeed);
}
}  // namespace detail

}  // namespace engine
