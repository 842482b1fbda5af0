/*
 * Checks which files of a content folder can be reached, first through LocalContentHost and then
 * through a LocalBackend set up with the same folder. A key is turned into a URL only if it names
 * a file inside the folder, and a GET for that URL is answered with the file's bytes by the
 * transport given to the host. The fixture builds one file inside the folder and one just outside
 * it, so that escaping keys have a real target.
 */
#include "platform/sdk/backend/local_content_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/http/curl_transport.h"
#include "platform/sdk/backend/local_backend.h"

namespace sdk::backend {
namespace {

class LocalContentHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        std::filesystem::temp_directory_path() / ("zq_local_content_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content" / "AssetBundle" / "Android");
    std::ofstream(root_ / "content" / "AssetBundle" / "Android" / "ui_1", std::ios::binary)
        << "bundle bytes";
    std::ofstream(root_ / "secret.txt") << "outside";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Pumps at most five times and stops at the first answer. If none comes, the caller gets a
  // network failure, so a missing answer shows as a wrong status and does not hang the test.
  engine::HttpResponse Get(const std::string& url) {
    std::optional<engine::HttpResponse> answer;
    transport_.Send({.method = engine::HttpMethod::Get, .url = url},
                    [&](const engine::HttpResponse& r) { answer = r; });
    for (int i = 0; i < 5 && !answer; ++i) transport_.Pump();
    return answer.value_or(engine::HttpResponse::NetworkFailure("no answer"));
  }

  std::filesystem::path root_;
  engine::CurlTransport transport_;
};

TEST_F(LocalContentHostTest, OnlyKeysOfFilesInsideTheFolderGetAUrl) {
  LocalContentHost host(root_ / "content", transport_);
  struct Case {
    const char* key;
    bool served;
  };
  // AssetBundle/../../secret.txt leads from the content folder to the file written beside it, so
  // the refusal is not for want of a file. The doubled slash names a file that exists too, yet
  // only the plain spelling of a key is accepted. A directory is not a file and gets no URL.
  const Case cases[] = {
      {"AssetBundle/Android/ui_1", true},
      {"AssetBundle/Android/ui_2", false},
      {"AssetBundle/Android", false},
      {"../secret.txt", false},
      {"AssetBundle/../../secret.txt", false},
      {"/etc/passwd", false},
      {"AssetBundle//Android/ui_1", false},
      {"AssetBundle\\Android\\ui_1", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host.UrlFor(c.key).has_value(), c.served) << c.key;
  }
  const std::string url = host.UrlFor("AssetBundle/Android/ui_1").value();
  engine::HttpResponse answer = Get(url);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "bundle bytes");
  // A request can be sent without asking UrlFor first, so the host has to refuse such a path
  // itself when it answers.
  EXPECT_EQ(Get("https://content.local/../secret.txt").status, 404);
  EXPECT_EQ(Get("https://content.local/AssetBundle/Android/ui_9").status, 404);
}

TEST_F(LocalContentHostTest, TheBackendHandsOutUrlsOfItsContentFilesOnly) {
  LocalBackendSettings settings{root_ / "data", "content/server"};
  settings.contentFilesFolder = root_ / "content";
  LocalBackend backend(settings, transport_, [] { return int64_t{1704067200000}; });
  // Three states are told apart: empty for no answer, false for an error, true for a login. The
  // download request follows the login, as it is made for the current player.
  std::optional<bool> loggedIn;
  backend.LoginWithCustomID(
      {.CustomId = "content", .CreateAccount = true}, [&](const LoginResult&) { loggedIn = true; },
      [&](const Error&) { loggedIn = false; });
  transport_.Pump();
  ASSERT_EQ(loggedIn, true);
  struct Case {
    const char* key;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"AssetBundle/Android/ui_1", "https://content.local/AssetBundle/Android/ui_1"},
      {"AssetBundle/Android/missing", std::nullopt},
      {"../secret.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::string> url;
    std::optional<Error> error;
    backend.GetContentDownloadUrl(
        {.Key = c.key, .HttpMethod = "GET", .ThruCDN = true},
        [&](const GetContentDownloadUrlResult& r) { url = r.URL; },
        [&](const Error& e) { error = e; });
    transport_.Pump();
    EXPECT_EQ(url, c.url) << c.key;
    // The error must be there exactly when no URL is expected, so a key cannot end with both
    // answers or with neither.
    EXPECT_EQ(error.has_value(), !c.url.has_value()) << c.key;
  }
}

}  // namespace
}  // namespace sdk::backend
