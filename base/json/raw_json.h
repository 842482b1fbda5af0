// RawJson: a value kept as the JSON text it arrived as, for a field whose reader is someone
// else (a reply's payload read into its own records later, straight from the text).
//
//   struct Answer {
//     std::string FunctionName;
//     base::json::RawJson FunctionResult;   // {"errorCode":0,...} as it stood in the answer
//     BASE_JSON_FIELDS(Answer, BASE_JSON_FIELD(FunctionName), BASE_JSON_FIELD(FunctionResult))
//   };
//   base::json::ReadJsonText(answer.FunctionResult.Text(), reply);
//
// Read from text it holds the value's bytes: brackets balanced, nesting within kMaxDepth, the
// text UTF-8; its scalars are checked by whoever reads it. Written, it goes out as it stands
// (null when empty). An absent or null value leaves it empty.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace base::json {

class RawJson {
 public:
  RawJson() = default;
  explicit RawJson(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  // No value, or a JSON null.
  bool IsNull() const { return text_.empty() || text_ == "null"; }
  bool empty() const { return text_.empty(); }

  bool operator==(const RawJson&) const = default;

 private:
  std::string text_;
};

}  // namespace base::json
