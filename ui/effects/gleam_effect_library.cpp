/*
 * Turns the JSON asset into a library and hands out its configuration under shared ownership.
 * FromJson starts from a library full of defaults and overwrites a member only when its key is
 * present and valid. The first bad value ends the parse with no library and a message naming the
 * key, so a half-read configuration is not returned.
 */
#include "ui/effects/gleam_effect_library.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace zq {
namespace {

// Accepts an array of min to max numbers; `out` needs room for max. Elements missing at the end
// keep what the caller put in `out`, which is how optional components get their defaults. On
// failure some elements may already be written, so callers pass a temporary array.
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

std::shared_ptr<const GleamEffectConfiguration> GleamEffectLibrary::ConfigurationOf(
    const std::shared_ptr<const GleamEffectLibrary>& library) {
  if (!library) return nullptr;
  // The aliasing constructor of shared_ptr: the result points at the member but shares ownership
  // of the whole library, so the configuration stays valid even when the caller drops the library.
  return {library, &library->gleamEffectConfiguration};
}

std::optional<GleamEffectLibrary> GleamEffectLibrary::FromJson(std::string_view text,
                                                               std::string* error) {
  auto fail = [error](std::string what) -> std::optional<GleamEffectLibrary> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  // Exceptions are turned off, so malformed text gives a discarded value, which is not an object
  // and fails the next test.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return fail("GleamEffectLibrary: expected a JSON object");
  GleamEffectLibrary library;
  auto it = root.find("gleamEffectConfiguration");
  if (it == root.end()) return library;
  if (!it->is_object()) return fail("gleamEffectConfiguration: expected an object");
  const nlohmann::json& j = *it;
  auto& c = library.gleamEffectConfiguration;
  const std::string at = "gleamEffectConfiguration.";
  if (auto f = j.find("isSharedEffect"); f != j.end()) {
    if (!f->is_boolean()) return fail(at + "isSharedEffect: expected true or false");
    c.isSharedEffect = f->get<bool>();
  }
  for (auto [key, member] : {std::pair{"duration", &c.duration},
                             {"minDelayToFirstLoop", &c.minDelayToFirstLoop},
                             {"maxDelayToFirstLoop", &c.maxDelayToFirstLoop},
                             {"minDelayBetweenLoops", &c.minDelayBetweenLoops},
                             {"maxDelayBetweenLoops", &c.maxDelayBetweenLoops}}) {
    if (auto f = j.find(key); f != j.end()) {
      if (!f->is_number() || f->get<float>() < 0.0f) {
        return fail(at + key + ": expected a number of seconds, 0 or more");
      }
      *member = f->get<float>();
    }
  }
  for (auto [key, member] :
       {std::pair{"initialScale", &c.initialScale}, {"finalScale", &c.finalScale}}) {
    if (auto f = j.find(key); f != j.end()) {
      // z is preset to 1, not to the member's value: [1.5, 1.5] gives (1.5, 1.5, 1).
      float v[3] = {member->x, member->y, 1.0f};
      if (!ReadFloats(*f, v, 2, 3)) return fail(at + key + ": expected [x, y(, z)]");
      *member = {v[0], v[1], v[2]};
    }
  }
  for (auto [key, member] :
       {std::pair{"initialColor", &c.initialColor}, {"middleColor", &c.middleColor}}) {
    if (auto f = j.find(key); f != j.end()) {
      // An omitted alpha means opaque, even for initialColor, whose own default alpha is 0: [1,
      // 0.5, 0] gives (1, 0.5, 0, 1).
      float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
      if (!ReadFloats(*f, v, 3, 4)) return fail(at + key + ": expected [r, g, b(, a)]");
      *member = {v[0], v[1], v[2], v[3]};
    }
  }
  if (auto f = j.find("easeCurve"); f != j.end()) {
    std::optional<tween::Ease> ease;
    if (f->is_string()) ease = tween::ParseEase(f->get<std::string>());
    if (f->is_number_integer()) {
      const int64_t n = f->get<int64_t>();
      // The range is tested before the cast to keep the number from being narrowed. Going through
      // the name and back accepts a number only if its name parses as an ease.
      if (n >= 0 && n <= INT32_MAX) {
        ease = tween::ParseEase(tween::EaseName(static_cast<tween::Ease>(n)));
      }
    }
    if (!ease) return fail(at + "easeCurve: expected the name of an ease");
    c.easeCurve = *ease;
  }
  if (auto f = j.find("loops"); f != j.end()) {
    // Checked in 64 bits, so 3000000000 is refused instead of wrapping to a negative, endless
    // count.
    if (!f->is_number_integer() || f->get<int64_t>() < INT32_MIN || f->get<int64_t>() > INT32_MAX) {
      return fail(at + "loops: expected an integer");
    }
    c.loops = f->get<int32_t>();
  }
  return library;
}

}  // namespace zq
