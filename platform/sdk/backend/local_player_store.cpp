/*
 * Keeps players, their login identities, keyed texts, used receipts and trimmed logs in one SQLite
 * database. Open has to succeed first: while db_ is null, the queries and writes report failure,
 * absence or zero. The keyed reads and writes and the log calls borrow prepared statements from
 * statements_, while the other calls prepare theirs anew. Create and AppendLogEntries change
 * several rows and so wrap them in a transaction.
 */
#include "platform/sdk/backend/local_player_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <system_error>

namespace sdk::backend {

namespace {

// One prepared statement, finalized when it goes out of scope; or, made with the store's kept
// statements, borrowed from them (prepared on its first use) and given back reset.
class Statement {
 public:
  using Kept = std::map<std::string, sqlite3_stmt*, std::less<>>;

  // A failed prepare leaves stmt_ null. Bind then does nothing and Step returns SQLITE_ERROR, so a
  // caller can bind without a check and test just the step. SQLite copies the text, so `sql` may
  // come from a temporary string.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  // A kept statement is taken out of the map as a whole node, so nobody else can step or finalize
  // it while it is borrowed. On a miss the statement is prepared here and enters the map when the
  // destructor runs.
  Statement(sqlite3* db, Kept& kept, std::string_view sql) : kept_(&kept), sql_(sql) {
    if (auto found = kept.find(sql); found != kept.end()) {
      node_ = kept.extract(found);  // a second use of the same text meanwhile prepares its own
      stmt_ = node_.mapped();
      return;
    }
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      stmt_ = nullptr;
    }
  }
  // Reset and cleared, a kept statement goes back with no open row and no old values bound. If two
  // statements with the same text overlap, the first borrows the kept entry and the second
  // prepares its own. The second ends first and takes the place in the map; the first then fails
  // to insert and falls through to sqlite3_finalize, so neither leaks.
  ~Statement() {
    if (kept_ != nullptr && stmt_ != nullptr) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
      if (node_.empty()) {
        if (kept_->try_emplace(std::string(sql_), stmt_).second) return;
      } else if (kept_->insert(std::move(node_)).inserted) {
        return;
      }
    }
    sqlite3_finalize(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
  // step. Indexes count from 1, as in ?1.
  Statement& Bind(int index, std::string_view text) {
    if (stmt_) {
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // SQLITE_ERROR is neither SQLITE_ROW nor SQLITE_DONE, so callers handle a failed prepare in the
  // same branch as a failed step.
  int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  // Ready to step again with new bindings.
  void Reset() {
    if (stmt_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  // Call it just after Step returned SQLITE_ROW. The text is copied because SQLite's pointer dies
  // with the next step or reset. NULL reads as an empty string, which is how a player without a
  // display name comes out.
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  Kept* kept_ = nullptr;
  std::string_view sql_;  // a text that outlives the statement (the store's own literals)
  Kept::node_type node_;  // the kept entry while it is borrowed
};

// ReadPlayer reads these columns by position, so the order here and the indexes there must change
// together.
constexpr const char* kSelectPlayer =
    "SELECT id, created_ms, last_login_ms, display_name, origination FROM players";

LocalPlayer ReadPlayer(const Statement& statement) {
  LocalPlayer player;
  player.id = statement.Text(0);
  player.createdMillis = statement.Int(1);
  player.lastLoginMillis = statement.Int(2);
  player.displayName = statement.Text(3);
  player.origination = statement.Text(4);
  return player;
}

}  // namespace

LocalPlayerStore::LocalPlayerStore() : random_(std::random_device{}()) {}

LocalPlayerStore::~LocalPlayerStore() {
  Close();
}

// The kept statements go first, because sqlite3_close refuses to close a connection that still has
// statements. Calling it with nothing open does nothing, which lets Open start with it and the
// destructor end with it.
void LocalPlayerStore::Close() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Runs one or more statements separated by semicolons and stops at the first that fails. The
// message is allocated by SQLite and has to be freed with sqlite3_free, which accepts null.
bool LocalPlayerStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    lastError_ = message ? message : "SQLite error";
    sqlite3_free(message);
    return false;
  }
  return true;
}

namespace {

// The file beside `file` a damaged store is moved to: ".damaged", or ".damaged-2", ... when an
// earlier one is there already (an older damaged store is never overwritten).
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    // `+=` extends the file name itself, where `/` would name a child: "s.sqlite" becomes
    // "s.sqlite.damaged", then "s.sqlite.damaged-2".
    aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) return aside;
  }
}

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. Other failures, such as a locked file or a missing permission, do
// not count as damage, so they never cause the file to be moved.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

// Returns SQLITE_OK with db_ open, or an error code with db_ null and the reason in lastError_.
// `hadTables` is written just when the schema could be read, so the caller sets it beforehand. The
// tables are created after both checks have passed.
int LocalPlayerStore::OpenFile(const std::filesystem::path& file, bool* hadTables) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message and code live in it,
    // so they are read before it is closed.
    lastError_ = db_ ? sqlite3_errmsg(db_) : "cannot open the player store";
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    sqlite3_close(db_);
    db_ = nullptr;
    return code;
  }
  // A call that meets another connection's lock retries for up to two seconds before it gives up
  // with SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 2000);
  int code = SQLITE_OK;
  // Reading the schema is the first read of the file: random bytes fail here. A file whose
  // pages are damaged past its header fails the quick check.
  {
    // count(*) yields a row even for a new, empty file, so anything but SQLITE_ROW is a failed
    // read. The block finalizes the statement before the sqlite3_close further down.
    Statement tables(db_,
                     "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                     "'players'");
    if (!tables.ok() || tables.Step() != SQLITE_ROW) {
      code = sqlite3_extended_errcode(db_);
      lastError_ = sqlite3_errmsg(db_);
    } else {
      *hadTables = tables.Int(0) > 0;
    }
  }
  if (code == SQLITE_OK) {
    Statement check(db_, "PRAGMA quick_check");
    const int step = check.ok() ? check.Step() : SQLITE_ERROR;
    if (step != SQLITE_ROW) {
      code = sqlite3_extended_errcode(db_);
      lastError_ = sqlite3_errmsg(db_);
    } else if (check.Text(0) != "ok") {
      code = SQLITE_CORRUPT;
      lastError_ = "the quick check found: " + check.Text(0);
    }
  }
  // This runs at each open and leaves existing tables as they are, so a column changed here does
  // not reach a file that already has the table. display_name is UNIQUE but may be NULL, and
  // SQLite lets many NULLs coexist, so players without a name do not collide. The key (kind,
  // value) gives an identity one owner. seq is the table's rowid, and a new row gets a higher one
  // than those present, which gives the logs their order.
  if (code == SQLITE_OK && !Exec("PRAGMA journal_mode=WAL;"
                                 "CREATE TABLE IF NOT EXISTS players ("
                                 " id TEXT PRIMARY KEY,"
                                 " created_ms INTEGER NOT NULL,"
                                 " last_login_ms INTEGER NOT NULL DEFAULT 0,"
                                 " display_name TEXT UNIQUE,"
                                 " origination TEXT NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS identities ("
                                 " kind TEXT NOT NULL,"
                                 " value TEXT NOT NULL,"
                                 " player_id TEXT NOT NULL REFERENCES players(id),"
                                 " PRIMARY KEY (kind, value));"
                                 "CREATE TABLE IF NOT EXISTS player_data ("
                                 " player_id TEXT NOT NULL REFERENCES players(id),"
                                 " key TEXT NOT NULL,"
                                 " value TEXT NOT NULL,"
                                 " PRIMARY KEY (player_id, key));"
                                 "CREATE TABLE IF NOT EXISTS service_data ("
                                 " service TEXT NOT NULL,"
                                 " key TEXT NOT NULL,"
                                 " value TEXT NOT NULL,"
                                 " PRIMARY KEY (service, key));"
                                 "CREATE TABLE IF NOT EXISTS used_receipts ("
                                 " digest TEXT PRIMARY KEY,"
                                 " player_id TEXT NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS player_logs ("
                                 " seq INTEGER PRIMARY KEY,"
                                 " player_id TEXT NOT NULL,"
                                 " log TEXT NOT NULL,"
                                 " entry TEXT NOT NULL);"
                                 "CREATE INDEX IF NOT EXISTS player_logs_by_log"
                                 " ON player_logs (player_id, log, seq);")) {
    code = sqlite3_extended_errcode(db_);
    // A failed Exec must not come out as success, even if the connection has no error code to show
    // for it.
    if (code == SQLITE_OK) code = SQLITE_ERROR;
  }
  if (code != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return code;
}

// Only damage makes a new store replace the old one. After any other failure the file stays in
// place and the result is false.
bool LocalPlayerStore::Open(const std::filesystem::path& file) {
  Close();
  notice_.clear();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Asked before OpenFile, since SQLite creates a missing file and the answer would then be lost.
  const bool existed = std::filesystem::is_regular_file(file, ec);
  bool hadTables = false;
  int code = OpenFile(file, &hadTables);
  if (IsDamage(code)) {
    // Unreadable: the file is kept for inspection (or repair) and a new store starts.
    const std::filesystem::path aside = AsideName(file);
    // OpenFile has already closed the database on this path, so the file is not held open while it
    // is renamed.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      lastError_ =
          file.string() + " cannot be read (" + lastError_ + ") nor moved aside: " + ec.message();
      return false;
    }
    // The write-ahead log can hold commits that have not reached the main file, so it has to
    // follow the damaged store, and it must not lie beside the new one under the name SQLite looks
    // for. "s.sqlite-wal" becomes "s.sqlite.damaged-wal", the name that fits the moved file. A
    // failed move of these two is ignored.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = file;
      side += suffix;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      std::error_code ignored;
      if (std::filesystem::exists(side, ignored)) std::filesystem::rename(side, sideAside, ignored);
    }
    // Built before the second OpenFile, which may overwrite lastError_ with a reason of its own.
    notice_ = "The player store " + file.string() + " cannot be read (" + lastError_ +
              "): it is moved to " + aside.string() +
              " with the players it held, and a new store is started";
    hadTables = false;
    code = OpenFile(file, &hadTables);
  } else if (code == SQLITE_OK && existed && !hadTables) {
    // A file of zero bytes is a valid empty database to SQLite and passes both checks, so the
    // missing players table is the one sign of it.
    notice_ = "The player store " + file.string() +
              " was there but held no players (an emptied file): a new store is started, and "
              "a device that played before begins as a new player";
  }
  return code == SQLITE_OK;
}

