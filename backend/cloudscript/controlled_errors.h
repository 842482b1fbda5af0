// ControlledErrors: the server error codes that are replies, not failures. A call whose reply
// carries one fulfils its promise; the caller reads the code from the record.
#pragma once

#include <algorithm>
#include <array>

#include "frame/errors/e_error_codes.h"

namespace zq {

class ControlledErrors {
 public:
  static bool IsErrorControlled(Server::EErrorCodes errorCode) {
    return std::find(_controlledErrors.begin(), _controlledErrors.end(), errorCode) !=
           _controlledErrors.end();
  }

 private:
  static constexpr std::array<Server::EErrorCodes, 1> _controlledErrors = {
      Server::EErrorCodes::LEAGUE_NOT_ACTIVE};
};

}  // namespace zq
