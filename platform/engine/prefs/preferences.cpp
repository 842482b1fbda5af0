/*
 * Keeps all values in a map that answers the getters, and mirrors changes into an SQLite table.
 * Open loads the table into the map; after that a setter or delete changes the map first, queues
 * the key in pending_ and calls Commit, which writes the queue in one transaction. A null db_ is
 * what makes a store memory-only, whether by choice or after a failed open, and the writing
 * methods then stop at the map.
 */
#include "platform/engine/prefs/preferences.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/log/log.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so changing one would make existing files read
// wrongly.
enum Kind : int { kText = 0, kInt = 1, kFloat = 2 };

// Not owned: whoever installs the store keeps it alive, and its destructor clears this pointer.
Preferences* g_instance = nullptr;

// Runs a statement without parameters or results.
bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::unique_ptr<Preferences>(new Preferences());
}

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& folder) {
  std::unique_ptr<Preferences> prefs(new Preferences());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  prefs->path_ = file;
  if (prefs->OpenFile(file) && prefs->Load()) return prefs;

  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = prefs->lastErrorCode_ & 0xff;
  // The connection is closed before the file is renamed or given up, and rows loaded before the
  // failure are dropped with it.
  prefs->CloseFile();
  prefs->values_.clear();
  if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
    // Busy, locked, out of space, no access: the file may be sound, so it is left alone and
    // nothing is written to it this run.
    Log::Error("Preferences file " + file.string() +
               " cannot be opened; it is left as it is and preferences last for this run only");
    return prefs;
  }
  // Unreadable: keep the old file for inspection and start again in a new one.
  std::filesystem::path aside = file;
  aside += ".corrupt";
  Log::Error("Preferences file " + file.string() + " cannot be read; it is moved to " +
             aside.string() + " and the store starts empty");
  std::filesystem::rename(file, aside, ec);
  // The write-ahead log and its index belong to the old database, so they move with it and are not
  // left beside the new one. A side file that doesn't exist just sets ec, which is ignored.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    std::filesystem::rename(side, sideAside, ec);
  }
  if (prefs->OpenFile(file) && prefs->Load()) return prefs;
  prefs->CloseFile();
  prefs->values_.clear();
  Log::Error("Preferences file " + file.string() +
             " cannot be created; preferences last for this run only");
  return prefs;
}

bool Preferences::OpenFile(const std::filesystem::path& file) {
  // SQLite usually sets db_ even when the open fails, which lets LogSqlError read the reason and
  // obliges the caller to run CloseFile.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    LogSqlError("open");
    return false;
  }
  // Waits up to 1000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 1000);
  // WAL with NORMAL sync: a commit survives the process being killed; the checkpoint in Save
  // syncs the database file for power loss.
  if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=NORMAL") ||
      !Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value)")) {
    LogSqlError("prepare the table");
    return false;
  }
  const char* upsert =
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) !=
          SQLITE_OK) {
    LogSqlError("prepare statements");
    return false;
  }
  return true;
}

// Statements go first because sqlite3_close refuses a connection that still has some. Finalizing
// null does nothing, so this also suits a half-opened store.
void Preferences::CloseFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Fills values_ from the table. A row whose kind and stored type disagree is skipped with a
// warning and does not fail the load.
bool Preferences::Load() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) !=
      SQLITE_OK) {
    LogSqlError("read");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int kind = sqlite3_column_int(select, 1);
    const int type = sqlite3_column_type(select, 2);
    if (kind == kText && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      values_[key] =
          std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
    } else if (kind == kInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // Checked before narrowing: 3000000000 is above 2147483647 and would otherwise turn into
      // another number.
      if (v < INT32_MIN || v > INT32_MAX) {
        Log::Warning("Preferences: integer out of range under key \"" + key + "\" ignored");
        continue;
      }
      values_[key] = static_cast<int32_t>(v);
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
    } else {
      Log::Warning("Preferences: value of unknown kind under key \"" + key + "\" ignored");
    }
  }
  sqlite3_finalize(select);
  // The loop also ends on an error, so only SQLITE_DONE means that all rows were read.
  if (rc != SQLITE_DONE) {
    LogSqlError("read");
    return false;
  }
  return true;
}

Preferences::~Preferences() {
  if (g_instance == this) g_instance = nullptr;
  // Must come before CloseFile, since Save needs the connection and the prepared statements.
  if (db_) Save();
  CloseFile();
}

// Call it right after the failing step: the connection remembers only its latest error, and Open
// picks its recovery from the code saved here.
void Preferences::LogSqlError(std::string_view what) const {
  std::string message = "Preferences: cannot " + std::string(what) + " (" + path_.string() + ")";
  lastErrorCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  if (db_) message += ": " + std::string(sqlite3_errmsg(db_));
  Log::Error(message);
}

void Preferences::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  if (!db_) return;
  pending_.emplace(key);
  Commit();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}
void Preferences::SetInt(std::string_view key, int32_t value) {
  Put(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
  }
  return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
  }
  return defaultValue;
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!db_) return;
  pending_.emplace(key);
  Commit();
}

void Preferences::DeleteAll() {
  values_.clear();
  if (!db_) return;
  // The wipe covers the keys queued so far; keys set later are queued again and written after it.
  pending_.clear();
  pendingDeleteAll_ = true;
  Commit();
}

// The queue holds keys, not values: each key's present value is looked up here, and a key no
// longer in the map becomes a delete. If writing "a" = 1 fails and "a" is then set to 2, the next
// call writes just 2. On failure the queue stays as it was, for the next call to retry.
bool Preferences::Commit() {
  if (!db_) return true;
  if (pending_.empty() && !pendingDeleteAll_) return true;
  // Takes the write lock at the start, so that a busy database shows here and not halfway through
  // the changes.
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    LogSqlError("begin a write");
    return false;
  }
  // The wipe runs before the upserts, or it would remove the values just written.
  bool ok = !pendingDeleteAll_ || Exec(db_, "DELETE FROM prefs");
  for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
    auto it = values_.find(*key);
    sqlite3_stmt* stmt = it == values_.end() ? delete_ : upsert_;
    // The statements are reused for each key, and bindings outlast a reset, so both are cleared
    // before binding.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
    if (it != values_.end()) {
      const Value& v = it->second;
      if (const auto* text = std::get_if<std::string>(&v)) {
        sqlite3_bind_int(stmt, 2, kText);
        sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      } else if (const auto* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int(stmt, 3, *i);
      } else {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_double(stmt, 3, std::get<float>(v));
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
  }
  if (ok) ok = Exec(db_, "COMMIT");
  if (!ok) {
    // Logged before the rollback, which would replace the connection's error.
    LogSqlError("write");
    Exec(db_, "ROLLBACK");
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  return true;
}

bool Preferences::Save() {
  if (!db_) return true;
  // The checkpoint moves only committed changes, so pending ones are committed first.
  if (!Commit()) return false;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
      SQLITE_OK) {
    LogSqlError("save");
    return false;
  }
  return true;
}

Preferences& Preferences::Instance() {
  if (g_instance) return *g_instance;
  static std::unique_ptr<Preferences> fallback = [] {
    Log::Warning("Preferences: no store installed; values last for this run only");
    return InMemory();
  }();
  return *fallback;
}

void Preferences::SetInstance(Preferences* preferences) {
  g_instance = preferences;
}

}  // namespace engine
