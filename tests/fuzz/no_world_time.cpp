// The fuzz targets run without a world: the one clock reading their code makes (the frame
// number in SDK log lines) is frame 0, as before a world's first frame. This replaces
// engine/core/time.cpp, which would bring in the whole world, in these targets only.
#include "engine/core/time.h"

namespace engine {

int64_t Time::FrameCount() { return 0; }

}  // namespace engine
