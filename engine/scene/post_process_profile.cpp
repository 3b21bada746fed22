/*
 * Tells whether a profile has an enabled effect, stopping at the first; an empty one has none.
 */
#include "engine/scene/post_process_profile.h"

namespace engine {

bool PostProcessProfile::AnyEnabled() const {
  for (const auto& s : _settings)
    if (s->IsEnabledAndSupported()) return true;
  return false;
}

}  // namespace engine
