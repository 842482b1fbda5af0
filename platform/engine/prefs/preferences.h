// The engine's key-value preferences store: small typed values (text, 32-bit integers, floats)
// under text keys, kept between runs in an SQLite database in the data folder.
//
//   auto prefs = engine::Preferences::Open(dataFolder);   // the app, once at start-up
//   engine::Preferences::SetInstance(prefs.get());
//   ...
//   auto& p = engine::Preferences::Instance();              // game code
//   p.SetInt("_setUserNameFailedAttempts", n + 1);
//   p.Save();
//
// Durability: every Set and Delete is committed to the database at once, in its own
// transaction, so it survives the process being killed right after the call. Save() also moves
// the committed changes into the main database file with a sync to disk, so that they survive a
// power loss, and retries any write that failed before (a failed write is logged and kept in
// memory until then). Destroying the store saves it.
//
// Values are typed: GetInt on a key that holds text (or a float) gives the default, as does any
// getter on a missing key. Keys and values are bound as statement parameters, never spliced into
// SQL, so any text is a safe key.
//
// A database file that cannot be read (corrupted, or not a database) is moved aside to
// "preferences.db.corrupt", logged as an error, and the store starts empty in a new file; if no
// file can be written the store keeps its values in memory for the run. Nothing here throws.
//
// Not for: large or structured data (use a file or the game's own storage); other threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.db";

  // Opens, creating it and the folder if needed, the store in folder/preferences.db.
  static std::unique_ptr<Preferences> Open(const std::filesystem::path& folder);
  // A store that keeps its values in memory only (unit tests).
  static std::unique_ptr<Preferences> InMemory();
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int32_t value);
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // True when everything is on disk (always true in memory).
  bool Save();

  // Whether values are kept in a database file (false in memory, or when no file could be
  // opened).
  bool IsPersistent() const { return db_ != nullptr; }
  const std::filesystem::path& FilePath() const { return path_; }

  // The store game code uses, installed by the app (or a test). Without one installed, an
  // in-memory store of the process (a warning is logged once).
  static Preferences& Instance();
  static void SetInstance(Preferences* preferences);

 private:
  using Value = std::variant<std::string, int32_t, float>;
  Preferences() = default;

  bool OpenFile(const std::filesystem::path& file);
  void CloseFile();
  bool Load();
  void Put(std::string_view key, Value value);
  bool Commit();
  void LogSqlError(std::string_view what) const;

  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;  // keys written since the last successful commit
  bool pendingDeleteAll_ = false;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  // The SQLite code of the last failure LogSqlError reported: only a corrupt file or one that is
  // not a database is moved aside.
  mutable int lastErrorCode_ = 0;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace engine
