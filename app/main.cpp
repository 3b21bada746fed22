// The Red Light executable.
#include <CLI/CLI.hpp>

#include "app/headless_demo.h"

int main(int argc, char** argv) {
  CLI::App cli{"Red Light"};
  bool headless = false, autoplay = false;
  int frames = 36000;
  unsigned seed = 1;
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_flag("--autoplay", autoplay, "play without a person");
  cli.add_option("--frames", frames, "stop after this many frames")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "random seed");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  return app::RunHeadlessDemo(frames, seed);
}
