#pragma once
// The marketing SDK's side of a player run: the production platforms registered beside the dummy
// ones, the settings asset chosen with --marketing-settings, and the local service layers over the
// outbox file of the data folder (opened when a production platform first uses a service).
#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace app {

// Call before the scene (and so the SDK component) is built.
void SetUpMarketingServices(engine::World& world, const std::filesystem::path& dataDirectory,
                            const std::string& settingsAsset);

}  // namespace app
