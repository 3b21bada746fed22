/*
 * Turns enumerators into their names by using the numeric value as an index into one table per
 * enumeration. The ToString overloads all go through Name, which does the range check. The
 * settings reader builds its lists of accepted names from these functions, so changing a text here
 * also changes what a settings record may contain.
 */
#include "video_recording/recording_enums.h"

#include <array>

namespace Orvane::Creative::VideoRecording {
namespace {

template <size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, int32_t value) {
  // Both ends are checked before indexing: with N = 2, value 1 gives the second name, while 2 and
  // -1 give an empty view.
  return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)]
                                                      : std::string_view();
}

// In each table the position must equal the enumerator's value, and no entry may be empty, because
// ReadEnum stops counting at the first empty name.
constexpr std::array<std::string_view, 4> kFonts = {"Arial", "ArialRounded", "Calibri", "Impact"};
constexpr std::array<std::string_view, 3> kStyles = {"HandCartoonWhite", "HandCartoonSkin",
                                                     "HandRealisticWoman"};
constexpr std::array<std::string_view, 2> kModes = {"FullPointerFollow", "ClickPointerFollow"};
constexpr std::array<std::string_view, 2> kClicks = {"None", "Scale"};
// The size must grow with the enumeration: HalloweenPumpkin = 13 stands at index 13, and Hubbub =
// 20 fills the last of 21 places.
constexpr std::array<std::string_view, 21> kMusic = {
    "None",        "Adventure",        "CarpeDiem",         "Chase",
    "CoolRock",    "EnergeticRock",    "FastGamePlay",      "Fight",
    "FluffyDuck",  "FunInaBottle",     "FunnyDunkey",       "FunPuzzle_1",
    "FunPuzzle_2", "HalloweenPumpkin", "HappiestMusicEver", "Happy_1",
    "Happy_2",     "Happy_3",          "Happy_4",           "HeavenlyChoir",
    "Hubbub"};

}  // namespace

std::string_view ToString(TagLineFont value) { return Name(kFonts, static_cast<int32_t>(value)); }
std::string_view ToString(PointerStyle value) { return Name(kStyles, static_cast<int32_t>(value)); }
std::string_view ToString(PointerMode value) { return Name(kModes, static_cast<int32_t>(value)); }
std::string_view ToString(ClickStyle value) { return Name(kClicks, static_cast<int32_t>(value)); }
std::string_view ToString(MusicClip value) { return Name(kMusic, static_cast<int32_t>(value)); }

}  // namespace Orvane::Creative::VideoRecording