std::optional<LocalPlayer> LocalPlayerStore::Find(std::string_view playerId) {
  if (!db_) return std::nullopt;
  Statement statement(db_, (std::string(kSelectPlayer) + " WHERE id = ?1").c_str());
  statement.Bind(1, playerId);
  if (statement.Step() != SQLITE_ROW) return std::nullopt;
  return ReadPlayer(statement);
}

std::optional<LocalPlayer> LocalPlayerStore::FindByIdentity(std::string_view kind,
                                                            std::string_view value) {
  if (!db_) return std::nullopt;
  // An unknown identity makes the inner select NULL, and `id = NULL` matches no row, so the result
  // is empty without a separate query.
  Statement statement(db_,
                      (std::string(kSelectPlayer) + " WHERE id = (SELECT player_id FROM identities"
                                                    " WHERE kind = ?1 AND value = ?2)")
                          .c_str());
  statement.Bind(1, kind).Bind(2, value);
  if (statement.Step() != SQLITE_ROW) return std::nullopt;
  return ReadPlayer(statement);
}

std::optional<std::string> LocalPlayerStore::IdentityOf(std::string_view playerId,
                                                        std::string_view kind) {
  if (!db_) return std::nullopt;
  // A player can hold several values of one kind when Link ran without `onePerPlayer`. The query
  // sets no order, so which of them comes back is then not defined.
  Statement statement(db_, "SELECT value FROM identities WHERE player_id = ?1 AND kind = ?2");
  statement.Bind(1, playerId).Bind(2, kind);
  if (statement.Step() != SQLITE_ROW) return std::nullopt;
  return statement.Text(0);
}

