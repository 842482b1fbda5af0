/*
 * Runs the bots strictly one after the other as a chain of asynchronous steps: CreateBot,
 * GetInitialData, Rename, CreateLineUp, RevokeUnits, then NextBot. Each step starts the next from
 * its success callback, and _index selects the bot they all work on. Failed requests go through
 * TryAgain, which restarts the chain at the login, while a refused or unreadable reply to the last
 * two calls stops the run. Callbacks are wrapped in Guarded, which compares run_ with the value at
 * the time of the request. SetUp has to come before CreateBots.
 */
#include "tooling/bots/bots_creator_component.h"

#include "account/names/player_name_database.h"
#include "backend/cloudscript/version_adapter.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "records/record.h"

namespace zq {

namespace {

std::string ApplicationVersion() {
  return VersionAdapter::IgnoreInternalVersionField(engine::Application::Version());
}

}  // namespace

void BotsCreatorComponent::SetUp(std::shared_ptr<sdk::backend::IBackendClient> client,
                                 ToolingSettings settings) {
  client_ = std::move(client);
  settings_ = std::move(settings);
  // Built from client_, as the parameter has been moved from. Replacing the generator also drops
  // answers the old one was still waiting for.
  generator_ = std::make_unique<BotAccountGenerator>(client_);
}

bool BotsCreatorComponent::CreateBots(std::string env) {
  _env = std::move(env);
  if (!ToolingRunAllowed(*this)) return false;
  if (!client_) {
    engine::Log::Error("BotsCreator :: no backend client set up");
    return false;
  }
  PlayerNameDatabase::Prepate();
  // The formulas work on a copy of the component's fields, so changing a field during a run has no
  // effect until the next CreateBots.
  _botsCreator = BotsCreator{};
  _botsCreator.minPower = minPower;
  _botsCreator.opponentPowerMod = opponentPowerMod;
  _botsCreator.totalFakeOpponents = totalFakeOpponents;
  _botsCreator.roundedPrecision = roundedPrecision;
  _botsCreator.baseFakeLevel = baseFakeLevel;
  _botsCreator.increaseFakeLevel = increaseFakeLevel;
  _botsCreator.extraFakeLevel = extraFakeLevel;
  _botsCreator.baseFakeMatches = baseFakeMatches;
  _botsCreator.increaseFakeMatches = increaseFakeMatches;
  _botsCreator.extraFakeMatches = extraFakeMatches;
  _botsCreator.minMatches = minMatches;
  _botsCreator.fakeWinPercentage = fakeWinPercentage;
  _botsCreator.fakeDrawPercentage = fakeDrawPercentage;
  _botsCreator.fakeLosePercentage = fakeLosePercentage;
  _botsCreator.CreateBotsData(_botsData);
  // NextBot increments before use, so startByBot = 0 begins at _index 0, which holds the bot
  // computed with k = 1.
  _index = startByBot - 1;
  // Must change before NextBot sends anything: Guarded captures the new value, and answers still
  // due to an earlier run no longer match.
  ++run_;
  running_ = true;
  NextBot();
  return true;
}

void BotsCreatorComponent::NextBot() {
  ++_index;
  // The failure limit is counted per bot, so each new bot starts from zero.
  tries_ = 0;
  // Also true at once when startByBot lies outside the list; OnComplete then runs before
  // CreateBots returns.
  if (_index < 0 || static_cast<size_t>(_index) >= _botsData.size()) {
    engine::Log::Info("------------------- Finished!");
    // Cleared before the callback, so OnComplete sees IsRunning() as false and may start another
    // run.
    running_ = false;
    if (OnComplete) OnComplete();
    return;
  }
  CreateBot();
}

const std::string& BotsCreatorComponent::BotName() const {
  return registeredName_;
}

// Entry point for the first attempt and for every retry. The address depends only on _index, so a
// retry logs in to the account an earlier try may have registered.
void BotsCreatorComponent::CreateBot() {
  const BotData& bot = _botsData[static_cast<size_t>(_index)];
  const std::string email = BotAccountGenerator::BotEmail(_index, settings_.MailDomain);
  registeredName_ = PlayerNameDatabase::GetName(_index);
  engine::Log::Info("CreateFakePlayer :: index =  " + std::to_string(_index) + " :: email = " +
                    email + " :: LineUpPower = " + std::to_string(bot.OpponentLineupPowerBase));
  generator_->LoginBot(email, settings_.Password, registeredName_, _env)
      .OnSuccess(Guarded([this] { GetInitialData(); }))
      .OnFail(Guarded([this](const ZqError& error) { TryAgain(error.ToString(), BotName()); }));
}

// Common path of the script calls. `then` runs only if the request went through and the script
// itself reported no error; otherwise the bot is tried again. The function name is captured for
// the log line.
void BotsCreatorComponent::Call(
    const std::string& function, sdk::backend::Json argument, bool playStreamEvent,
    std::function<void(const sdk::backend::ExecuteCloudScriptResult&)> then) {
  sdk::backend::ExecuteCloudScriptRequest request;
  request.FunctionName = function;
  request.FunctionParameter = std::move(argument);
  if (playStreamEvent) request.GeneratePlayStreamEvent = true;
  request.RevisionSelection = sdk::backend::CloudScriptRevisionOption::Live;
  client_->ExecuteCloudScript(
      request,
      Guarded([this, function,
               then = std::move(then)](const sdk::backend::ExecuteCloudScriptResult& r) {
        // A request can succeed while the script it ran failed, so this error is separate from the
        // one in the second callback.
        if (r.Error) {
          TryAgain(function + " :: " + r.Error->Error + " " + r.Error->Message, BotName());
          return;
        }
        then(r);
      }),
      Guarded([this, function](const sdk::backend::Error& error) {
        TryAgain(function + " :: " + error.ErrorReport(), BotName());
      }));
}

void BotsCreatorComponent::GetInitialData() {
  engine::Log::Info("Get Initial Data");
  Server::ServerRequest request;
  request.ApplicationVersion = ApplicationVersion();
  // The content of the reply is not used; an answer without an error is enough to go on.
  Call("GetInitialData", Server::ToJson(request), true,
       [this](const sdk::backend::ExecuteCloudScriptResult&) { Rename(); });
}

void BotsCreatorComponent::Rename() {
  engine::Log::Info("Rename player");
  // _nameIndex grows with each failed rename and is not reset between bots or runs: at _index 3
  // after two failures, name 5 is asked for.
  renamedTo_ = PlayerNameDatabase::GetName(_index + _nameIndex);
  sdk::backend::UpdateUserTitleDisplayNameRequest request;
  request.DisplayName = renamedTo_;
  client_->UpdateUserTitleDisplayName(
      request,
      Guarded([this](const sdk::backend::UpdateUserTitleDisplayNameResult&) { CreateLineUp(); }),
      Guarded([this](const sdk::backend::Error& error) {
        engine::Log::Error(error.ErrorReport());
        // The next bots move one name further too.
        ++_nameIndex;
        TryAgain("Rename failed", renamedTo_);
      }));
}

void BotsCreatorComponent::CreateLineUp() {
  engine::Log::Info("Create Lineup");
  // A copy, so that setting the version leaves the list returned by BotsData() unchanged.
  BotData bot = _botsData[static_cast<size_t>(_index)];
  bot.ApplicationVersion = ApplicationVersion();
  Call("CreateLineUpWithPower", Server::ToJson(bot), false,
       [this](const sdk::backend::ExecuteCloudScriptResult& result) {
         if (Accepted("CreateLineUpWithPower", result)) RevokeUnits();
       });
}

// Calls itself again from the reply while more units remain, and is the only step that moves on to
// the next bot. Replies that are null, unreadable or refused stop the run without a retry.
void BotsCreatorComponent::RevokeUnits() {
  engine::Log::Info("Revoke Units");
  Server::ServerRequest request;
  request.ApplicationVersion = ApplicationVersion();
  Call("RevokeOldItemsFromFakePlayers", Server::ToJson(request), false,
       [this](const sdk::backend::ExecuteCloudScriptResult& result) {
         // Tested before parsing, so that a missing result gets its own log line.
         if (result.FunctionResult.IsNull()) {
           engine::Log::Error("Function result is null");
           Stop();
           return;
         }
         Server::Result<Server::RevokeOldItemsResponse> reply =
             Server::ParseJsonText<Server::RevokeOldItemsResponse>(result.FunctionResult.Text());
         if (!reply) {
           engine::Log::Error("RevokeOldItemsFromFakePlayers :: unreadable reply: " +
                              reply.Error().ToString());
           Stop();
           return;
         }
         if (reply->errorCode != Server::EErrorCodes::SUCCESS) {
           engine::Log::Error(Server::EErrorCodesName(reply->errorCode));
           Stop();
           return;
         }
         if (reply->needsMoreRemoval) {
           RevokeUnits();
         } else {
           NextBot();
         }
       });
}

// Covers scripts that ran without error but answered with a refusal. An unreadable reply counts as
// one too. The run is already stopped when this returns false, so the caller has nothing left to
// do.
bool BotsCreatorComponent::Accepted(const std::string& function,
                                    const sdk::backend::ExecuteCloudScriptResult& result) {
  // A refused bot would be refused again: the run stops with the server's code.
  Server::Result<Server::ServerResponse> reply =
      Server::ParseJsonText<Server::ServerResponse>(result.FunctionResult.Text());
  if (reply && reply->errorCode == Server::EErrorCodes::SUCCESS) return true;
  engine::Log::Error(function + " :: " +
                     (reply ? Server::EErrorCodesName(reply->errorCode)
                            : "unreadable reply: " + reply.Error().ToString()));
  Stop();
  return false;
}

void BotsCreatorComponent::TryAgain(const std::string& error, const std::string& name) {
  engine::Log::Error(error);
  // Counts first, so the fifth failure ends the run after four retries. Failures of different
  // steps add up: two logins and three renames on one bot reach the limit.
  if (++tries_ >= kMaxTries) {
    engine::Log::Error("Giving up on " + name + " after " + std::to_string(tries_) + " tries");
    Stop();
    return;
  }
  engine::Log::Info("Trying again " + name);
  // Without a routine nothing would be pending, and running_ would stay true for good.
  if (!StartRoutine(RetryNextFrame())) Stop();
}

routines::Routine BotsCreatorComponent::RetryNextFrame() {
  co_await routines::NextFrame();
  CreateBot();
}

void BotsCreatorComponent::Stop() {
  // Changing run_ makes Guarded drop the answers still on their way. Stopping twice changes
  // nothing, and OnComplete is not called for a stopped run.
  if (running_) ++run_;
  running_ = false;
}

}  // namespace zq
