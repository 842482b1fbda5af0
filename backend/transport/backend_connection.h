// BackendConnection: the client's connection to the backend, made once at start-up: the
// engine's HTTP transport on libcurl (pumped as an early system of the engine), the backend
// client (the embedded backend on the data folder by default, or the backend service's REST API
// at a base URL), the web request system with the stand-in connection-issue screen. Install binds
// IWebRequestSystem and sdk::backend::IBackendClient in the project container; the objects live as
// long as those bindings.
//
//   auto connection = BackendConnection::Install(engine, *Containers::Project(),
//                                                {.dataFolder = options.dataDir});
#pragma once

#include <filesystem>
#include <memory>

#include "backend/transport/logging_connection_issue_overlay.h"
#include "backend/transport/web_request_system.h"
#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/sdk/backend/local_backend.h"
#include "platform/sdk/backend/rest_client.h"

namespace zq {

enum class BackendKind { Local, Rest };

struct BackendConnectionOptions {
  BackendKind kind = BackendKind::Local;
  // Local: the player store lives here.
  std::filesystem::path dataFolder;
  // Rest: the service's base URL ("{titleId}" is replaced by the title id) and the title.
  std::string restBaseUrl;
  std::string titleId;
  std::filesystem::path contentFolder = "content/server";
  // Local: the packed bundle files served by content key (none when empty).
  std::filesystem::path contentFilesFolder;
  // Local: new players start with the title's pending tutorial chapters.
  bool newPlayersPlayTutorial = false;
  WebRequestSystemConfig config;
};

class BackendConnection {
 public:
  static std::shared_ptr<BackendConnection> Install(engine::Engine& engine, di::Container& project,
                                                    const BackendConnectionOptions& options);

  explicit BackendConnection(const BackendConnectionOptions& options);

  engine::CurlTransport& Transport() { return *transport_; }
  sdk::backend::IBackendClient& Backend() { return *backend_; }
  WebRequestSystem& WebRequests() { return *webRequests_; }

 private:
  // Declared first, destroyed last: the others send through it.
  std::unique_ptr<engine::CurlTransport> transport_;
  std::shared_ptr<sdk::backend::IBackendClient> backend_;
  std::shared_ptr<WebRequestSystem> webRequests_;
  std::shared_ptr<LoggingConnectionIssueOverlay> overlay_;
};

}  // namespace zq
