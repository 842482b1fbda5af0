// CodePatternMatcher: matches a redeem code against a promotion's code pattern in time linear in
// the code's length times the pattern's size, whatever the pattern: the pattern comes from the
// server and is never handed to a backtracking engine.
//
//   auto matcher = CodePatternMatcher::Compile("^[A-Z0-9]{10}$");
//   if (matcher && matcher->Matches(code)) ...
//
// The syntax is the small one codes need: literal characters, "." (any character), classes
// "[A-Z0-9_]" (ranges, a leading "^" negates), the escapes \d \w \s (and a backslash before
// any other character for the character itself), the quantifiers * + ? {n} {n,} {n,m} on one
// atom, and the anchors "^" at the start and "$" at the end. Without "^" the pattern may match
// anywhere in the code, without "$" it may end before the code does. Anything else (groups,
// alternation, lazy quantifiers, a quantifier on nothing) makes Compile fail with the reason, as
// does a pattern longer than kMaxPatternLength or counts above kMaxRepeat. Codes longer than
// kMaxCodeLength never match. Characters are bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class CodePatternMatcher {
 public:
  static constexpr size_t kMaxPatternLength = 512;
  static constexpr size_t kMaxCodeLength = 256;
  static constexpr int32_t kMaxRepeat = 256;

  // The matcher, or none with `error` set to why the pattern is refused.
  static std::optional<CodePatternMatcher> Compile(std::string_view pattern,
                                                   std::string* error = nullptr);

  bool Matches(std::string_view code) const;

 private:
  struct Token {
    std::array<bool, 256> accepts{};
    int32_t min = 1;
    int32_t max = 1;  // -1: no limit
  };
  // One state per (token, repetitions so far), repetitions capped at what still matters.
  struct State {
    size_t token;
    int32_t count;
  };
  int32_t CountsOf(size_t token) const;
  size_t Index(size_t token, int32_t count) const { return offsets_[token] + count; }
  void AddClosure(size_t token, int32_t count, std::vector<uint8_t>& set, std::vector<State>& list,
                  bool& accepted) const;

  std::vector<Token> tokens_;
  std::vector<size_t> offsets_;
  size_t stateCount_ = 0;
  bool anchoredStart_ = false;
  bool anchoredEnd_ = false;
};

}  // namespace base
