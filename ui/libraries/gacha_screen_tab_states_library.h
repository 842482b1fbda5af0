// GachaScreenTabStatesLibrary: the look of a selector tab in each of its states (background
// sprite and text colour): not selected, selected, disabled. Read from JSON
// ({"_notSelectedState": {"BackgroundSprite": ..., "TextColor": ...}, "_selectedState": ...,
// "_disabledState": ...}). A state outside the three reads as not selected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

enum class ETabStates : int32_t { NotSelected = 0, Selected = 1, Disabled = 2 };

class GachaScreenTabStatesLibrary {
 public:
  struct TabComponents {
    engine::Sprite BackgroundSprite;
    engine::Color TextColor = engine::Color::White();

    static void DescribeLibraryFields(LibraryFieldList<TabComponents>& f) {
      f.Add("BackgroundSprite", &TabComponents::BackgroundSprite)
          .Add("TextColor", &TabComponents::TextColor);
    }
  };

  const TabComponents& GetTabComponentsByState(ETabStates state) const {
    if (state == ETabStates::Disabled) return _disabledState;
    if (state == ETabStates::Selected) return _selectedState;
    return _notSelectedState;
  }

  static std::optional<GachaScreenTabStatesLibrary> FromJson(std::string_view text,
                                                             std::string* error) {
    return ReadLibraryJson<GachaScreenTabStatesLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<GachaScreenTabStatesLibrary>& f) {
    f.Add("_notSelectedState", &GachaScreenTabStatesLibrary::_notSelectedState)
        .Add("_selectedState", &GachaScreenTabStatesLibrary::_selectedState)
        .Add("_disabledState", &GachaScreenTabStatesLibrary::_disabledState);
  }

  TabComponents _notSelectedState;
  TabComponents _selectedState;
  TabComponents _disabledState;
};

}  // namespace zq
