/*
 * Installs the connection into two separate containers and checks by dynamic cast which backend
 * client each set of options binds. Default options give the local backend on a data folder, and
 * BackendKind::Rest gives the REST client. No request is sent.
 */
#include "backend/transport/backend_connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"
#include "platform/sdk/backend/rest_client.h"

namespace zq {
namespace {

TEST(BackendConnectionTest, InstallsTheBackendClientItIsAskedFor) {
  engine::TestEngine engine;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("zq-backend-connection-" + std::to_string(::getpid()));
  {
    di::Container project;
    BackendConnectionOptions local;
    local.dataFolder = dataDir;
    BackendConnection::Install(engine, project, local);
    EXPECT_NE(dynamic_cast<sdk::backend::LocalBackend*>(
                  project.Resolve<sdk::backend::IBackendClient>().get()),
              nullptr);
    EXPECT_NE(project.TryResolve<IWebRequestSystem>(), nullptr);
  }
  {
    di::Container project;
    BackendConnectionOptions rest;
    rest.kind = BackendKind::Rest;
    // The {titleId} part is filled from titleId, so the operation URL below has T1 in its place.
    rest.restBaseUrl = "http://127.0.0.1:9/{titleId}";
    rest.titleId = "T1";
    BackendConnection::Install(engine, project, rest);
    auto* client = dynamic_cast<sdk::backend::RestClient*>(
        project.Resolve<sdk::backend::IBackendClient>().get());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->TitleId(), "T1");
    EXPECT_EQ(client->OperationUrl("LoginWithCustomID"),
              "http://127.0.0.1:9/T1/Client/LoginWithCustomID");
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace zq
