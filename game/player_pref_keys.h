#pragma once
// Keys of the game's stored settings and the sound setting's accessors.
#include <cstdint>

class PlayerPrefKeys {
 public:
  static constexpr const char* IsSoundEnabled = "IsSoundEnabled";
  static constexpr const char* IsVibrationEnabled = "IsVibrationEnabled";

  // The stored sound setting; a missing key is stored as 1 and read as 1.
  static int32_t GetIsSoundEnabled();
  static void SetIsSoundEnabled(int32_t value);
};
