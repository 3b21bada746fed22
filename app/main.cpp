// The Red Light executable.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/headless_run.h"

int main(int argc, char** argv) {
  CLI::App cli{"Red Light"};
  bool headless = false;
  app::HeadlessOptions options;
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_flag("--autoplay", options.autoplay, "play without a person");
  cli.add_option("--frames", options.frames, "stop after this many frames")->check(CLI::PositiveNumber);
  cli.add_option("--seed", options.seed, "random seed");
  cli.add_option("--data-dir", options.dataDir, "folder of the stored preferences (default: in memory)");
  cli.add_option("--assets", options.assets, "resources root")->check(CLI::ExistingDirectory);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (!headless) fmt::print("no desktop player in this build yet; running headless\n");
  return app::RunHeadless(options);
}
