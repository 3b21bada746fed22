#include "minigames/redlight/race_shell.h"

#include "engine/core/access_points.h"

namespace MiniGames::RedLight::Scripts {
namespace {
RaceShell* g_shell = nullptr;
}

RaceShell* RaceShell::Current() { return g_shell; }
void RaceShell::Install(RaceShell* shell) { g_shell = shell; }
void RaceShell::RegisterAccessPoints() {
  engine::AccessPoints::Register("RedLight.RaceShell", [] { g_shell = nullptr; });
}

}  // namespace MiniGames::RedLight::Scripts
