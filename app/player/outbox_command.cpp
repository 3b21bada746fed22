/*
 * Reads or empties the stored event file from the command line, without starting a game. The flags
 * settle which folder to look in, a missing file ends the command early, and otherwise the opened
 * outbox is either cleared or walked event by event. Events go to the output stream, while notes
 * about clearing go to the error stream, so piped output holds nothing but JSON.
 */
#include "app/player/outbox_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/player/product.h"
#include "engine/data/json_parse.h"
#include "engine/data/preference_store.h"
#include "marketing_sdk/production/services/outbox.h"

namespace app {
namespace {

using Orvane::MarketingSDK::Production::Services::Outbox;

// Rows are ours, but the file is outside input: a row that does not read back shows as null.
nlohmann::ordered_json Parameters(const std::string& text) {
  nlohmann::json parsed;
  // ParseJson gives a true result on failure. Valid JSON that is not an object is turned down too:
  // the text [1] comes out as null.
  if (engine::ParseJson(text, parsed, 8) || !parsed.is_object()) return nullptr;
  // Reparsed in order: the names keep the order the service got them in.
  return nlohmann::ordered_json::parse(text, nullptr, false);
}

}  // namespace

int RunOutboxCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App cli{"Prints the outbox of the marketing SDK's local services as JSON lines, oldest first."};
  cli.name("redlight outbox");
  std::string dataDir;
  bool clear = false;
  cli.add_option("--data-dir", dataDir, "folder of the stored preferences and the outbox");
  cli.add_flag("--clear", clear, "empty the outbox instead");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A help request exits with 0; any other code from CLI11 is folded into 2.
    const int code = cli.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  const std::filesystem::path folder =
      dataDir.empty() ? engine::PreferenceStore::DefaultDataDirectory(product::kDataFolder)
                      : std::filesystem::path(dataDir);
  const std::filesystem::path file = folder / Outbox::kFileName;
  std::error_code ec;
  // With an error_code this check does not throw, so a path that cannot be examined counts as
  // missing and also ends with 0.
  if (!std::filesystem::exists(file, ec)) {
    if (clear) err << "redlight outbox: no outbox at " << file.string() << "\n";
    return 0;
  }
  auto outbox = Outbox::OpenFile(file);
  if (clear) {
    // The count has to be read before Clear, or the message would have nothing left to report.
    const int64_t count = outbox->Count();
    if (!outbox->Clear()) return 1;
    err << "redlight outbox: emptied " << file.string() << " (" << count << " events)\n";
    return 0;
  }
  outbox->ForEach([&](const Outbox::Event& e) {
    nlohmann::ordered_json line;
    line["service"] = e.service;
    line["time"] = e.time.ToIsoString();
    line["kind"] = e.kind;
    line["name"] = e.name;
    line["parameters"] = Parameters(e.parameters);
    // An indent of -1 keeps each event on one line, and the replace handler swaps invalid UTF-8
    // for a replacement character where dump would otherwise throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  });
  return 0;
}

}  // namespace app
