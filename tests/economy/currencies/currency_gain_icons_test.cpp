// The flying currency icon of the gain animations on the shipped "FX_CurrencyGain" template.
#include "economy/currencies/currency_gain_icons.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/effects/particle_attractor.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"

namespace zq {
namespace {

class CurrencyGainIconsTest : public testing::ShippedUiFixture {};

TEST_F(CurrencyGainIconsTest, TheIconFliesToTheCounterOfItsKindThenTheBalanceMayChange) {
  UIManager::Create();
  engine_.Step();  // the manager's start clears the layers of the scene before
  // The popup layer of the scene, as the scene installers lay it out.
  engine::RectTransform* layer = engine::CreateUiObject("PopupLayer");
  layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
  auto* setter = layer->GetGameObject().AddComponent<UILayersSetter>();
  setter->layer = ELayers::GENERIC_POPUP;
  UiLayersManager::RegisterBuilder();
  UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>()->SetUiLayers({setter});
  engine::RectTransform* header = engine::CreateUiObject("Header", nullptr);
  engine::RectTransform* counter = engine::CreateUiObject("HardCurrency", &header->GetGameObject());
  counter->SetAnchoredPosition({300.f, 800.f});
  counter->GetGameObject().AddComponent<ParticleAttractorTarget>()->type =
      EParticleAttractorTarget::HARD_CURRENCY;
  engine_.RunFrames(2);
  auto icons = std::make_shared<CurrencyGainIcons>();
  int arrived = 0;
  // The "shop" bundle opens with the first flight: that one changes its balance at once.
  icons->Fly({0.f, 0.f, 0.f}, EParticleAttractorTarget::HARD_CURRENCY, "HC", [&] { ++arrived; });
  EXPECT_EQ(arrived, 1);
  engine_.RunFor(1.0);
  arrived = 0;
  icons->Fly({0.f, 0.f, 0.f}, EParticleAttractorTarget::HARD_CURRENCY, "HC", [&] { ++arrived; });
  EXPECT_EQ(arrived, 0);  // on its way
  ASSERT_TRUE(engine_.RunUntil([&] { return arrived > 0; }, 3.0));
  EXPECT_EQ(arrived, 1);
  // The icon showed the hard currency's sprite and landed on the counter.
  bool found = false;
  for (ParticleAttractor* icon : engine_.FindObjectsOfType<ParticleAttractor>(true)) {
    if (icon->AttractorTarget() != EParticleAttractorTarget::HARD_CURRENCY) continue;
    found = true;
    EXPECT_EQ(icon->Destination(), counter->WorldPosition());
    ASSERT_NE(icon->_image.Get(), nullptr);
    EXPECT_NE(icon->_image->GetSprite().name, "");
  }
  EXPECT_TRUE(found);
  engine_.RunFor(1.0);
  EXPECT_EQ(arrived, 1);
}

TEST_F(CurrencyGainIconsTest, WithoutAUiManagerNothingFliesAndTheBalanceChangesAtOnce) {
  auto icons = std::make_shared<CurrencyGainIcons>();
  int arrived = 0;
  icons->Fly({0.f, 0.f, 0.f}, EParticleAttractorTarget::CREDITS, "CR", [&] { ++arrived; });
  EXPECT_EQ(arrived, 1);
  // The icon's bundle opens meanwhile; a later flight still has no layer to fly in.
  engine_.RunFor(1.0);
  icons->Fly({0.f, 0.f, 0.f}, EParticleAttractorTarget::CREDITS, "CR", [&] { ++arrived; });
  EXPECT_EQ(arrived, 2);
}

}  // namespace
}  // namespace zq
