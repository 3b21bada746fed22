#pragma once
// Opening the SQLite file behind one of the engine's stores the same way for every store: WAL
// with synchronous=FULL, an integrity check and a schema check before anything is written, and on
// damage the file (with its -wal and -shm companions) moved aside to "<file>.corrupt-<UTC
// time>[-n]" (never overwritten), both paths logged, and a fresh file started. A file another
// process holds is left alone. A store may choose another journal in its setUp step (the
// preference store uses a rollback journal). Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStoreFile {
 public:
  enum class OpenStatus { Ok, Busy, Failed };

  // How one store names itself in its log lines.
  struct Traits {
    const char* label;       // starts every line: "PreferenceStore"
    const char* table;       // a file that holds tables must hold this one to be the store's own
    const char* notSaved;    // what a failure costs: "preferences are not saved this run"
    const char* freshStart;  // what follows a move aside: "starting with defaults"
    // The journal mode set at every open; null leaves the file's own to the set-up step (each
    // change of mode is a write with several syncs, so a store never changes it back and forth).
    const char* journalMode = "WAL";
  };
  // A step of a store's open: reading only, a probe of the columns an existing file must have;
  // then its schema, statements and first read. False (with error set) marks the file as damaged
  // or foreign.
  using Step = std::function<bool(sqlite3* db, std::string& error)>;
  // Opens the store at a location (a path or ":memory:"); the store's own Open.
  using Opener = std::function<OpenStatus(const std::string& location, std::string& error)>;

  // Opens location read-write (created when missing). Until the file is known to be a healthy
  // store holding traits.table (or no table at all), and probe accepts it, it is only read, so a
  // damaged or foreign file can be moved aside exactly as it was; then WAL, synchronous=FULL and
  // setUp. On failure db is closed (null) and error says why.
  static OpenStatus Open(const std::string& location, const Traits& traits, const Step& probe,
                         const Step& setUp, sqlite3*& db, std::string& error);
  // Opens file through open; a damaged or foreign file is moved aside and open runs once more on
  // a fresh file. False when the store must live in memory this run; every case is logged.
  static bool OpenFile(const std::filesystem::path& file, const Traits& traits, const Opener& open);
  // Renames file (and its companions) to a free "<file>.corrupt-<time>[-n]" name.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                        std::string& error);
  // Closes the connection, once every statement on it is finalized.
  static void Close(sqlite3*& db);

  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  // Compiles sql on db into out; false (with error set) when it does not compile.
  static bool Prepare(sqlite3* db, const char* sql, Statement& out, std::string& error);
  // Steps a statement that returns no rows, then resets it; true when it ran to its end.
  static bool Run(sqlite3_stmt* statement);
};

}  // namespace engine