// Turns the random bits into 16 hex digits, lowest four bits first: 0x2F gives "F2" and then
// fourteen zeros. Uniqueness is left to the primary key, on which the insert in Create would fail.
std::string LocalPlayerStore::NewId() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  uint64_t bits = random_();
  std::string id(16, '0');
  for (char& c : id) {
    c = kHex[bits & 0xF];
    bits >>= 4;
  }
  return id;
}

// The player and its first identity are written together or not at all. If the identity already
// belongs to someone, its primary key refuses the second insert and the rollback removes the new
// player row too. The login time is left to RecordLogin.
std::optional<LocalPlayer> LocalPlayerStore::Create(std::string_view kind, std::string_view value,
                                                    std::string_view origination,
                                                    int64_t nowMillis) {
  if (!db_ || !Exec("BEGIN IMMEDIATE;")) return std::nullopt;
  LocalPlayer player;
  player.id = NewId();
  player.createdMillis = nowMillis;
  player.origination = std::string(origination);
  Statement insertPlayer(db_,
                         "INSERT INTO players (id, created_ms, origination) VALUES (?1, ?2, ?3)");
  insertPlayer.Bind(1, player.id).Bind(2, nowMillis).Bind(3, origination);
  Statement insertIdentity(db_,
                           "INSERT INTO identities (kind, value, player_id) VALUES (?1, ?2, ?3)");
  insertIdentity.Bind(1, kind).Bind(2, value).Bind(3, player.id);
  if (insertPlayer.Step() != SQLITE_DONE || insertIdentity.Step() != SQLITE_DONE) {
    // Read before the rollback, which replaces the connection's error message with its own
    // outcome.
    lastError_ = sqlite3_errmsg(db_);
    Exec("ROLLBACK;");
    return std::nullopt;
  }
  if (!Exec("COMMIT;")) return std::nullopt;
  return player;
}

