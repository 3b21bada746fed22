#pragma once
// `redlight simulate`: plays many races headless with the autopilot, in worker processes, and
// sums them up per level, skill and reaction (see the README's "Balancing simulator").
//   redlight simulate --levels 1-7 --races 1000 --skill 0.5,0.8,0.95 [--reaction 0,0.25]
//                     [--seed-range A-B] [--jobs N] [--out results.csv] [--plot results.png]
//   redlight simulate --summarize a.csv b.csv … [--plot results.png]
#include <iosfwd>

namespace app {

// argv[0] is "simulate". Progress goes to err, as a bar when errIsTerminal. Returns 0 when every
// race ran, 1 when a race could not be played or a file could not be written, 2 for a bad flag
// or an unreadable CSV.
int RunSimulateCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                       bool errIsTerminal);

}  // namespace app
