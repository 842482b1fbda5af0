// The rate-the-app popup as the player sees it, shown through the UI manager from its shipped
// template, in English and in Arabic (right to left); No closes it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "account/rate/rate_my_app_popup.h"
#include "frame/localization/localization_manager.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"

namespace zq {
namespace {

const std::string kRateGoldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/account/";

class RateMyAppPictureTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterRateMyAppComponents();
    std::ifstream file(std::string(ZQ_SOURCE_DIR) +
                       "/content/bundles/localization/LocalizatedTexts.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto texts = LocalizationTexts::FromJson(text.str(), &error);
    ASSERT_TRUE(texts) << error;
    texts_ = *texts;
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    ui_ = UIManager::Create();
    engine_.Step();
    engine::RectTransform* layer = engine::CreateUiObject("PopupLayer");
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    auto* setter = layer->GetGameObject().AddComponent<UILayersSetter>();
    setter->layer = ELayers::GENERIC_POPUP;
    UiLayersManager::RegisterBuilder();
    UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>()->SetUiLayers({setter});
  }
  void TearDown() override {
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
  }
  RateMyAppPopUp* Show(EGameLanguages language) {
    UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->Init(texts_, language);
    ui_->Show(ObjectPool::Get<RateMyAppPopUpParams>());
    engine_.RunFor(1.0);
    auto opened = ui_->OpenedPopUps();
    if (opened.empty()) return nullptr;
    return dynamic_cast<RateMyAppPopUp*>(&opened.back()->PresenterObject());
  }
  void ExpectGolden(const std::string& name) {
    engine::render::UiRenderer::Options options;
    options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
    engine::render::UiRenderer renderer(options);
    engine::render::Picture frame(540, 960);
    ASSERT_TRUE(renderer.Render(frame, true));
    engine::testing_render::ExpectMatchesGolden(frame, kRateGoldens + name + ".png");
  }

  LocalizationTexts texts_;
  UIManager* ui_ = nullptr;
};

TEST_F(RateMyAppPictureTest, ThePopupAsksInTheGamesLanguageAndNoClosesIt) {
  struct Case {
    EGameLanguages language;
    const char* golden;
  };
  for (const Case c : {Case{EGameLanguages::en_GB, "rate_my_app_popup"},
                       Case{EGameLanguages::ar_AE, "rate_my_app_popup_ar"}}) {
    SCOPED_TRACE(c.golden);
    RateMyAppPopUp* popup = Show(c.language);
    ASSERT_NE(popup, nullptr);
    ExpectGolden(c.golden);
    popup->OnDeviceBackButtonPressed();
    engine_.RunFor(1.0);
    EXPECT_TRUE(ui_->OpenedPopUps().empty());
  }
}

}  // namespace
}  // namespace zq
