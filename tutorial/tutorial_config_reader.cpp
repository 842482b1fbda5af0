// Reads the "TutorialConfig" asset of the "tutorial" bundle:
//
//   {"_library": {"_waitingTimeAfterAllowSkipTime": 0.8},
//    "_tutorialChapters": [{"_id": "tut_naming", "_tutorialModule": [
//        {"kind": "TutorialTextModule", "_id": "welcome", "_prefabNames":
//        ["TutorialDarkBackground"],
//         "_localizationText": [{"_localizationTextKey": "tutorial_welcome",
//                                "_localizationParameters": [{"_tag": "name", "_value": "x"}]}],
//         "_textPosition": [0, -612, 90]},
//        {"kind": "WaitToTabSelected", "_id": "market", "_navBarTab": 1}, ...]}]}
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "tutorial/tutorial_chapter.h"
#include "tutorial/tutorial_module_kinds.h"

namespace zq {

namespace {

using nlohmann::json;

// Reads one optional setting; false (with the reason) when it is there with the wrong type.
template <class T>
bool Read(const json& object, const char* key, T& out, std::string& error) {
  // A missing key is no error: `out` keeps the value it came with, which for a module setting is
  // the member's default. A key that is present with null does not count as missing and fails as a
  // wrong type.
  auto found = object.find(key);
  if (found == object.end()) return true;
  try {
    // get builds the whole value before the assignment, so a throw leaves `out` unchanged.
    out = found->get<T>();
    return true;
  } catch (const json::exception&) {
    error = std::string(key) + " has the wrong type";
    return false;
  }
}

// Goes through an int32_t so that the number is checked before it becomes an enum value; `out` is
// written only once it has passed.
bool ReadTab(const json& object, const char* key, NavBarTaps& out, std::string& error) {
  // Seeded with the current tab, so a missing key puts the default through the same check and
  // writes it back.
  int32_t value = static_cast<int32_t>(out);
  if (!Read(object, key, value, error)) return false;
  // None is accepted by its own test, so a module may name no tab; other numbers must be a
  // navigation bar screen.
  if (value != static_cast<int32_t>(NavBarTaps::None) && !IsNavBarScreen(value)) {
    error = std::string(key) + " is no tab: " + std::to_string(value);
    return false;
  }
  out = static_cast<NavBarTaps>(value);
  return true;
}

// Appends the texts in file order. After a failure `out` may already hold earlier entries, which
// is why the caller drops its module instead of using it.
bool ReadTexts(const json& object, std::vector<LocalizationText>& out, std::string& error) {
  auto found = object.find("_localizationText");
  if (found == object.end()) return true;
  if (!found->is_array()) {
    error = "_localizationText is not an array";
    return false;
  }
  for (const json& entry : *found) {
    if (!entry.is_object()) {
      error = "a _localizationText entry is not an object";
      return false;
    }
    // Built apart and appended only when its key and its parameters have all been read, so no
    // half-read text enters the list.
    LocalizationText text;
    if (!Read(entry, "_localizationTextKey", text._localizationTextKey, error)) return false;
    if (auto parameters = entry.find("_localizationParameters"); parameters != entry.end()) {
      if (!parameters->is_array()) {
        error = "_localizationParameters is not an array";
        return false;
      }
      for (const json& p : *parameters) {
        if (!p.is_object()) {
          error = "a _localizationParameters entry is not an object";
          return false;
        }
        LocalizationParameters pair;
        if (!Read(p, "_tag", pair._tag, error) || !Read(p, "_value", pair._value, error)) {
          return false;
        }
        text._localizationParameters.push_back(std::move(pair));
      }
    }
    out.push_back(std::move(text));
  }
  return true;
}

using Maker = std::function<std::shared_ptr<TutorialModule>(const json&, std::string&)>;

// Maker for a kind without settings of its own. It ignores the object and cannot fail; the id and
// the overlay names are filled in afterwards by ReadModule.
template <class M>
Maker Plain() {
  return [](const json&, std::string&) -> std::shared_ptr<TutorialModule> {
    return std::make_shared<M>();
  };
}

// Maker for a kind whose one setting is a count, stored in _numberOfUnitsToWait. The lambda keeps
// the pointer `key`, not a copy of its text, and lives in the static table, so pass a string
// literal.
template <class M>
Maker Counted(const char* key) {
  return [key](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
    auto m = std::make_shared<M>();
    if (!Read(o, key, m->_numberOfUnitsToWait, error)) return nullptr;
    return m;
  };
}

// Maker for a kind that only switches something on or off; without "_enabled" in the object the
// member's default stands.
template <class M>
Maker Switch() {
  return [](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
    auto m = std::make_shared<M>();
    if (!Read(o, "_enabled", m->_enabled, error)) return nullptr;
    return m;
  };
}

// The table from a module's "kind" to its maker, built on the first call and shared from then on.
// A new kind must be entered here, spelled exactly as in the asset, or ReadModule refuses it.
const std::map<std::string, Maker, std::less<>>& Makers() {
  static const std::map<std::string, Maker, std::less<>> makers = {
      {"TutorialTextModule",
       [](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
         auto m = std::make_shared<TutorialTextModule>();
         if (!ReadTexts(o, m->_localizationText, error)) return nullptr;
         // Read as a list of any length first, so that the count can be checked before indexing:
         // [0, -612, 90] gives x 0, y -612, z 90, while [0, -612] is refused.
         std::vector<float> position;
         if (!Read(o, "_textPosition", position, error)) return nullptr;
         // An empty array is treated like a missing key and keeps the default position.
         if (!position.empty()) {
           if (position.size() != 3) {
             error = "_textPosition is not three numbers";
             return nullptr;
           }
           m->_textPosition = {position[0], position[1], position[2]};
         }
         return m;
       }},
      {"TutorialSetNameModule", Plain<TutorialSetNameModule>()},
      {"GoToScreen",
       [](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
         auto m = std::make_shared<GoToScreen>();
         if (!ReadTab(o, "_screen", m->_screen, error)) return nullptr;
         return m;
       }},
      {"WaitToTabSelected",
       [](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
         auto m = std::make_shared<WaitToTabSelected>();
         if (!ReadTab(o, "_navBarTab", m->_navBarTab, error)) return nullptr;
         return m;
       }},
      {"GoToBoxGachaModule", Plain<GoToBoxGachaModule>()},
      {"WaitToEndBoxGachaAnimationModule", Plain<WaitToEndBoxGachaAnimationModule>()},
      {"StartMatchModule", Plain<StartMatchModule>()},
      {"ResumeMatchPlaysModule", Plain<ResumeMatchPlaysModule>()},
      {"WaitMatchPlaysModule",
       [](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
         auto m = std::make_shared<WaitMatchPlaysModule>();
         if (!Read(o, "_numberOfPlaysToWaitFromStart", m->_numberOfPlaysToWaitFromStart, error)) {
           return nullptr;
         }
         return m;
       }},
      {"WaitToEndHalfTimeStatsAnimation", Plain<WaitToEndHalfTimeStatsAnimation>()},
      {"WaitToEndOfMatchTimeModule", Plain<WaitToEndOfMatchTimeModule>()},
      {"WaitToMatchEnded", Plain<WaitToMatchEnded>()},
      {"WaitToCloseRewardsModule", Plain<WaitToCloseRewardsModule>()},
      {"SwapSubstitution",
       [](const json& o, std::string& error) -> std::shared_ptr<TutorialModule> {
         auto m = std::make_shared<SwapSubstitution>();
         // One slot of the wrong type refuses the entire list, since it is converted as a whole.
         if (!Read(o, "_allowedSlots", m->_allowedSlots, error)) return nullptr;
         return m;
       }},
      {"SaveChapterCompleteModule", Plain<SaveChapterCompleteModule>()},
      {"WaitToUnitPanelOpened", Counted<WaitToUnitPanelOpened>("_numberOfUnitsToWait")},
      {"WaitToUnitPanelClosed", Counted<WaitToUnitPanelClosed>("_numberOfUnitsToWait")},
      {"UpdateCommonButtonInteractableState", Switch<UpdateCommonButtonInteractableState>()},
      {"UpdateEnableStateModule", Switch<UpdateEnableStateModule>()},
      {"WaitToButtonEventModule", Plain<WaitToButtonEventModule>()},
      {"WaitToMaskedUiInteraction", Plain<WaitToMaskedUiInteraction>()},
  };
  return makers;
}

// Builds one module in two steps: the maker chosen by "kind" creates it and reads the settings of
// that kind, then the settings common to all kinds are read here. Null means failure, with the
// reason in `error`.
std::shared_ptr<TutorialModule> ReadModule(const json& o, std::string& error) {
  if (!o.is_object()) {
    error = "a module is not an object";
    return nullptr;
  }
  std::string kind;
  // A missing "kind" passes this read and leaves the string empty; the lookup then fails with
  // "unknown module kind ''".
  if (!Read(o, "kind", kind, error)) return nullptr;
  auto maker = Makers().find(kind);
  if (maker == Makers().end()) {
    error = "unknown module kind '" + kind + "'";
    return nullptr;
  }
  std::shared_ptr<TutorialModule> module = maker->second(o, error);
  if (!module) return nullptr;
  // Unlike a chapter, a module may come without an "_id": no check for an empty one follows.
  if (!Read(o, "_id", module->_id, error) ||
      !Read(o, "_prefabNames", module->_prefabNames, error)) {
    return nullptr;
  }
  return module;
}

}  // namespace

// All or nothing: the configuration is built locally and returned only when every part has been
// read. The map by id is not filled here, so Setup must run on the result before
// GetTutorialChapter can find a chapter.
std::optional<TutorialConfig> TutorialConfig::FromJson(std::string_view text, std::string* error) {
  std::string reason;
  auto fail = [&](const std::string& why) -> std::optional<TutorialConfig> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Without exceptions a malformed text yields a discarded value, which is not an object either,
  // so a syntax error and a top-level array give the same message.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return fail("not a JSON object");
  TutorialConfig config;
  if (auto library = root.find("_library"); library != root.end()) {
    if (!library->is_object()) return fail("_library is not an object");
    if (!Read(*library, "_waitingTimeAfterAllowSkipTime",
              config._library._waitingTimeAfterAllowSkipTime, reason)) {
      // Prefixes the path, giving for instance "_library._waitingTimeAfterAllowSkipTime has the
      // wrong type".
      return fail("_library." + reason);
    }
  }
  auto chapters = root.find("_tutorialChapters");
  // The library may be left out, but the chapters may not; an empty array is accepted and gives a
  // configuration without chapters.
  if (chapters == root.end() || !chapters->is_array()) {
    return fail("_tutorialChapters is missing or not an array");
  }
  for (size_t c = 0; c < chapters->size(); ++c) {
    const json& entry = (*chapters)[c];
    const std::string at = "_tutorialChapters[" + std::to_string(c) + "]";
    if (!entry.is_object()) return fail(at + " is not an object");
    auto chapter = std::make_shared<TutorialChapter>();
    if (!Read(entry, "_id", chapter->_id, reason)) return fail(at + "." + reason);
    // Catches a missing and an empty id alike, since chapters are looked up by it. Duplicates are
    // not refused here; Setup keeps the first.
    if (chapter->_id.empty()) return fail(at + " has no _id");
    auto modules = entry.find("_tutorialModule");
    if (modules == entry.end() || !modules->is_array()) {
      return fail(at + "._tutorialModule is missing or not an array");
    }
    for (size_t m = 0; m < modules->size(); ++m) {
      std::shared_ptr<TutorialModule> module = ReadModule((*modules)[m], reason);
      // The indexes count from 0, so a bad third module of the first chapter reads
      // "_tutorialChapters[0]._tutorialModule[2]: unknown module kind 'X'".
      if (!module) return fail(at + "._tutorialModule[" + std::to_string(m) + "]: " + reason);
      chapter->_tutorialModule.push_back(std::move(module));
    }
    config._tutorialChapters.push_back(std::move(chapter));
  }
  return config;
}

}  // namespace zq
