#pragma once
// A sound known by its resource name ("Sounds/Shot" -> the file the mixer finds for it) and its
// length. Clips are shared and immutable; the installed mixer loads and caches them.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds at pitch 1

  // The clip of that resource name from the installed mixer, or null when it has none.
  static std::shared_ptr<const AudioClip> Load(std::string_view name);
  // A clip made in code (tests, generated sounds).
  static std::shared_ptr<const AudioClip> Create(std::string name, float length);
};

}  // namespace engine
