// Loads a JSON fixture of tests/fixtures/records/ (tests run from the repository root).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "records/record.h"

namespace zq::Server::testing_fixtures {

inline std::string ReadRecordFixtureText(const std::string& name) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/records/" + name);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

inline nlohmann::json LoadRecordFixture(const std::string& name) {
  nlohmann::json j = nlohmann::json::parse(ReadRecordFixtureText(name), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "fixture " << name << " is not JSON";
  return j;
}

// Empty when every key and value of `expected` is found in `actual` (recursively; numbers are
// compared as floats, so 0.1 written back from a float matches); else the path of the first
// difference. Used to check that writing a read record loses nothing the reply held.
inline std::string FindMissing(const nlohmann::json& actual, const nlohmann::json& expected,
                               const std::string& path = "") {
  if (expected.is_object()) {
    if (!actual.is_object()) return path + " (not an object)";
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      const std::string at = path.empty() ? it.key() : path + "." + it.key();
      if (!actual.contains(it.key())) return at + " (missing)";
      if (std::string miss = FindMissing(actual[it.key()], *it, at); !miss.empty()) return miss;
    }
    return "";
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return path + " (array size)";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (std::string miss = FindMissing(actual[i], expected[i], at); !miss.empty()) return miss;
    }
    return "";
  }
  if (expected.is_number() && actual.is_number()) {
    if (expected.is_number_float() || actual.is_number_float()) {
      return static_cast<float>(expected.get<double>()) == static_cast<float>(actual.get<double>())
                 ? ""
                 : path + " (number " + actual.dump() + " != " + expected.dump() + ")";
    }
  }
  return actual == expected ? "" : path + " (" + actual.dump() + " != " + expected.dump() + ")";
}

// Reads the fixture as T, writes it back, and checks nothing was lost and a second read agrees.
template <class T>
void ExpectRoundTrip(const nlohmann::json& fixture, T& out) {
  const ParseResult result = FromJson(fixture, out);
  ASSERT_TRUE(result.Ok()) << result.ToString();
  const nlohmann::json written = ToJson(out);
  EXPECT_EQ(FindMissing(written, fixture), "");
  T again;
  ASSERT_TRUE(FromJson(written, again).Ok());
  EXPECT_EQ(ToJson(again), written);
  EXPECT_EQ(ToText(again), ToText(out));
}

// A row of a family's round-trip table: one entry of a fixture file read as its record type.
struct RoundTripCase {
  std::string key;
  std::function<void(const nlohmann::json&)> check;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.key; }
};

template <class T>
RoundTripCase RoundTrip(std::string key) {
  return {std::move(key), [](const nlohmann::json& j) {
            T out;
            ExpectRoundTrip(j, out);
          }};
}

// A row of a family's bad-value table: a reply text read as a record type, and the error
// message that must come back (as a value, never an exception).
struct BadValueCase {
  std::string json;
  std::string error;
  std::function<ParseResult(std::string_view)> parse;
  friend void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.json; }
};

template <class T>
BadValueCase Bad(std::string json, std::string error) {
  return {std::move(json), std::move(error), [](std::string_view text) {
            T out;
            return FromJsonText(text, out);
          }};
}

inline void ExpectBadValue(const BadValueCase& c) {
  ParseResult result;
  EXPECT_NO_THROW(result = c.parse(c.json));
  ASSERT_FALSE(result.Ok()) << c.json;
  EXPECT_EQ(result.Error().ToString(), c.error);
}

}  // namespace zq::Server::testing_fixtures
