// ResponseParser: turns the text of an HTTP answer into the caller's result record.
//
// Each parser first prepares the text (Prepare: a JSON document, a null result, or the raw
// text); Parse<M> then reads M from it. M is a record declared with ZQ_RECORD (read with the
// record rules of records/record.h), nlohmann::json, or std::string.
//
//   JsonResponseParser       the answer is M's JSON
//   NoJsonResponseParser     the answer is wrapped as {"Data": <answer>} first, so a bare JSON
//                            array or value becomes the Data field of M
//   NullJsonResponseParser   the exact text "null" gives M's default; otherwise as Json
//   StringResponseParser     the text itself, one level of enclosing double quotes stripped
//
// Nothing here throws: text that is not JSON, or JSON of the wrong shape for M, gives a result
// with Ok() false and the reason in Error().
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/record.h"

namespace zq {

// What a parser made of the answer before M is read from it.
struct PreparedResponse {
  enum class Kind { Null, Json, Text, Invalid };
  Kind kind = Kind::Invalid;
  nlohmann::json json;  // Kind::Json
  std::string text;     // Kind::Text: the text; Kind::Invalid: why it could not be read
};

template <class M>
struct ResponseParseResult {
  M value{};
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
  const std::string& Error() const { return error; }
};

class ResponseParser {
 public:
  virtual ~ResponseParser() = default;

  virtual PreparedResponse Prepare(std::string_view response) const = 0;

  template <class M>
  ResponseParseResult<M> Parse(std::string_view response) const {
    ResponseParseResult<M> result;
    PreparedResponse prepared = Prepare(response);
    switch (prepared.kind) {
      case PreparedResponse::Kind::Null:
        return result;  // the default of M
      case PreparedResponse::Kind::Invalid:
        result.error = prepared.text.empty() ? std::string("Unreadable response") : prepared.text;
        return result;
      case PreparedResponse::Kind::Text:
        if constexpr (std::is_same_v<M, std::string>) {
          result.value = std::move(prepared.text);
        } else {
          result.error = "Invalid cast: a text response cannot be read as a record";
        }
        return result;
      case PreparedResponse::Kind::Json:
        ReadJson(prepared.json, result);
        return result;
    }
    return result;
  }

 protected:
  // Parses JSON text without throwing; Kind::Invalid with the reason when it is not JSON.
  static PreparedResponse PrepareJson(std::string_view text);

 private:
  template <class M>
  static void ReadJson(const nlohmann::json& json, ResponseParseResult<M>& result) {
    if constexpr (std::is_same_v<M, nlohmann::json>) {
      result.value = json;
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (json.is_string()) {
        result.value = json.get<std::string>();
      } else {
        result.error = "Invalid cast: expected a JSON string";
      }
    } else {
      static_assert(Server::internal::IsRecord<M>,
                    "responses are read into records, nlohmann::json or std::string");
      Server::ParseResult parsed = Server::FromJson(json, result.value);
      if (!parsed) result.error = parsed.ToString();
    }
  }
};

class JsonResponseParser final : public ResponseParser {
 public:
  PreparedResponse Prepare(std::string_view response) const override {
    return PrepareJson(response);
  }
};

class NoJsonResponseParser final : public ResponseParser {
 public:
  PreparedResponse Prepare(std::string_view response) const override;
};

class NullJsonResponseParser final : public ResponseParser {
 public:
  PreparedResponse Prepare(std::string_view response) const override;
};

class StringResponseParser final : public ResponseParser {
 public:
  PreparedResponse Prepare(std::string_view response) const override;
};

// Base of the response records of plain HTTP calls.
struct ResponseBody {
  ZQ_RECORD(ResponseBody)
};

}  // namespace zq
