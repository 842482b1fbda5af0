/*
 * Parses a small pattern language into tokens, each a set of accepted bytes with a repetition
 * range, and runs them over a code as a nondeterministic automaton. Compile checks the syntax,
 * then numbers one state per token and repetition count. Matches carries the set of live states
 * from byte to byte, with AddClosure adding those reachable without reading, so no byte is read
 * twice. Matching changes only local sets, so one compiled matcher can serve many codes.
 */
#include "base/code_pattern_matcher.h"

#include <cctype>

namespace base {

namespace {

using Set = std::array<bool, 256>;

void AddRange(Set& set, unsigned char from, unsigned char to) {
  // The counter is wider than a byte, so a range up to 255 ends; an unsigned char would wrap to 0
  // and loop forever.
  for (unsigned c = from; c <= to; ++c) set[c] = true;
}

// The class of an escape letter; false when the letter is not one of d, w, s.
bool EscapeClass(char letter, Set& set) {
  switch (letter) {
    case 'd':
      AddRange(set, '0', '9');
      return true;
    case 'w':
      AddRange(set, '0', '9');
      AddRange(set, 'a', 'z');
      AddRange(set, 'A', 'Z');
      set['_'] = true;
      return true;
    case 's':
      for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) set[static_cast<unsigned char>(c)] = true;
      return true;
    default:
      return false;
  }
}

// Leaves i on the first byte after the digits. No digits and a value above kMaxRepeat both return
// false; testing after each digit keeps value under 2570, so a long run cannot overflow.
bool ReadNumber(std::string_view p, size_t& i, int32_t& out) {
  size_t start = i;
  int64_t value = 0;
  while (i < p.size() && std::isdigit(static_cast<unsigned char>(p[i]))) {
    value = value * 10 + (p[i] - '0');
    if (value > CodePatternMatcher::kMaxRepeat) return false;
    ++i;
  }
  out = static_cast<int32_t>(value);
  return i > start;
}

}  // namespace

std::optional<CodePatternMatcher> CodePatternMatcher::Compile(std::string_view p,
                                                              std::string* error) {
  auto fail = [&](std::string why) -> std::optional<CodePatternMatcher> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (p.size() > kMaxPatternLength) return fail("the pattern is too long");
  CodePatternMatcher m;
  size_t i = 0;
  if (i < p.size() && p[i] == '^') {
    m.anchoredStart_ = true;
    ++i;
  }
  while (i < p.size()) {
    const char c = p[i];
    if (c == '$' && i + 1 == p.size()) {
      m.anchoredEnd_ = true;
      ++i;
      break;
    }
    Token token;
    if (c == '(' || c == ')' || c == '|' || c == '$' || c == '^' || c == ']' || c == '}') {
      return fail(std::string("unsupported '") + c + "' at " + std::to_string(i));
    }
    if (c == '*' || c == '+' || c == '?' || c == '{') {
      return fail("a quantifier on nothing at " + std::to_string(i));
    }
    if (c == '.') {
      token.accepts.fill(true);
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= p.size()) return fail("a pattern that ends in a backslash");
      if (!EscapeClass(p[i + 1], token.accepts)) {
        token.accepts[static_cast<unsigned char>(p[i + 1])] = true;
      }
      i += 2;
    } else if (c == '[') {
      ++i;
      bool negate = false;
      if (i < p.size() && p[i] == '^') {
        negate = true;
        ++i;
      }
      Set set{};
      bool closed = false;
      bool first = true;
      while (i < p.size()) {
        // A ']' in first place is a literal: "[]a]" accepts ']' and 'a', while "[]" counts as
        // unclosed.
        if (p[i] == ']' && !first) {
          closed = true;
          ++i;
          break;
        }
        first = false;
        unsigned char from = static_cast<unsigned char>(p[i]);
        if (p[i] == '\\') {
          if (i + 1 >= p.size()) return fail("a class that ends in a backslash");
          // A class escape joins the set whole and cannot start a range: "[\d-z]" accepts digits,
          // '-' and 'z'.
          if (EscapeClass(p[i + 1], set)) {
            i += 2;
            continue;
          }
          from = static_cast<unsigned char>(p[i + 1]);
          ++i;
        }
        ++i;
        if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
          unsigned char to = static_cast<unsigned char>(p[i + 1]);
          if (to == '\\') return fail("an escape as a range end");
          if (to < from) return fail("a reversed range");
          AddRange(set, from, to);
          i += 2;
        } else {
          set[from] = true;
        }
      }
      if (!closed) return fail("an unclosed class");
      if (negate) {
        // Flipped only once the class is complete, over all 256 bytes, so "[^a]" also accepts
        // newlines and bytes above 127.
        for (bool& b : set) b = !b;
      }
      token.accepts = set;
    } else {
      token.accepts[static_cast<unsigned char>(c)] = true;
      ++i;
    }
    // One quantifier, if any.
    if (i < p.size()) {
      const char q = p[i];
      if (q == '*') {
        token.min = 0;
        token.max = -1;
        ++i;
      } else if (q == '+') {
        token.min = 1;
        token.max = -1;
        ++i;
      } else if (q == '?') {
        token.min = 0;
        token.max = 1;
        ++i;
      } else if (q == '{') {
        ++i;
        int32_t min = 0;
        if (!ReadNumber(p, i, min)) return fail("a count that is missing or too large");
        int32_t max = min;
        if (i < p.size() && p[i] == ',') {
          ++i;
          max = -1;
          if (i < p.size() && p[i] != '}' && !ReadNumber(p, i, max)) {
            return fail("a count that is too large");
          }
        }
        if (i >= p.size() || p[i] != '}') return fail("an unclosed count");
        ++i;
        if (max != -1 && max < min) return fail("a count range that is reversed");
        token.min = min;
        token.max = max;
      }
      if (i < p.size() && (p[i] == '*' || p[i] == '+' || p[i] == '?' || p[i] == '{')) {
        return fail("a second quantifier at " + std::to_string(i));
      }
    }
    m.tokens_.push_back(token);
  }
  m.offsets_.reserve(m.tokens_.size() + 1);
  // Lays the tokens' states end to end: "a{2}b*" has 3 and 1 states, so offsets_ becomes 0, 3, 4
  // and stateCount_ ends at 5.
  for (size_t t = 0; t < m.tokens_.size(); ++t) {
    m.offsets_.push_back(m.stateCount_);
    m.stateCount_ += static_cast<size_t>(m.CountsOf(t));
  }
  m.offsets_.push_back(m.stateCount_);
  m.stateCount_ += 1;  // the accepting state
  return m;
}

