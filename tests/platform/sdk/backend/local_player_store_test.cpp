// The embedded backend's player store opening the file it finds: sound, damaged or emptied.
#include "platform/sdk/backend/local_player_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace sdk::backend {
namespace {

// Gives each test its own folder, named after the process and the test, and the path of a store
// file in it. SetUp does not create the folder: StoreWithAPlayer opens the store in a missing one,
// so Open has to make it.
class LocalPlayerStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zq_player_store_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    file_ = folder_ / "local_backend.sqlite";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A store holding one player, closed again (its WAL checkpointed into the file).
  std::string StoreWithAPlayer() {
    LocalPlayerStore store;
    EXPECT_TRUE(store.Open(file_));
    std::optional<LocalPlayer> player = store.Create("Android", "device-1", "Android", 1000);
    EXPECT_TRUE(player.has_value());
    return player ? player->id : std::string();
  }

  // Read in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
  // vector, not an error.
  static std::vector<char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

// An empty notice is the sign of a normal opening, whether the file held players or did not exist
// before.
TEST_F(LocalPlayerStoreTest, ASoundStoreOpensAsItWasAndSaysNothing) {
  const std::string id = StoreWithAPlayer();
  LocalPlayerStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.Notice(), "");
  ASSERT_TRUE(store.FindByIdentity("Android", "device-1").has_value());
  EXPECT_EQ(store.FindByIdentity("Android", "device-1")->id, id);
  // A new file is no news either.
  LocalPlayerStore fresh;
  ASSERT_TRUE(fresh.Open(folder_ / "other.sqlite"));
  EXPECT_EQ(fresh.Notice(), "");
}

TEST_F(LocalPlayerStoreTest, ADamagedFileIsMovedAsideWholeAndANewStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"random bytes",
       [](const std::filesystem::path& file) {
         std::string noise;
         // A fixed formula in place of a random source, so each run damages the file in the same
         // way. The values start at 13 and 151 and stay below 251.
         for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
         std::ofstream(file, std::ios::binary | std::ios::trunc) << noise;
       }},
      {"pages overwritten past a sound header",
       [](const std::filesystem::path& file) {
         // Opening for both reading and writing keeps the existing content, where writing alone
         // would cut the file to nothing.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         // The header of an SQLite file is its first 100 bytes. Writing from there leaves it
         // intact and spoils bytes 100 to 8099, so the damage cannot be seen from the header
         // alone.
         out.seekp(100);
         const std::string junk(8000, '\xA5');
         out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const Case& c : cases) {
    // Clears the file moved aside by the case before. If it stayed, the second case would be moved
    // to a numbered name and the check of the plain .damaged name would look at the wrong file.
    std::filesystem::remove_all(folder_);
    StoreWithAPlayer();
    c.damage(file_);
    // Copied before Open, which moves the file. The comparison below then shows that the damaged
    // bytes were kept as they were, for someone to recover later.
    const std::vector<char> damaged = Bytes(file_);

    LocalPlayerStore store;
    ASSERT_TRUE(store.Open(file_)) << c.what << ": " << store.LastError();
    const std::filesystem::path aside = file_.string() + ".damaged";
    // One line naming the file and where it went.
    EXPECT_NE(store.Notice().find(file_.string() + " cannot be read"), std::string::npos)
        << c.what << ": " << store.Notice();
    EXPECT_NE(store.Notice().find("moved to " + aside.string()), std::string::npos) << c.what;
    EXPECT_EQ(store.Notice().find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(Bytes(aside), damaged) << c.what;
    // The new store works: the device is a new player in it.
    EXPECT_FALSE(store.FindByIdentity("Android", "device-1").has_value()) << c.what;
    EXPECT_TRUE(store.Create("Android", "device-1", "Android", 2000).has_value()) << c.what;
  }
}

// Three unreadable files appear in turn at the same path. The first is moved to .damaged, the next
// to .damaged-2 and the third to .damaged-3, and the round number written in each shows which one
// ended up where.
TEST_F(LocalPlayerStoreTest, AnEarlierDamagedFileIsNeverOverwritten) {
  std::filesystem::create_directories(folder_);
  for (int round = 1; round <= 3; ++round) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc)
        << "not a database, round " << round << std::string(600, '#');
    // Lives for one round only, so the store is closed before the next round overwrites its file.
    LocalPlayerStore store;
    ASSERT_TRUE(store.Open(file_));
  }
  const std::string base = file_.string();
  for (const auto& [name, round] : std::vector<std::pair<std::string, int>>{
           {".damaged", 1}, {".damaged-2", 2}, {".damaged-3", 3}}) {
    const std::vector<char> kept = Bytes(base + name);
    const std::string text(kept.begin(), kept.end());
    EXPECT_NE(text.find("round " + std::to_string(round)), std::string::npos) << name;
  }
}