// True means that the update ran, not that it found the player: an unknown id changes no row and
// still ends in SQLITE_DONE.
bool LocalPlayerStore::RecordLogin(std::string_view playerId, int64_t nowMillis) {
  if (!db_) return false;
  Statement statement(db_, "UPDATE players SET last_login_ms = ?1 WHERE id = ?2");
  statement.Bind(1, nowMillis).Bind(2, playerId);
  return statement.Step() == SQLITE_DONE;
}

// Both refusals come before the first write, so a refused link leaves the table as it was. Say A
// owns value v1 and B owns v2 of the same kind. When B links v1 without `force`, the answer is
// ClaimedByAnother. With `force` and `onePerPlayer`, v2 is deleted and v1 passes to B.
LocalPlayerStore::LinkOutcome LocalPlayerStore::Link(std::string_view kind, std::string_view value,
                                                     std::string_view playerId, bool force,
                                                     bool onePerPlayer) {
  if (!db_) return LinkOutcome::Failed;
  Statement find(db_, "SELECT player_id FROM identities WHERE kind = ?1 AND value = ?2");
  find.Bind(1, kind).Bind(2, value);
  int step = find.Step();
  if (step == SQLITE_ROW) {
    std::string owner = find.Text(0);
    if (owner == playerId) return LinkOutcome::Linked;
    if (!force) return LinkOutcome::ClaimedByAnother;
  } else if (step != SQLITE_DONE) {
    return LinkOutcome::Failed;
  }
  if (onePerPlayer) {
    Statement other(
        db_, "SELECT value FROM identities WHERE kind = ?1 AND player_id = ?2 AND value <> ?3");
    other.Bind(1, kind).Bind(2, playerId).Bind(3, value);
    const int found = other.Step();
    if (found == SQLITE_ROW) {
      if (!force) return LinkOutcome::AlreadyLinked;
      // No exception for `value` is needed: had the player owned it already, the method would have
      // returned Linked above.
      Statement drop(db_, "DELETE FROM identities WHERE kind = ?1 AND player_id = ?2");
      drop.Bind(1, kind).Bind(2, playerId);
      if (drop.Step() != SQLITE_DONE) return LinkOutcome::Failed;
    } else if (found != SQLITE_DONE) {
      return LinkOutcome::Failed;
    }
  }
  // One statement covers both a new identity, which is inserted, and a forced takeover, where the
  // existing row gets the new owner.
  Statement upsert(db_,
                   "INSERT INTO identities (kind, value, player_id) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (kind, value) DO UPDATE SET player_id = excluded.player_id");
  upsert.Bind(1, kind).Bind(2, value).Bind(3, playerId);
  return upsert.Step() == SQLITE_DONE ? LinkOutcome::Linked : LinkOutcome::Failed;
}

