// The embedded backend's players, kept in SQLite so that a second run continues.
//
// A player is found by an identity (kind and value: an Android device id, a custom id, ...)
// that is linked to it; the game server keeps each player's state beside it, as texts by key
// (ReadData, WriteData). Values are bound as statement parameters, never spliced into SQL.
// Failures are reported as empty results and a text in LastError(); nothing throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

struct sqlite3;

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

  // Opens or creates the database file (and its folder). False on failure.
  bool Open(const std::filesystem::path& file);
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& LastError() const { return lastError_; }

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

  // Purchase receipts granted, title-wide: a receipt counts once whichever player sends it.
  // RecordReceipt is AlreadyUsed when the digest was recorded before.
  enum class ReceiptOutcome { Recorded, AlreadyUsed, Failed };
  ReceiptOutcome RecordReceipt(std::string_view digest, std::string_view playerId);
  bool IsReceiptUsed(std::string_view digest);

  // A random id of 16 upper-case hexadecimal digits.
  std::string NewId();

 private:
  bool Exec(const char* sql);

  sqlite3* db_ = nullptr;
  std::string lastError_;
  std::mt19937_64 random_;
};

}  // namespace sdk::backend
