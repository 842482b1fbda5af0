/*
 * Tests the key-value store of Preferences, mostly on real SQLite files in a temporary folder made
 * for each test. A store is closed by letting its pointer go, and the folder is then opened again,
 * so that the values read come from the file. Where the file cannot be used, Open still returns a
 * working store, one that lives in memory and says so through IsPersistent.
 */
#include "platform/engine/prefs/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/engine/log/log.h"

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zq_prefs_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
    // the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::unique_ptr<Preferences> Reopen() { return Preferences::Open(dir); }

  std::filesystem::path dir;
  engine::Log::Capture log;  // keeps expected errors off the test output
};

TEST_F(PreferencesTest, TypedValuesSurviveReopening) {
  // The length is given because the string would otherwise end at the null, leaving only "a".
  const std::string withNul("a\0b", 3);
  {
    auto p = Reopen();
    ASSERT_TRUE(p->IsPersistent());
    p->SetString("settingsPrefKey", R"({"Language":4,"IsMusicEnabled":true})");
    p->SetString("unicode", "Müller ⚽");
    p->SetString("nul", withNul);
    p->SetString("empty", "");
    p->SetInt("savedServer", -7);
    p->SetInt("max", INT32_MAX);
    p->SetFloat("volume", 0.1f);
    p->SetFloat("big", -3.4e38f);
    EXPECT_TRUE(p->Save());
  }
  auto p = Reopen();
  EXPECT_EQ(p->GetString("settingsPrefKey"), R"({"Language":4,"IsMusicEnabled":true})");
  EXPECT_EQ(p->GetString("unicode"), "Müller ⚽");
  EXPECT_EQ(p->GetString("nul"), withNul);
  EXPECT_TRUE(p->HasKey("empty"));
  // A stored empty string is a value, not a missing key, so the default is not used.
  EXPECT_EQ(p->GetString("empty", "default"), "");
  EXPECT_EQ(p->GetInt("savedServer"), -7);
  EXPECT_EQ(p->GetInt("max"), INT32_MAX);
  // Compared exactly: a float must come back without any rounding on its way through the file.
  EXPECT_EQ(p->GetFloat("volume"), 0.1f);
  EXPECT_EQ(p->GetFloat("big"), -3.4e38f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, GettersGiveTheDefaultForMissingKeysAndOtherKinds) {
  auto p = Preferences::InMemory();
  p->SetString("text", "5");
  p->SetInt("int", 5);
  p->SetFloat("float", 5);
  EXPECT_EQ(p->GetInt("text", -1), -1);
  // No conversion between kinds: the integer 5 is not readable as a float, nor the text "5" as an
  // integer.
  EXPECT_EQ(p->GetFloat("int", -1), -1.f);
  EXPECT_EQ(p->GetString("float", "d"), "d");
  EXPECT_EQ(p->GetInt("missing", 3), 3);
  EXPECT_EQ(p->GetString("missing"), "");
  EXPECT_FALSE(p->HasKey("missing"));
  // Setting another kind replaces the value.
  p->SetInt("text", 9);
  EXPECT_EQ(p->GetInt("text"), 9);
  EXPECT_EQ(p->GetString("text", "d"), "d");
}

TEST_F(PreferencesTest, KeysAreDataNotSql) {
  // Pasted into a statement, this key would close the string and drop the table, and the one
  // deleted below would match each row. Both values surviving shows that keys are treated as plain
  // data.
  const std::string nasty = "x'); DROP TABLE prefs; --";
  {
    auto p = Reopen();
    p->SetString(nasty, "v");
    p->SetString("other", "kept");
    p->DeleteKey("' OR 1=1 --");
  }
  auto p = Reopen();
  EXPECT_EQ(p->GetString(nasty), "v");
  EXPECT_EQ(p->GetString("other"), "kept");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllArePersisted) {
  {
    auto p = Reopen();
    p->SetInt("a", 1);
    p->SetInt("b", 2);
    p->DeleteKey("a");
    p->DeleteKey("never there");
    // The deletion shows at once in the open store; the next block checks that it also reached the
    // file.
    EXPECT_FALSE(p->HasKey("a"));
  }
  {
    auto p = Reopen();
    EXPECT_FALSE(p->HasKey("a"));
    EXPECT_EQ(p->GetInt("b"), 2);
    p->DeleteAll();
    EXPECT_FALSE(p->HasKey("b"));
    p->SetInt("c", 3);  // written after the delete, kept
  }
  auto p = Reopen();
  EXPECT_FALSE(p->HasKey("b"));
  EXPECT_EQ(p->GetInt("c"), 3);
}

// Runs body in a child process that then kills itself with SIGKILL: no destructor, no exit
// handler, no flush runs after the body.
template <typename Body>
void RunAndKill(Body body) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    raise(SIGKILL);
    _exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The exact signal matters: a body that crashed on its own would otherwise pass for one that ran
  // to its end.
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(PreferencesTest, ValuesSurviveAKilledProcess) {
  RunAndKill([this] {
    auto p = Preferences::Open(dir);  // leaked on purpose: the process dies with it open
    p->SetString("saved", "yes");
    p->SetInt("count", 41);
    p->Save();
    p->SetInt("count", 42);  // committed by the Set itself, without a Save
    p->SetFloat("unsaved", 1.5f);
    // Without this the destructor would close the store on leaving the lambda, before the kill,
    // and the test would prove nothing.
    p.release();
  });
  auto p = Reopen();
  EXPECT_EQ(p->GetString("saved"), "yes");
  EXPECT_EQ(p->GetInt("count"), 42);
  EXPECT_EQ(p->GetFloat("unsaved"), 1.5f);
}

TEST_F(PreferencesTest, CorruptedFileGivesAnEmptyStoreAndIsKeptAside) {
  // Has no valid SQLite header, so opening it as a database fails.
  const std::string garbage(4096, '\x5a');
  std::ofstream(dir / Preferences::kFileName, std::ios::binary) << garbage;
  {
    auto p = Reopen();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
    EXPECT_FALSE(p->HasKey("anything"));
    EXPECT_TRUE(p->IsPersistent());
    p->SetInt("fresh", 1);
  }
  std::ifstream aside(dir / "preferences.db.corrupt", std::ios::binary);
  // The damaged file keeps its bytes under the new name, while a fresh one takes its place and
  // persists as usual.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
  auto p = Reopen();
  EXPECT_EQ(p->GetInt("fresh"), 1);
}

TEST_F(PreferencesTest, LockedFileIsLeftAloneAndTheRunUsesMemory) {
  {
    auto p = Reopen();
    p->SetInt("kept", 7);
  }
  // Another process holds the database exclusively (a second client on the same folder).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / Preferences::kFileName).c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from writing, and the locking mode holds the
  // lock until this connection closes.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  {
    auto p = Preferences::Open(dir);
    EXPECT_FALSE(p->IsPersistent());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "left as it is"));
    p->SetInt("kept", 1);
  }
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  // Must come before the store is reopened below, which would otherwise find the file still
  // locked.
  sqlite3_close(other);
  // A locked file must not be taken for a damaged one, or another client would have its data moved
  // away while using it.
  EXPECT_FALSE(std::filesystem::exists(dir / "preferences.db.corrupt"));
  // Reads 7 and not 1, so the value set during the lock stayed in memory.
  EXPECT_EQ(Reopen()->GetInt("kept"), 7);
}

