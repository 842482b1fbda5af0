/*
 * Reads the press-feedback look from JSON over a library that starts with the default values. Each
 * present key is checked before it is stored, and the first bad one ends the read with a message
 * and no library. Unknown keys are ignored.
 */
#include "ui/buttons/common_button_library.h"

#include <nlohmann/json.hpp>

namespace zq {
namespace {

bool ReadColor(const nlohmann::json& j, engine::Color& out) {
  // Three components leave alpha at 1, so [0.5, 0.5, 0.5] is opaque. The output is written only
  // after every component has proved to be a number.
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  float v[4] = {0.f, 0.f, 0.f, 1.f};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    v[i] = j[i].get<float>();
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

std::optional<CommonButtonLibrary> CommonButtonLibrary::FromJson(std::string_view text,
                                                                 std::string* error) {
  auto fail = [error](std::string what) -> std::optional<CommonButtonLibrary> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next check.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return fail("CommonButtonLibrary: expected a JSON object");
  CommonButtonLibrary library;
  auto it = root.find("buttonClickEffectConfiguration");
  if (it == root.end()) return library;
  if (!it->is_object()) return fail("buttonClickEffectConfiguration: expected an object");
  auto& c = library.buttonClickEffectConfiguration;
  const nlohmann::json& j = *it;
  if (auto f = j.find("effectType"); f != j.end()) {
    // The type test comes first because get would throw on a string. The range is tested in 64
    // bits, before narrowing: 4294967297 would otherwise become 1.
    if (!f->is_number_integer() || f->get<int64_t>() < 0 || f->get<int64_t>() > 3) {
      return fail("buttonClickEffectConfiguration.effectType: expected 0 to 3");
    }
    c.effectType = static_cast<EEffectType>(f->get<int32_t>());
  }
  for (auto [key, member] : {std::pair{"duration", &c.duration}, {"endScale", &c.endScale}}) {
    if (auto f = j.find(key); f != j.end()) {
      if (!f->is_number())
        return fail(std::string("buttonClickEffectConfiguration.") + key + ": expected a number");
      *member = f->get<float>();
    }
  }
  for (auto [key, member] :
       {std::pair{"pressedColor", &c.pressedColor}, {"disabledColor", &c.disabledColor}}) {
    // An absent key skips ReadColor and keeps the default colour.
    if (auto f = j.find(key); f != j.end() && !ReadColor(*f, *member)) {
      return fail(std::string("buttonClickEffectConfiguration.") + key +
                  ": expected [r, g, b(, a)]");
    }
  }
  return library;
}

std::shared_ptr<const CommonButtonLibrary> CommonButtonLibrary::Default() {
  // Built once, on the first call, and shared as const by the buttons that have no library.
  static const auto library = std::make_shared<const CommonButtonLibrary>();
  return library;
}

}  // namespace zq
