#pragma once
// What the engine is told about the product it runs: the application's product name, the
// window's title and the folder under the user's data directory that holds its stores.
namespace app::product {

inline constexpr const char* kName = "RedLight";
inline constexpr const char* kWindowTitle = "Red Light";
inline constexpr const char* kDataFolder = "redlight";

}  // namespace app::product
