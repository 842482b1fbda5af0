// BodyParser: turns a request's body record into the bytes that are uploaded.
#pragma once

#include <string>

#include "backend/transport/request_body.h"

namespace zq {

class BodyParser {
 public:
  virtual ~BodyParser() = default;
  // The upload bytes (a std::string holds them as they are).
  virtual std::string GetBodyData(const RequestBody& requestBody) const = 0;
};

// The UTF-8 bytes of the body's JSON.
class JsonBodyParser final : public BodyParser {
 public:
  std::string GetBodyData(const RequestBody& requestBody) const override {
    return requestBody.GetJsonBody();
  }
};

}  // namespace zq
