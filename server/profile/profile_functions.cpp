/*
 * Checks a requested language code against the game's own language list and, if it is there,
 * writes it to the player store for the calling player.
 */
#include "server/profile/profile_functions.h"

#include "frame/localization/e_game_languages.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

// A profile language is the code of one of the game's languages ("en", "pt", "zh-Hans"...);
// the game never sends another.
bool IsLanguageCode(const std::string& code) {
  // Walks the enum by value, so the languages must stay numbered from 0 without gaps up to
  // kGameLanguagesCount. The comparison is exact, including upper and lower case.
  for (int32_t i = 0; i < kGameLanguagesCount; ++i) {
    if (code == GameLanguageExtensions::ToISO639_1(static_cast<EGameLanguages>(i))) return true;
  }
  return false;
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
  // Only a code from the list gets this far; a failed write is passed on as a refusal with the
  // store's own error text.
  if (!call.backend.Store().WriteData(call.playFabId, kLanguageKey, request.Language)) {
    return Reply::Refuse(Server::EErrorCodes::INVALID_PLAYER_DATA,
                         "Language not stored: " + call.backend.Store().LastError());
  }
  return Server::SetProfileLanguageResponse{};
}

}  // namespace zq
