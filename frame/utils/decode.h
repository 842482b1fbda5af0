// Decode: the legal text of a consent-platform legal-condition response, whose File field holds
// it as Base64.
//
//   std::string html;
//   ZqError status = Decode::DecodeHtmlFile(response, html);
//
// The Base64 text may contain blanks and line breaks (ignored) and "=" padding at its end; its
// length without them must be a multiple of four. The decoded bytes are read as UTF-8, with
// every byte sequence that is not UTF-8 shown as U+FFFD. Text that is not Base64 is a failure
// value (the output is left empty), never an exception.
#pragma once

#include <string>
#include <string_view>

#include "frame/errors/zq_error.h"

namespace zq {

class Decode {
 public:
  // Any response type with a text field File.
  template <class Response>
  static ZqError DecodeHtmlFile(const Response& legalConditionResponse, std::string& html) {
    return DecodeBase64Text(legalConditionResponse.File, html);
  }

  static ZqError DecodeBase64Text(std::string_view base64, std::string& text);
};

}  // namespace zq
