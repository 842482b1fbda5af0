#include "server/profile/profile_functions.h"

#include "server/common/server_function.h"

namespace zq {

namespace {

bool IsLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && c != '-') return false;
  }
  return true;
}

}  // namespace

void ProfileFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::SetProfileLanguageRequest, Server::SetProfileLanguageResponse>(
      backend, "SetProfileLanguage", &ProfileFunctions::SetProfileLanguage);
}

ServerReply<Server::SetProfileLanguageResponse> ProfileFunctions::SetProfileLanguage(
    const sdk::backend::CloudScriptContext& call,
    const Server::SetProfileLanguageRequest& request) {
  using Reply = ServerReply<Server::SetProfileLanguageResponse>;
  if (!IsLanguageCode(request.Language)) {
    return Reply::Refuse(Server::EErrorCodes::INVALID_INPUT, "Language is not a language code");
  }
  if (!call.backend.Store().WriteData(call.playFabId, kLanguageKey, request.Language)) {
    return Reply::Refuse(Server::EErrorCodes::INVALID_PLAYER_DATA,
                         "Language not stored: " + call.backend.Store().LastError());
  }
  return Server::SetProfileLanguageResponse{};
}

}  // namespace zq
