#pragma once
// The settings' enumerations. Each feature names its own as a nested alias
// (PointerVisualComponent::PointerStyle and so on); values outside an enumeration are kept as
// read, because each feature has a rule for them.
#include <cstdint>
#include <string_view>

namespace Orvane::Creative::VideoRecording {

enum class TagLineFont : int32_t { Arial = 0, ArialRounded = 1, Calibri = 2, Impact = 3 };
enum class PointerStyle : int32_t { HandCartoonWhite = 0, HandCartoonSkin = 1, HandRealisticWoman = 2 };
enum class PointerMode : int32_t { FullPointerFollow = 0, ClickPointerFollow = 1 };
enum class ClickStyle : int32_t { None = 0, Scale = 1 };
enum class MusicClip : int32_t {
  None = 0,
  Adventure = 1,
  CarpeDiem = 2,
  Chase = 3,
  CoolRock = 4,
  EnergeticRock = 5,
  FastGamePlay = 6,
  Fight = 7,
  FluffyDuck = 8,
  FunInaBottle = 9,
  FunnyDunkey = 10,
  FunPuzzle_1 = 11,
  FunPuzzle_2 = 12,
  HalloweenPumpkin = 13,
  HappiestMusicEver = 14,
  Happy_1 = 15,
  Happy_2 = 16,
  Happy_3 = 17,
  Happy_4 = 18,
  HeavenlyChoir = 19,
  Hubbub = 20,
};

// The enumerator's name, exactly; "" for a value outside the enumeration.
std::string_view ToString(TagLineFont value);
std::string_view ToString(PointerStyle value);
std::string_view ToString(PointerMode value);
std::string_view ToString(ClickStyle value);
std::string_view ToString(MusicClip value);

}  // namespace Orvane::Creative::VideoRecording