LocalPlayerStore::NameOutcome LocalPlayerStore::SetDisplayName(std::string_view playerId,
                                                               std::string_view name) {
  if (!db_) return NameOutcome::Failed;
  Statement statement(db_, "UPDATE players SET display_name = ?1 WHERE id = ?2");
  statement.Bind(1, name).Bind(2, playerId);
  int step = statement.Step();
  // No changed row means that there is no player with this id. Setting the name a player already
  // has still counts as a change and answers Set.
  if (step == SQLITE_DONE) return sqlite3_changes(db_) > 0 ? NameOutcome::Set : NameOutcome::Failed;
  // The UNIQUE rule on display_name refused the update. It compares bytes, so "Bob" and "bob" are
  // two names.
  if (step == SQLITE_CONSTRAINT) return NameOutcome::Taken;
  lastError_ = sqlite3_errmsg(db_);
  return NameOutcome::Failed;
}

// Serves player_data and service_data alike. `sql` has to take the owner as ?1 and the key as ?2
// and select the value first, and it has to be a literal, because the kept statement refers to its
// text. `value` is changed just for Found. Absent and Failed are kept apart so that a caller does
// not take a read error for data never written.
LocalPlayerStore::DataOutcome LocalPlayerStore::ReadKeyed(const char* sql, std::string_view owner,
                                                          std::string_view key,
                                                          std::string& value) {
  if (!db_) return DataOutcome::Failed;
  Statement statement(db_, statements_, sql);
  statement.Bind(1, owner).Bind(2, key);
  const int step = statement.Step();
  if (step == SQLITE_ROW) {
    value = statement.Text(0);
    return DataOutcome::Found;
  }
  if (step == SQLITE_DONE) return DataOutcome::Absent;
  lastError_ = sqlite3_errmsg(db_);
  return DataOutcome::Failed;
}

