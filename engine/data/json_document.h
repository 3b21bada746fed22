#pragma once
// A parsed JSON resource and where it came from (what Resources::LoadJson gives). Only the code
// that reads a document's data includes this, and with it nlohmann/json.hpp.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Its implicit moves are noexcept: clang-tidy's exception-escape walks into nlohmann::json code
// that cannot throw there.
struct JsonDocument {  // NOLINT(bugprone-exception-escape)
  std::string name;
  std::filesystem::path file;
  nlohmann::json data;
};

}  // namespace engine