TEST_F(LocalPlayerStoreTest, AnEmptiedFileSaysItsPlayersAreGone) {
  StoreWithAPlayer();
  // SQLite keeps recent changes in these side files, and the test wants none of them left beside
  // the emptied file. Removing a file that is not there is no error.
  std::filesystem::remove(file_.string() + "-wal");
  std::filesystem::remove(file_.string() + "-shm");
  // Leaves a file of zero length, which SQLite takes as an empty database. It therefore opens
  // without being moved aside, and the notice is the only sign that players were lost.
  std::ofstream(file_, std::ios::trunc);
  LocalPlayerStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_NE(store.Notice().find(file_.string() + " was there but held no players"),
            std::string::npos)
      << store.Notice();
  // Told once: the store has its tables now.
  LocalPlayerStore again;
  // The first store is still open at this point, so the file is opened a second time while in use.
  ASSERT_TRUE(again.Open(file_));
  EXPECT_EQ(again.Notice(), "");
}

// Writing the same service and key again replaces the value, while the same key under another
// service stays separate. The first store is closed by its block, so the values are read back from
// the file.
TEST_F(LocalPlayerStoreTest, ServiceDataIsKeptByServiceAndKey) {
  {
    LocalPlayerStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.WriteServiceData("a", "k", "one"));
    EXPECT_TRUE(store.WriteServiceData("a", "k", "two"));
    EXPECT_TRUE(store.WriteServiceData("b", "k", "other"));
  }
  LocalPlayerStore store;
  ASSERT_TRUE(store.Open(file_));
  std::string value;
  EXPECT_EQ(store.ReadServiceData("a", "k", value), LocalPlayerStore::DataOutcome::Found);
  EXPECT_EQ(value, "two");
  EXPECT_EQ(store.ReadServiceData("b", "k", value), LocalPlayerStore::DataOutcome::Found);
  EXPECT_EQ(value, "other");
  EXPECT_EQ(store.ReadServiceData("a", "missing", value), LocalPlayerStore::DataOutcome::Absent);
}

// The store keeps the statements it runs again and again: each use must start from fresh
// bindings and a fresh cursor, whatever the last one left (a row found, a row absent), and a
// store opened on another file must not run the first file's statements.
TEST_F(LocalPlayerStoreTest, RepeatedCallsSeeOnlyTheirOwnBindingsAndFile) {
  const std::string player = StoreWithAPlayer();
  LocalPlayerStore store;
  ASSERT_TRUE(store.Open(file_));
  // Each round writes a new value, reads it, and then reads a key that does not exist. The next
  // round's read thus follows one that found nothing, and a binding or row left over would show as
  // a wrong value.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::string value = "v" + std::to_string(round);
    EXPECT_TRUE(store.WriteData(player, "state", value));
    std::string read;
    EXPECT_EQ(store.ReadData(player, "state", read), LocalPlayerStore::DataOutcome::Found);
    EXPECT_EQ(read, value);
    EXPECT_EQ(store.ReadData(player, "other", read), LocalPlayerStore::DataOutcome::Absent);
    // The last argument limits the log to two entries. In the third round v2 has to be the last
    // entry, and the oldest has to have made room for it.
    EXPECT_TRUE(store.AppendLog(player, "events", value, 2));
    std::vector<std::string> entries;
    ASSERT_TRUE(store.ReadLog(player, "events", entries));
    EXPECT_EQ(entries.back(), value);
    EXPECT_LE(entries.size(), 2u);
  }

  const std::filesystem::path other = folder_ / "other.sqlite";
  // The same object moves to another file without being destroyed. The player's id is unknown
  // there, so finding its data would mean that a statement still ran on the first file.
  ASSERT_TRUE(store.Open(other));
  std::string read;
  EXPECT_EQ(store.ReadData(player, "state", read), LocalPlayerStore::DataOutcome::Absent);
  std::vector<std::string> entries;
  ASSERT_TRUE(store.ReadLog(player, "events", entries));
  EXPECT_TRUE(entries.empty());
  // Going back shows the last value written in the loop, so switching files lost nothing.
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.ReadData(player, "state", read), LocalPlayerStore::DataOutcome::Found);
  EXPECT_EQ(read, "v2");
}

}  // namespace
}  // namespace sdk::backend
