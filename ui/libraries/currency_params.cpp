/*
 * Ties the JSON keys of the merit currencies' sprites and text keys to the members that hold them,
 * for the reader called by FromJson in the header.
 */
#include "ui/libraries/currency_params.h"

namespace zq {

void CurrencyParams::DescribeLibraryFields(LibraryFieldList<CurrencyParams>& f) {
  using P = CurrencyParams;
  // A member missing from this list is not filled from JSON. The sprites share one type, so a key
  // paired with the wrong sprite member still compiles.
  f.Add("bronzeAttackImage", &P::bronzeAttackImage)
      .Add("bronzePassImage", &P::bronzePassImage)
      .Add("bronzeDefenseImage", &P::bronzeDefenseImage)
      .Add("silverAttackImage", &P::silverAttackImage)
      .Add("silverPassImage", &P::silverPassImage)
      .Add("silverDefenseImage", &P::silverDefenseImage)
      .Add("goldAttackImage", &P::goldAttackImage)
      .Add("goldPassImage", &P::goldPassImage)
      .Add("goldDefenseImage", &P::goldDefenseImage)
      .Add("attackIcon", &P::attackIcon)
      .Add("attackTitleKey", &P::attackTitleKey)
      .Add("attackDescriptionKey", &P::attackDescriptionKey)
      .Add("passIcon", &P::passIcon)
      .Add("passTitleKey", &P::passTitleKey)
      .Add("passDescriptionKey", &P::passDescriptionKey)
      .Add("defenseIcon", &P::defenseIcon)
      .Add("defenseTitleKey", &P::defenseTitleKey)
      .Add("defenseDescriptionKey", &P::defenseDescriptionKey);
}

}  // namespace zq
