#pragma once
// `redlight outbox [--data-dir DIR] [--clear]`: prints the outbox of the SDK's local services as
// JSON lines, oldest first ({"service", "time" (UTC, ISO 8601), "kind", "name", "parameters"}),
// or empties it. A missing outbox prints nothing and is not created.
#include <iosfwd>

namespace app {

// argv[0] is "outbox". Returns the exit code: 0, or 2 for a bad flag.
int RunOutboxCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
