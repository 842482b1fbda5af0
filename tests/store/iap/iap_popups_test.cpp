// The purchase system's popups on the UI manager, from the shipped templates: each error code
// gets its texts (the limit popup for CurrencyLimitExceed, the failure popup for the rest), the
// success popup its own, and onClosed runs once whichever way the popup is closed; with no UI
// manager nothing is shown and onClosed runs at once.
#include "store/iap/iap_popups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

class IapPopupsTest : public testing::ShippedUiFixture {
 protected:
  P_Generic1ButtonPopup* Top(UIManager& ui) {
    engine_.RunFor(0.3);
    auto opened = ui.OpenedPopUps();
    if (opened.empty()) return nullptr;
    return dynamic_cast<P_Generic1ButtonPopup*>(&opened.back()->PresenterObject());
  }

  IapPopups popups_;
};

TEST_F(IapPopupsTest, EachOutcomeShowsItsTextsAndClosesOnce) {
  UIManager* ui = UIManager::Create();
  struct Case {
    const char* name;
    std::optional<ZqErrorCode> error;  // none: the success popup
    const char* title;
    const char* button;
    bool byCloseButton;
  };
  const Case cases[] = {
      {"limit", ZqErrorCode::CurrencyLimitExceed, "popup_purchase_exceded_limit_title",
       "popup_purchase_exceded_limit_button", false},
      {"cancelled", ZqErrorCode::PurchaseCancelledByUser, "shop_purchase_failure_title",
       "common_button_ok", true},
      {"validation", ZqErrorCode::PlayFabAPICallError, "shop_purchase_failure_title",
       "common_button_ok", false},
      {"success", std::nullopt, "shop_purchase_success_title", "common_button_ok", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int closed = 0;
    if (c.error) {
      popups_.ShowRealMoneyError(ZqError(*c.error), [&closed] { ++closed; });
    } else {
      popups_.ShowGenericSuccess([&closed] { ++closed; });
    }
    P_Generic1ButtonPopup* popup = Top(*ui);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownTitle(), c.title);
    EXPECT_EQ(popup->ShownButtonText(), c.button);
    EXPECT_EQ(closed, 0);
    CommonButton* press = c.byCloseButton ? popup->buttonClose.Get() : popup->button.Get();
    ASSERT_NE(press, nullptr);
    press->OnPointerDown();
    press->OnPointerClick();
    EXPECT_EQ(closed, 1);
    engine_.RunFor(0.3);
    EXPECT_TRUE(ui->OpenedPopUps().empty());
  }
}

TEST_F(IapPopupsTest, WithoutAUiManagerNothingWaitsOnThePopup) {
  int closed = 0;
  popups_.ShowGenericSuccess([&closed] { ++closed; });
  popups_.ShowRealMoneyError(ZqError(ZqErrorCode::InAppPurchaseError), [&closed] { ++closed; });
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace zq