// Repetitions worth telling apart: up to max, or up to min when there is no limit.
int32_t CodePatternMatcher::CountsOf(size_t token) const {
  const Token& t = tokens_[token];
  // The extra one is for zero repetitions. "a{2,}" needs counts 0, 1 and 2, where 2 stands for two
  // or more.
  return (t.max == -1 ? t.min : t.max) + 1;
}

// Adds a state and, while its minimum is met, the next token at count 0, since moving on reads no
// byte. For "a?b*c" the start adds all three tokens and stops at c, which needs a byte. Running
// past the last token sets accepted.
void CodePatternMatcher::AddClosure(size_t token, int32_t count, std::vector<uint8_t>& set,
                                    std::vector<State>& list, bool& accepted) const {
  // Following the tokens that may be left now, as far as they allow.
  while (true) {
    if (token == tokens_.size()) {
      accepted = true;
      return;
    }
    const size_t index = Index(token, count);
    // A marked state has had its followers added in this same step, so stopping loses nothing and
    // list holds no duplicates. This relies on set, list and accepted being reset together.
    if (set[index]) return;
    set[index] = true;
    list.push_back({token, count});
    if (count < tokens_[token].min) return;
    ++token;
    count = 0;
  }
}

bool CodePatternMatcher::Matches(std::string_view code) const {
  if (code.size() > kMaxCodeLength) return false;
  std::vector<uint8_t> set(stateCount_, 0);
  std::vector<State> current;
  std::vector<State> next;
  bool accepted = false;
  AddClosure(0, 0, set, current, accepted);
  // A pattern that can match nothing, such as "a*", succeeds before any byte is read; with '$'
  // this early success needs an empty code.
  if (accepted && (!anchoredEnd_ || code.empty())) return true;
  for (size_t pos = 0; pos < code.size(); ++pos) {
    const auto ch = static_cast<unsigned char>(code[pos]);
    std::fill(set.begin(), set.end(), 0);
    next.clear();
    accepted = false;
    for (const State& s : current) {
      const Token& t = tokens_[s.token];
      if (!t.accepts[ch]) continue;
      if (t.max != -1 && s.count >= t.max) continue;
      int32_t count = s.count + 1;
      // Without this cap a third 'a' under "a{2,}" would get count 3, and Index would land in the
      // next token's states.
      if (t.max == -1 && count > t.min) count = t.min;
      AddClosure(s.token, count, set, next, accepted);
    }
    // Unanchored at the start, a match may begin at the next character too.
    if (!anchoredStart_) AddClosure(0, 0, set, next, accepted);
    const bool atEnd = pos + 1 == code.size();
    if (accepted && (!anchoredEnd_ || atEnd)) return true;
    current.swap(next);
    // The anchoredStart_ test matters: the pattern "$" has no tokens and so no states, yet must
    // still be accepted at the end.
    if (current.empty() && anchoredStart_) return false;
  }
  return false;
}

}  // namespace base
