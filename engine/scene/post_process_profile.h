#pragma once
// The effects of a post-processing volume, one settings object per effect type.
#include <memory>
#include <vector>

#include "engine/scene/post_process_effect.h"

namespace engine {

class PostProcessProfile {
 public:
  // Adds settings of type T (or returns the ones there).
  template <class T>
  T* AddSettings() {
    if (T* existing = GetSetting<T>()) return existing;
    _settings.push_back(std::make_unique<T>());
    return static_cast<T*>(_settings.back().get());
  }
  template <class T>
  T* GetSetting() const {
    for (const auto& s : _settings)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  bool HasSettings() const {
    return GetSetting<T>() != nullptr;
  }
  const std::vector<std::unique_ptr<PostProcessEffectSettings>>& settings() const { return _settings; }
  // True when any effect would draw.
  bool AnyEnabled() const;

 private:
  std::vector<std::unique_ptr<PostProcessEffectSettings>> _settings;
};

}  // namespace engine
