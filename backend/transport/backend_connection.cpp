/*
 * Builds the transport, one of two backend clients and the web request system, then shares them
 * through the project container. The constructor wires the objects together; Install adds the
 * engine hook and the bindings. The client and the request system both use the same transport,
 * which the engine's "http" step pumps.
 */
#include "backend/transport/backend_connection.h"

#include <chrono>

#include "frame/logging/logger_util.h"

namespace zq {

BackendConnection::BackendConnection(const BackendConnectionOptions& options)
    : transport_(std::make_unique<engine::CurlTransport>()) {
  if (options.kind == BackendKind::Rest) {
    auto rest = std::make_shared<sdk::backend::RestClient>(
        sdk::backend::RestClientSettings{options.titleId, options.restBaseUrl}, *transport_);
    // The client's own request lines have their credentials masked already.
    rest->SetLogger([](std::string_view line) {
      LoggerUtil::LogVerbose(LoggerTags::Server, std::string(line));
    });
    LoggerUtil::Log(LoggerTags::Server, "Backend: the REST API of title " + options.titleId);
    backend_ = std::move(rest);
  } else {
    sdk::backend::LocalBackendSettings settings{options.dataFolder, options.contentFolder};
    settings.contentFilesFolder = options.contentFilesFolder;
    settings.newPlayersPlayTutorial = options.newPlayersPlayTutorial;
    auto local = std::make_shared<sdk::backend::LocalBackend>(settings, *transport_, [] {
      // The clock is read anew per call: the engine's time when there is a current engine, else
      // the system's. The cast drops fractions, so 1.5009 s after the epoch becomes 1500.
      engine::Engine* engine = engine::Engine::Current();
      const auto now = engine ? engine->UtcNow() : std::chrono::system_clock::now();
      return static_cast<int64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    });
    if (!local->StartupNotice().empty()) {
      LoggerUtil::LogError(LoggerTags::Server, "Local backend: {0}", local->StartupNotice());
    }
    // Neither condition stops construction: the error is logged and the client is put in place as
    // it is.
    if (!local->IsReady() || !local->StartupError().empty()) {
      LoggerUtil::LogError(LoggerTags::Server, "Local backend: " + local->StartupError());
    }
    backend_ = std::move(local);
  }
  webRequests_ = std::make_shared<WebRequestSystem>(options.config, *transport_);
  // The popup's button restarts the game; until the restart exists it only logs.
  overlay_ = std::make_shared<LoggingConnectionIssueOverlay>();
  webRequests_->SetConnectionIssueOverlay(overlay_);
}

std::shared_ptr<BackendConnection> BackendConnection::Install(
    engine::Engine& engine, di::Container& project, const BackendConnectionOptions& options) {
  auto connection = std::make_shared<BackendConnection>(options);
  // The engine's hook holds a weak pointer, so it does not keep the connection alive; once the
  // connection is gone the step does nothing.
  std::weak_ptr<BackendConnection> weak = connection;
  engine.AddEarlyUpdate("http", [weak] {
    if (auto alive = weak.lock()) alive->Transport().Pump();
  });
  // Each of the three bindings shares ownership of the whole connection while pointing at one
  // member, so holding any one of them also keeps the transport that the others send through.
  project.Bind<IWebRequestSystem>().FromInstance(
      std::shared_ptr<IWebRequestSystem>(connection, connection->webRequests_.get()));
  project.Bind<sdk::backend::IBackendClient>().FromInstance(
      std::shared_ptr<sdk::backend::IBackendClient>(connection, connection->backend_.get()));
  project.Bind<engine::IHttpTransport>().FromInstance(
      std::shared_ptr<engine::IHttpTransport>(connection, connection->transport_.get()));
  return connection;
}

}  // namespace zq
