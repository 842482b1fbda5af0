/*
 * Makes the marker accounts one at a time, as a chain of callbacks rather than a loop. Each marker
 * is logged in, set up by a server function and renamed, and only a successful rename moves _index
 * on to the next. Failures of these three calls meet in TryAgain, which starts the same marker
 * over from the login or ends the run. The callbacks are wrapped by Guarded, so raising run_ is
 * what cuts off answers still under way. SetUp has to come before CreateMarkers.
 */
#include "tooling/bots/markers_creator_component.h"

#include "account/names/player_name_database.h"
#include "backend/cloudscript/version_adapter.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "records/record.h"

namespace zq {

void MarkersCreatorComponent::SetUp(std::shared_ptr<sdk::backend::IBackendClient> client,
                                    ToolingSettings settings) {
  client_ = std::move(client);
  settings_ = std::move(settings);
  generator_ = std::make_unique<BotAccountGenerator>(client_);
}

bool MarkersCreatorComponent::CreateMarkers(std::string env) {
  _env = std::move(env);
  if (!ToolingRunAllowed(*this)) return false;
  if (!client_) {
    engine::Log::Error("MarkersCreator :: no backend client set up");
    return false;
  }
  PlayerNameDatabase::Prepate();
  _markersCreator = MarkersCreator{};
  _markersCreator._maxMarkerPower = maxMarkerPower;
  _markersCreator._powerRange = powerRange;
  _markersCreator.CreateMarkersData(_markersData);
  // One below the first marker, since NextMarker raises the index before using it: startByMarker 0
  // gives -1 here and marker 0 first.
  _index = startByMarker - 1;
  // A new number makes callbacks of an earlier run fail the check in Guarded. It must change
  // before NextMarker, whose callbacks capture it.
  ++run_;
  running_ = true;
  NextMarker();
  return true;
}

void MarkersCreatorComponent::NextMarker() {
  ++_index;
  tries_ = 0;
  if (_index < 0 || static_cast<size_t>(_index) >= _markersData.size()) {
    engine::Log::Info("------------------- Finished!");
    // Cleared before OnComplete, so the handler sees an idle component and can start another run.
    running_ = false;
    if (OnComplete) OnComplete();
    return;
  }
  CreateMarker();
}

void MarkersCreatorComponent::CreateMarker() {
  const std::string email = BotAccountGenerator::MarkerEmail(_index, settings_.MailDomain);
  engine::Log::Info("CreateMarkerPlayer :: index =  " + std::to_string(_index) +
                    " :: email = " + email);
  generator_
      ->LoginBot(email, settings_.Password, BotAccountGenerator::MarkerDisplayName(_index), _env)
      .OnSuccess(Guarded([this] { SetUpMarker(); }))
      .OnFail(Guarded([this](const ZqError& error) { TryAgain(error.ToString()); }));
}

void MarkersCreatorComponent::SetUpMarker() {
  engine::Log::Info("Setup Marker");
  // A copy, so the version goes to the server without being written into _markersData.
  MarkerData marker = _markersData[static_cast<size_t>(_index)];
  marker.ApplicationVersion =
      VersionAdapter::IgnoreInternalVersionField(engine::Application::Version());
  sdk::backend::ExecuteCloudScriptRequest request;
  request.FunctionName = "SetupMatchmakingMarker";
  request.FunctionParameter = Server::ToJson(marker);
  request.GeneratePlayStreamEvent = true;
  request.RevisionSelection = sdk::backend::CloudScriptRevisionOption::Live;
  client_->ExecuteCloudScript(
      request, Guarded([this](const sdk::backend::ExecuteCloudScriptResult& result) {
        if (result.Error) {
          TryAgain("SetupMatchmakingMarker :: " + result.Error->Error + " " +
                   result.Error->Message);
          return;
        }
        // A refusal is not retried: the same marker would be refused again.
        Server::Result<Server::ServerResponse> reply =
            Server::ParseJsonText<Server::ServerResponse>(result.FunctionResult.Text());
        if (reply && reply->errorCode != Server::EErrorCodes::SUCCESS) {
          engine::Log::Error("SetupMatchmakingMarker :: " +
                             Server::EErrorCodesName(reply->errorCode));
          Stop();
          return;
        }
        // A failed rename also goes to TryAgain, so login and setup are repeated along with it.
        sdk::backend::UpdateUserTitleDisplayNameRequest rename;
        rename.DisplayName = BotAccountGenerator::MarkerDisplayName(_index);
        client_->UpdateUserTitleDisplayName(
            rename, Guarded([this](const sdk::backend::UpdateUserTitleDisplayNameResult&) {
              NextMarker();
            }),
            Guarded([this](const sdk::backend::Error& error) { TryAgain(error.ErrorReport()); }));
      }),
      Guarded([this](const sdk::backend::Error& error) { TryAgain(error.ErrorReport()); }));
}

void MarkersCreatorComponent::TryAgain(const std::string& error) {
  engine::Log::Error(error);
  // Failures of different steps add up for one marker: with kMaxTries 5, the first four lead to a
  // retry and the fifth stops the run.
  if (++tries_ >= kMaxTries) {
    engine::Log::Error("Giving up on marker " + std::to_string(_index) + " after " +
                       std::to_string(tries_) + " tries");
    Stop();
    return;
  }
  engine::Log::Info("Trying again");
  if (!StartRoutine(RetryNextFrame())) Stop();
}

routines::Routine MarkersCreatorComponent::RetryNextFrame() {
  co_await routines::NextFrame();
  CreateMarker();
}

void MarkersCreatorComponent::Stop() {
  // Pending callbacks still hold the old number and are dropped. OnComplete is not called on this
  // path.
  if (running_) ++run_;
  running_ = false;
}

}  // namespace zq