TEST_F(PreferencesTest, UnwritableFolderFallsBackToMemory) {
  std::ofstream(dir / "file") << "x";
  auto p = Preferences::Open(dir / "file");  // a file where the folder should be
  EXPECT_FALSE(p->IsPersistent());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "this run only"));
  p->SetInt("a", 1);
  EXPECT_EQ(p->GetInt("a"), 1);
  // Save succeeds in memory as well, so callers need not treat that case as an error.
  EXPECT_TRUE(p->Save());
}

TEST_F(PreferencesTest, InMemoryStoreWritesNoFile) {
  auto p = Preferences::InMemory();
  p->SetString("k", "v");
  EXPECT_TRUE(p->Save());
  EXPECT_FALSE(p->IsPersistent());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(PreferencesTest, InstanceIsTheInstalledStore) {
  auto p = Preferences::InMemory();
  // Takes a plain pointer; p remains the owner.
  Preferences::SetInstance(p.get());
  Preferences::Instance().SetInt("x", 5);
  EXPECT_EQ(p->GetInt("x"), 5);
  p.reset();  // uninstalls itself
  Preferences& fallback = Preferences::Instance();
  fallback.SetInt("y", 1);
  // With nothing installed, repeated calls give the same fallback store, so y is still there.
  EXPECT_EQ(Preferences::Instance().GetInt("y"), 1);
  EXPECT_FALSE(fallback.HasKey("x"));
}

}  // namespace
