/*
 * Picks a random variation whenever an animator state is entered, by writing a whole number into a
 * float parameter. The registered factory reads the parameter's name and the number of variations
 * from JSON, and the constructor hashes the name once for use on each entry.
 */
#include "game/animation/random_animation.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/data/json_reader.h"
#include "engine/scene/animator.h"

// The hash is taken from the member, as the argument has already been moved from; _blendName must
// therefore stay declared before _hash.
RandomAnimation::RandomAnimation(std::string blendName, int32_t animCount)
    : _blendName(std::move(blendName)),
      _animCount(animCount),
      _hash(engine::Animator::StringToHash(_blendName)) {}

void RandomAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetFloat(_hash, static_cast<float>(engine::Random::Range(0, _animCount)));
}

void RandomAnimation::Register() {
  engine::StateMachineBehaviour::RegisterType(kType, [](const nlohmann::json& data) {
    const engine::JsonReader reader(data);
    std::string blendName;
    // Used when the JSON gives no count; the lower limit of 1 below keeps the random range from
    // being empty.
    int32_t animCount = 4;
    if (!reader.Read("blendName", blendName, 128) || blendName.empty())
      reader.Field("blendName").Error("needs the name of the animator's float parameter to set");
    reader.Read("animCount", animCount, engine::IntRange{1, kMaxAnimCount});
    return std::make_unique<RandomAnimation>(std::move(blendName), animCount);
  });
}
