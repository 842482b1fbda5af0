// DocumentReader as the reader of values picked one by one at run time: scalars, enums,
// numbers as arrays or named members, and key paths kept while a caller walks a value.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/value_reader.h"

namespace base::json {
namespace {

using Json = nlohmann::json;

enum class Shade : int32_t { Light, Dark };
// The parameter is unnamed because it merely selects the enum. A count of 2 makes 0 and 1 valid,
// which is where the "(0 to 1)" in the error text comes from.
constexpr int32_t JsonEnumCount(Shade) {
  return 2;
}
// Has no JsonEnumCount overload, so the range of int8_t is its limit: 300 is refused as out of
// range and not as a missing member.
enum class Small : int8_t { A = 1 };

// Reads `json` as a T with a fresh reader; the error text, or "" when read. On success the
// value read is checked against `want`.
template <class T>
std::string ReadAs(const Json& json, T want, bool wholeFloats = false) {
  // A reader per call keeps an error or setting of one row from leaking into the next.
  DocumentReader<Json> reader;
  reader.AcceptWholeFloatsAsIntegers(wholeFloats);
  T out{};
  // Returns before want is looked at, so rows that expect an error can pass any value for it.
  if (!reader.Read(json, out)) return reader.TakeError().ToString();
  // Chosen at compile time, since the floating-point comparison would not compile for strings or
  // scoped enums. It tolerates a few units in the last place.
  if constexpr (std::is_floating_point_v<T>) {
    EXPECT_DOUBLE_EQ(out, want) << json.dump();
  } else {
    EXPECT_EQ(out, want) << json.dump();
  }
  return "";
}

TEST(DocumentValueReader, ScalarsAreTakenOrRefusedWithTheirReason) {
  // JSON text has no way to write infinity or NaN, so these values are put into the document
  // directly.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With whole floats accepted, 3.0 reads as 3, but 2.5 is still a type error. 1e12 is whole yet
  // too large for int32, so it gets the range error instead. 9223372036854775808.0 is one past the
  // int64 maximum; converting it first and checking afterwards would be undefined behaviour, so
  // the range has to be tested on the double.
  struct Case {
    std::string got;
    const char* want;  // "" when read
  } cases[] = {
      {ReadAs<bool>(Json(true), true), ""},
      {ReadAs<bool>(Json(0), false), "expected boolean, got integer"},
      {ReadAs<int32_t>(Json(-7), -7), ""},
      {ReadAs<int32_t>(Json(2147483648LL), 0), "value 2147483648 out of range for int32"},
      {ReadAs<int32_t>(Json("3"), 0), "expected integer, got string"},
      {ReadAs<int32_t>(Json(3.0), 0), "expected integer, got number"},
      {ReadAs<int32_t>(Json(3.0), 3, true), ""},
      {ReadAs<int32_t>(Json(1e2), 100, true), ""},
      {ReadAs<int32_t>(Json(2.5), 0, true), "expected integer, got number"},
      {ReadAs<int32_t>(Json(1e12), 0, true), "value 1000000000000.0 out of range for int32"},
      {ReadAs<int64_t>(Json(9223372036854775808.0), 0, true),
       "value 9.223372036854776e+18 out of range for int64"},
      {ReadAs<uint64_t>(Json(18446744073709551615ULL), 18446744073709551615ULL), ""},
      {ReadAs<uint64_t>(Json(-1), 0), "value -1 out of range for uint64"},
      {ReadAs<uint64_t>(Json(-1.0), 0, true), "value -1.0 out of range for uint64"},
      {ReadAs<uint8_t>(Json(255), 255), ""},
      {ReadAs<uint8_t>(Json(256), 0), "value 256 out of range for uint8"},
      {ReadAs<int16_t>(Json(-32769), 0), "value -32769 out of range for int16"},
      {ReadAs<float>(Json(2.25), 2.25f), ""},
      {ReadAs<float>(Json(1e300), 0), "value 1e+300 out of range for float"},
      {ReadAs<float>(Json(nan), 0), "expected a finite number"},
      {ReadAs<double>(Json(-inf), 0), "expected a finite number"},
      {ReadAs<double>(Json(4), 4.0), ""},
      {ReadAs<double>(Json(nullptr), 0), "expected number, got null"},
      {ReadAs<std::string>(Json("é"), "é"), ""},
      {ReadAs<std::string>(Json::array(), ""), "expected string, got array"},
      {ReadAs<Shade>(Json(1), Shade::Dark), ""},
      {ReadAs<Shade>(Json(2), Shade::Light), "value 2 is no member of the enumeration (0 to 1)"},
      {ReadAs<Shade>(Json(-1), Shade::Light), "value -1 is no member of the enumeration (0 to 1)"},
      {ReadAs<Small>(Json(1), Small::A), ""},
      {ReadAs<Small>(Json(300), Small{}), "value 300 out of range for the enumeration"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Reads `json` as up to out.size() numbers, at least `required`, with member names `keys`.
std::string ReadNumbersOf(const Json& json, std::vector<float> start, std::size_t required,
                          std::vector<std::string_view> keys, std::vector<float> want) {
  // The vector is both the defaults and the output: its size is the upper limit, and slots the
  // JSON doesn't mention keep their starting values.
  DocumentReader<Json> reader;
  if (!reader.ReadNumbers(json, start, required, keys)) return reader.TakeError().ToString();
  EXPECT_EQ(start, want) << json.dump();
  return "";
}

TEST(DocumentValueReader, NumbersComeAsAnArrayOrAsNamedMembers) {
  // Keys match slots by position. There are three names even where two numbers are read, which
  // makes "z" unknown in those rows.
  const std::vector<std::string_view> xyz = {"x", "y", "z"};
  // The required count applies to arrays: [1] fails with 2 required, while {"y": 5} passes with a
  // single member and turns {1, 2, 3} into {1, 5, 3}. An array of two read into {0, 0, 9} leaves
  // the 9 alone. Without keys an object is refused outright, and the message then mentions arrays
  // alone.
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {ReadNumbersOf(Json::parse("[1, 2]"), {0, 0, 9}, 2, xyz, {1, 2, 9}), ""},
      {ReadNumbersOf(Json::parse("[1, 2, 3]"), {0, 0, 0}, 2, xyz, {1, 2, 3}), ""},
      {ReadNumbersOf(Json::parse(R"({"y": 5})"), {1, 2, 3}, 2, xyz, {1, 5, 3}), ""},
      {ReadNumbersOf(Json::parse("[1]"), {0, 0, 0}, 2, xyz, {}), "expected 2 to 3 numbers, got 1"},
      {ReadNumbersOf(Json::parse("[1, 2, 3]"), {0, 0}, 2, xyz, {}), "expected 2 numbers, got 3"},
      {ReadNumbersOf(Json::parse(R"([1, "2"])"), {0, 0}, 2, xyz, {}),
       "[1]: expected number, got string"},
      {ReadNumbersOf(Json::parse(R"({"x": true})"), {0, 0}, 2, xyz, {}),
       "x: expected number, got boolean"},
      {ReadNumbersOf(Json::parse(R"({"w": 1})"), {0, 0}, 2, xyz, {}), "unknown member 'w'"},
      // A key past the numbers asked for is as unknown as any other.
      {ReadNumbersOf(Json::parse(R"({"z": 1})"), {0, 0}, 2, xyz, {}), "unknown member 'z'"},
      {ReadNumbersOf(Json::parse(R"({"x": 1})"), {0, 0}, 2, {}, {}),
       "expected an array of numbers, got object"},
      {ReadNumbersOf(Json("#fff"), {0, 0}, 2, xyz, {}),
       "expected an array or an object of numbers, got string"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(DocumentValueReader, ACallerWalkingAValueKeepsTheKeyPathOfItsErrors) {
  // The second marker's time is negative and the name is a number, which gives the walks below one
  // value error and one type error to report.
  const Json clip = Json::parse(R"({"markers": [{"time": 1}, {"time": -2}], "name": 3})");
  struct Case {
    const char* what;
    // Takes the reader by reference so that the error and its path can still be fetched after the
    // walk has returned.
    std::function<bool(DocumentReader<Json>&)> walk;
    const char* want;
  } cases[] = {
      {"an own check deep inside",
       [&](DocumentReader<Json>& r) {
         // clip is const, so operator[] can't insert a missing key; the key has to exist.
         const Json& markers = clip["markers"];
         // The name stays on the path while the inner lambda runs, and the lambda's result is
         // handed back to the caller.
         return r.InMember("markers", [&] {
           for (std::size_t i = 0; i < markers.size(); ++i) {
             const bool ok = r.InElement(i, [&] {
               double time = 0;
               // Fail is called after InMember has returned, so "time" is off the path again and
               // the error names markers[1], not markers[1].time. The && keeps a failed read from
               // reaching the range check. Marker 0 has time 1 and passes; marker 1 has -2 and
               // fails.
               return r.InMember("time", [&] { return r.Read(markers[i]["time"], time); }) &&
                      (time >= 0 || r.Fail("must be at least 0"));
             });
             // Stopping at the first failure keeps a later element from adding an error of its
             // own.
             if (!ok) return false;
           }
           return true;
         });
       },
       "markers[1]: must be at least 0"},
      {"a type error below a member",
       [&](DocumentReader<Json>& r) {
         std::string name;
         return r.InMember("name", [&] { return r.Read(clip["name"], name); });
       },
       "name: expected string, got integer"},
      {"the caller's own expectation",
       [&](DocumentReader<Json>& r) {
         // Expected adds the actual type of the value to the caller's wording and reports failure
         // through its result.
         return r.InElement(0, [&] { return r.Expected("a clip", clip); });
       },
       "[0]: expected a clip, got object"},
      {"members read one after another leave no path behind",
       [&](DocumentReader<Json>& r) {
         double time = 0;
         std::string name;
         // The first read succeeds and takes "markers" off the path. The second runs outside any
         // InMember, so its error must come without a prefix.
         return r.InMember("markers", [&] { return r.Read(clip["markers"][0]["time"], time); }) &&
                r.Read(clip["name"], name);
       },
       "expected string, got integer"},
  };
  for (const Case& c : cases) {
    DocumentReader<Json> reader;
    // A walk that succeeded would leave no error to take, so the test stops here instead of going
    // on to compare texts.
    ASSERT_FALSE(c.walk(reader)) << c.what;
    EXPECT_EQ(reader.TakeError().ToString(), c.want) << c.what;
  }
}

}  // namespace
}  // namespace base::json
