#pragma once
// A headless demonstration world that prints what happens frame by frame: a light that turns
// green and red on a timer and a runner that runs on green and stops on red.

namespace app {

// Runs frames at 60 fps until the runner arrives or maxFrames pass; returns the exit code.
int RunHeadlessDemo(int maxFrames, unsigned seed);

}  // namespace app
