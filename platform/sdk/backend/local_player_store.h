// The embedded backend's players, kept in SQLite so that a second run continues.
//
// A player is found by an identity (kind and value: an Android device id, a custom id, ...)
// that is linked to it; the game server keeps each player's state beside it, as texts by key
// (ReadData, WriteData). Values are bound as statement parameters, never spliced into SQL.
// Failures are reported as empty results and a text in LastError(); nothing throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk::backend {

struct LocalPlayer {
  std::string id;
  int64_t createdMillis = 0;
  int64_t lastLoginMillis = 0;  // 0 before the first login
  std::string displayName;      // empty until set
  std::string origination;      // "Android", "IOS", "CustomId", "Facebook"
};

class LocalPlayerStore {
 public:
  LocalPlayerStore();
  ~LocalPlayerStore();
  LocalPlayerStore(const LocalPlayerStore&) = delete;
  LocalPlayerStore& operator=(const LocalPlayerStore&) = delete;

  // Opens or creates the database file (and its folder). False on failure. A file that is not a
  // database or whose pages are damaged is moved aside (to "<file>.damaged", or
  // ".damaged-2"... when that is taken), with its -wal and -shm files, and a new store is
  // started; Notice() then says so, as it does for a file that was there but held no players.
  bool Open(const std::filesystem::path& file);
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& LastError() const { return lastError_; }
  // What the last Open did to an existing file that a player's state was lost or set aside
  // in, in one line naming the file(s); empty when the store opened as it was.
  const std::string& Notice() const { return notice_; }

  std::optional<LocalPlayer> Find(std::string_view playerId);
  std::optional<LocalPlayer> FindByIdentity(std::string_view kind, std::string_view value);
  // The value of the player's identity of `kind` (an e-mail account's address), or nothing.
  std::optional<std::string> IdentityOf(std::string_view playerId, std::string_view kind);
  // A new player with that identity linked.
  std::optional<LocalPlayer> Create(std::string_view kind, std::string_view value,
                                    std::string_view origination, int64_t nowMillis);
  bool RecordLogin(std::string_view playerId, int64_t nowMillis);

  enum class LinkOutcome { Linked, ClaimedByAnother, AlreadyLinked, Failed };
  // Links the identity to the player; one linked to another player moves only when forced.
  // With `onePerPlayer`, a player who has another identity of the kind is refused
  // (AlreadyLinked) unless forced, which replaces it.
  LinkOutcome Link(std::string_view kind, std::string_view value, std::string_view playerId,
                   bool force, bool onePerPlayer = false);

  enum class NameOutcome { Set, Taken, Failed };
  // Display names are unique among the players.
  NameOutcome SetDisplayName(std::string_view playerId, std::string_view name);

  // The player's own data kept by the game server: one text per key, written whole.
  enum class DataOutcome { Found, Absent, Failed };
  DataOutcome ReadData(std::string_view playerId, std::string_view key, std::string& value);
  bool WriteData(std::string_view playerId, std::string_view key, std::string_view value);

  // Data of the backend's own in-process services (the consent platform's guests, say), one
  // text per service and key, written whole.
  DataOutcome ReadServiceData(std::string_view service, std::string_view key, std::string& value);
  bool WriteServiceData(std::string_view service, std::string_view key, std::string_view value);
  // The player's append-only logs: one row per entry, so that adding an entry costs the same
  // whatever the log holds. AppendLog adds `entry` to the named log and, in the same
  // transaction, drops the oldest entries beyond the latest `keep`. ReadLog gives the entries
  // oldest first (false on failure).
  bool AppendLog(std::string_view playerId, std::string_view log, std::string_view entry,
                 int64_t keep);
  bool ReadLog(std::string_view playerId, std::string_view log, std::vector<std::string>& entries);
  // Adds several entries at once, oldest first, with the same trim; with `eraseKey`, the player's
  // data under that key goes in the same transaction (a log moved out of a data text).
  bool AppendLogEntries(std::string_view playerId, std::string_view log,
                        const std::vector<std::string>& entries, int64_t keep,
                        std::string_view eraseKey = {});

  // Purchase receipts granted, title-wide: a receipt counts once whichever player sends it.
  // RecordReceipt is AlreadyUsed when the digest was recorded before.
  enum class ReceiptOutcome { Recorded, AlreadyUsed, Failed };
  ReceiptOutcome RecordReceipt(std::string_view digest, std::string_view playerId);
  bool IsReceiptUsed(std::string_view digest);

  // Database pages written to the file so far: what the store's writes cost, counted the same on
  // any machine.
  int64_t PagesWritten() const;

  // A random id of 16 upper-case hexadecimal digits.
  std::string NewId();

 private:
  bool Exec(const char* sql);
  // One text by its two-part key: `sql` selects (or upserts) ?3 by ?1 and ?2.
  DataOutcome ReadKeyed(const char* sql, std::string_view owner, std::string_view key,
                        std::string& value);
  bool WriteKeyed(const char* sql, std::string_view owner, std::string_view key,
                  std::string_view value);
  // Opens the file and makes the tables; the SQLite result code (SQLITE_OK, 0, on success).
  int OpenFile(const std::filesystem::path& file, bool* hadTables);

  // Closes the file, with the statements kept for it.
  void Close();

  sqlite3* db_ = nullptr;
  // The statements of the calls made again and again (the data, the logs), prepared once per
  // open file and reset after each use; a statement in use is out of the map until it is back.
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
  std::string lastError_;
  std::string notice_;
  std::mt19937_64 random_;
};

}  // namespace sdk::backend
