#pragma once
// AutoAnimation components from authored data, through the checked JSON reader. The fields are
// the component's members:
//   {"startTime": "OnEnable", "loop": true, "pingpong": false, "additiveLoop": false,
//    "applyRootMotion": true, "speed": 0.5, "speedMultiplier": 1, "startDelay": 0.2,
//    "isEnabled": true,
//    "position": {"y": curve}, "rotation": {"local": true, "z": curve}, "scale": {"allAnim": curve}}
// with curves as animation_curve_reader.h reads them. A channel's axis curve ("x", "y", "z")
// turns its axis on and "allAnim" turns "all" on, unless "xEnabled" (...) or "all" say otherwise.
// speed and speedMultiplier lie within +-100, startDelay within a day.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/data/json_reader.h"

namespace engine {
class GameObject;
}

class AutoAnimation;

// Reads the authored fields into animation (absent fields keep their values).
void ReadFields(const engine::JsonReader& reader, AutoAnimation& animation);

// Adds an AutoAnimation for each entry of the "autoAnimations" list of node to the object at the
// entry's "path" below root ("" or absent: root itself); an unknown path is an error and skipped.
// The list may instead be the name of a JSON resource holding it ({"autoAnimations": [...]}), so
// many templates share one; fallbackResource serves so when node has no list.
void AddAutoAnimations(engine::GameObject& root, const engine::JsonReader& node,
                       std::string_view fallbackResource = {});
void AddAutoAnimations(engine::GameObject& root, const nlohmann::json& data);

// Registers the ambient animation types: RandomAnimation for controller JSON and the
// "AutoAnimation" UI component.
void RegisterAmbientAnimation();