// The counterpart of ReadKeyed, with the value as ?3 and the same demand for a literal.
bool LocalPlayerStore::WriteKeyed(const char* sql, std::string_view owner, std::string_view key,
                                  std::string_view value) {
  if (!db_) return false;
  Statement statement(db_, statements_, sql);
  statement.Bind(1, owner).Bind(2, key).Bind(3, value);
  if (statement.Step() == SQLITE_DONE) return true;
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

LocalPlayerStore::DataOutcome LocalPlayerStore::ReadData(std::string_view playerId,
                                                         std::string_view key, std::string& value) {
  return ReadKeyed("SELECT value FROM player_data WHERE player_id = ?1 AND key = ?2", playerId, key,
                   value);
}

bool LocalPlayerStore::WriteData(std::string_view playerId, std::string_view key,
                                 std::string_view value) {
  // `excluded` is the row that met the conflict, so an existing key gets the new value in place
  // and stays a single row.
  return WriteKeyed(
      "INSERT INTO player_data (player_id, key, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value",
      playerId, key, value);
}

LocalPlayerStore::DataOutcome LocalPlayerStore::ReadServiceData(std::string_view service,
                                                                std::string_view key,
                                                                std::string& value) {
  return ReadKeyed("SELECT value FROM service_data WHERE service = ?1 AND key = ?2", service, key,
                   value);
}

bool LocalPlayerStore::WriteServiceData(std::string_view service, std::string_view key,
                                        std::string_view value) {
  return WriteKeyed(
      "INSERT INTO service_data (service, key, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (service, key) DO UPDATE SET value = excluded.value",
      service, key, value);
}

bool LocalPlayerStore::AppendLog(std::string_view playerId, std::string_view log,
                                 std::string_view entry, int64_t keep) {
  // A batch of one, so a single entry gets the same transaction and trimming.
  return AppendLogEntries(playerId, log, {std::string(entry)}, keep);
}

// Adds the entries in order, trims the log to its latest `keep` and, when `eraseKey` is given,
// deletes that key of the player's data. All of it is one transaction, so the key cannot vanish
// without the entries being stored, nor the other way round.
bool LocalPlayerStore::AppendLogEntries(std::string_view playerId, std::string_view log,
                                        const std::vector<std::string>& entries, int64_t keep,
                                        std::string_view eraseKey) {
  if (!db_ || !Exec("BEGIN IMMEDIATE;")) return false;
  // Takes the error text before the rollback replaces it, and returns false so that a failing step
  // can end with `return fail()`.
  auto fail = [&] {
    lastError_ = sqlite3_errmsg(db_);
    Exec("ROLLBACK;");
    return false;
  };
  {
    Statement insert(db_, statements_,
                     "INSERT INTO player_logs (player_id, log, entry) VALUES (?1, ?2, ?3)");
    // With no entries the loop never steps, so a failed prepare would go unnoticed without this
    // test.
    if (!insert.ok()) return fail();
    for (const std::string& entry : entries) {
      // SQLite refuses new bindings on a statement that was stepped and not reset, so the second
      // entry would fail without this.
      insert.Reset();
      insert.Bind(1, playerId).Bind(2, log).Bind(3, entry);
      if (insert.Step() != SQLITE_DONE) return fail();
    }
    // Everything older than the latest `keep` entries goes, found through the index.
    Statement trim(db_, statements_,
                   "DELETE FROM player_logs WHERE player_id = ?1 AND log = ?2 AND seq <="
                   " (SELECT seq FROM player_logs WHERE player_id = ?1 AND log = ?2"
                   " ORDER BY seq DESC LIMIT 1 OFFSET ?3)");
    // With `keep` 3 and rows 1 to 5, the descending list skips 5, 4 and 3 and lands on 2, so rows
    // 1 and 2 go. With three rows or fewer the inner select is NULL and nothing is deleted. Zero
    // empties the log, and a negative number counts as zero.
    trim.Bind(1, playerId).Bind(2, log).Bind(3, std::max<int64_t>(keep, 0));
    if (trim.Step() != SQLITE_DONE) return fail();
    // Erasing a key the player does not have deletes no row and still succeeds.
    if (!eraseKey.empty()) {
      Statement erase(db_, statements_,
                      "DELETE FROM player_data WHERE player_id = ?1 AND key = ?2");
      erase.Bind(1, playerId).Bind(2, eraseKey);
      if (erase.Step() != SQLITE_DONE) return fail();
    }
  }
  return Exec("COMMIT;");
}

// Gives the entries oldest first. A log without entries is a success with an empty list. After a
// failure partway, `entries` holds the rows read until then, so it counts just when the result is
// true.
bool LocalPlayerStore::ReadLog(std::string_view playerId, std::string_view log,
                               std::vector<std::string>& entries) {
  entries.clear();
  if (!db_) return false;
  Statement statement(db_, statements_,
                      "SELECT entry FROM player_logs WHERE player_id = ?1 AND log = ?2"
                      " ORDER BY seq");
  statement.Bind(1, playerId).Bind(2, log);
  int step = SQLITE_ROW;
  while ((step = statement.Step()) == SQLITE_ROW) entries.push_back(statement.Text(0));
  if (step == SQLITE_DONE) return true;
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

// The insert itself is the test, so there is no gap between asking and recording: of two calls
// with one digest, just one gets Recorded. The second is ignored by the primary key, changes no
// row and answers AlreadyUsed, and the first player stays on record.
LocalPlayerStore::ReceiptOutcome LocalPlayerStore::RecordReceipt(std::string_view digest,
                                                                 std::string_view playerId) {
  if (!db_) return ReceiptOutcome::Failed;
  Statement statement(db_,
                      "INSERT OR IGNORE INTO used_receipts (digest, player_id) VALUES (?1, ?2)");
  statement.Bind(1, digest).Bind(2, playerId);
  if (statement.Step() != SQLITE_DONE) {
    lastError_ = sqlite3_errmsg(db_);
    return ReceiptOutcome::Failed;
  }
  return sqlite3_changes(db_) == 1 ? ReceiptOutcome::Recorded : ReceiptOutcome::AlreadyUsed;
}

int64_t LocalPlayerStore::PagesWritten() const {
  if (!db_) return 0;
  int current = 0;
  int highest = 0;
  // The counter belongs to this connection and is not reset by reading, so the difference of two
  // calls gives the pages written between them. Reopening the store starts it again from zero.
  sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, /*reset=*/0);
  return current;
}

// Looks without recording. False also covers a closed store and a failed query; RecordReceipt
// tells these cases apart.
bool LocalPlayerStore::IsReceiptUsed(std::string_view digest) {
  if (!db_) return false;
  Statement statement(db_, "SELECT 1 FROM used_receipts WHERE digest = ?1");
  statement.Bind(1, digest);
  return statement.Step() == SQLITE_ROW;
}

}  // namespace sdk::backend
