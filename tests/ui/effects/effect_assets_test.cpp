// The effects' shipped assets, read from the packed bundles: the seasonal snow put under its
// instantiator (and given back to the pool), the tap sparkle's and the currency icon's templates
// with their references, the card materials and the gleam libraries; and one picture of a card
// glowing, a darkened card and a burst of particles, as the renderer draws them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/assets/uc_load_asset.h"
#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/material.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/effects/christmas_particles.h"
#include "ui/effects/gleam_effect_library.h"
#include "ui/effects/graphics_darkener.h"
#include "ui/effects/p_screen_tap_fx.h"
#include "ui/effects/particle_attractor.h"
#include "ui/effects/set_value_on_material.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

// Reads packed assets by bundle and asset name and checks what they hold, then puts effects on
// live objects and renders one small frame. Load is the way in for the asset checks: it takes a
// loader from the pool, pumps the fixture's engine until the promise settles and hands back the
// value. The snow test calls no Load; it adds a component and lets the engine run. The picture
// test goes from a loaded material through effect components to pixel probes and a stored picture.
class EffectAssetsTest : public testing::ShippedUiFixture {
 protected:
  // A failed or timed-out load is recorded as a test failure but does not end the test: the caller
  // gets null, so each use asserts on the result before dereferencing it.
  template <class T>
  std::shared_ptr<T> Load(const std::string& bundle, const std::string& asset) {
    auto& load =
        ObjectPool::Get<UC_LoadAsset>()->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous);
    // Even a load asked for as synchronous is waited for, by running the engine until the promise
    // leaves Pending, with 5.0 as the bound so that a stuck load cannot hang the test.
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled)
        << asset << ": " << load.Error();
    return load.State() == IBasePromise::EPromiseState::Fulfilled ? load.Value() : nullptr;
  }
};

TEST_F(EffectAssetsTest, TheSnowFallsUnderItsInstantiatorAndGoesBackToThePool) {
  engine::RectTransform* home = engine::CreateUiObject("Home", nullptr);
  auto* snow = home->GetGameObject().AddComponent<ChristmasParticlesInstantiator>();
  engine_.RunFor(0.5);
  ASSERT_NE(snow->Pool(), nullptr);
  auto* flakes = home->GetGameObject().GetComponentInChildren<ChristmasParticles>();
  ASSERT_NE(flakes, nullptr);
  // The search from the home object could also match a component on that object itself; this shows
  // that the snow sits on an object of its own.
  EXPECT_NE(&flakes->GetGameObject(), &home->GetGameObject());
  auto* particles = flakes->GetGameObject().GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->IsPlaying());
  EXPECT_GT(particles->ParticleCount(), 0);

  // Holds the snow through a Ref so that the check after the step can tell a parked instance from
  // a destroyed one. Only the instantiator component is destroyed, not the home object.
  engine::Ref<ChristmasParticles> instance = flakes;
  engine::Destroy(snow);
  engine_.Step();
  ASSERT_TRUE(instance);
  EXPECT_TRUE(instance->IsParked());
}

TEST_F(EffectAssetsTest, TheSparkleAndTheFlyingIconTemplatesCarryTheirReferences) {
  auto tap = Load<P_ScreenTapFx>("ui", "ScreenTapFx");
  ASSERT_NE(tap, nullptr);
  EXPECT_NE(tap->_particlesObject.Get(), nullptr);
  EXPECT_NE(tap->_particlesTransform.Get(), nullptr);
  ASSERT_NE(tap->_particleSystem.Get(), nullptr);
  EXPECT_FALSE(tap->_particleSystem->PlayOnAwake());
  EXPECT_GT(tap->_particleSystem->BurstCount(), 0);

  auto coin = Load<ParticleAttractor>("ui", "CurrencyParticleAttractor");
  ASSERT_NE(coin, nullptr);
  // Compares with the Image on the same object, so a reference to some other image would fail too,
  // not just an empty one.
  EXPECT_EQ(coin->_image.Get(), coin->GetGameObject().GetComponent<engine::Image>());
  EXPECT_NE(coin->_startPlayableDirector.Get(), nullptr);
  EXPECT_NE(coin->_endPlayableDirector.Get(), nullptr);
  EXPECT_FLOAT_EQ(coin->_settings._duration, 0.6f);
  EXPECT_EQ(coin->_settings._ease, tween::Ease::InOutQuad);
}

TEST_F(EffectAssetsTest, TheCardMaterialsAndGleamLibrariesRead) {
  auto glow = Load<engine::Material>("ui_shader_effects", "CardGlow");
  ASSERT_NE(glow, nullptr);
  // A float the material lacks reads as 0, so a value above 0 also proves that the property is
  // present.
  EXPECT_GT(glow->GetFloat("_GlowWidth"), 0.0f);
  auto selected = Load<engine::Material>("ui_shader_effects", "CardSelected");
  ASSERT_NE(selected, nullptr);
  EXPECT_NE(selected->Shader(), "UI/Default");  // never swapped again by the swapper
  auto sheet = Load<engine::Material>("ui_shader_effects", "CardRevealSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetTexture("_MainTex"), "ui_shader_effects/RevealSheet.svg");

  auto cards = Load<GleamEffectLibrary>("libraries", "CardGleamEffectLibrary");
  ASSERT_NE(cards, nullptr);
  EXPECT_TRUE(cards->GleamEffectConfiguration().isSharedEffect);
  // A negative loop count means the gleam repeats until it is disabled.
  EXPECT_LT(cards->GleamEffectConfiguration().loops, 0);
  auto buttons = Load<GleamEffectLibrary>("libraries", "ButtonGleamEffectLibrary");
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(buttons->GleamEffectConfiguration().isSharedEffect);
}

// A glowing card, a darkened one and a burst of sparks, drawn.
TEST_F(EffectAssetsTest, EffectsShowInThePicture) {
  constexpr int kWidth = 270;
  constexpr int kHeight = 480;
  engine::render::Picture frame(kWidth, kHeight);
  engine::Device::SetScreen(kWidth, kHeight, 0);
  engine::RectTransform* root = engine::CreateUiObject("Canvas", nullptr);
  auto* canvas = root->GetGameObject().AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1080, 1920});
  root->GetGameObject().AddComponent<engine::Image>()->SetColor({0.08f, 0.12f, 0.22f, 1.0f});

  // Places a 300 x 420 card relative to the canvas centre. On this screen that is 75 x 105 px, and
  // {-200, 400} puts the card's centre at x 135 - 50 = 85.
  auto card = [&](const char* name, engine::Vector2 at) {
    engine::RectTransform* rt = engine::CreateUiObject(name, &root->GetGameObject());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({300, 420});
    rt->SetAnchoredPosition(at);
    auto* image = rt->GetGameObject().AddComponent<engine::Image>();
    image->SetColor({0.85f, 0.62f, 0.25f, 1.0f});
    return image;
  };
  engine::Image* glowing = card("Glowing", {-200, 400});
  engine::Image* darkened = card("Darkened", {200, 400});

  auto glow = Load<engine::Material>("ui_shader_effects", "CardGlow");
  ASSERT_NE(glow, nullptr);
  // The image gets a copy, so that later changes made through it do not reach the material that
  // Load returned.
  glowing->SetMaterial(std::make_shared<engine::Material>(*glow));
  engine::GameObject* effects = engine_.CreateGameObject("Effects");
  auto* width = effects->AddComponent<SetValueOnMaterialUi>();
  // Name and value are filled in before SetImages, because that call clones the material and
  // applies the value at once. 24 reference units become 24 / 4 = 6 px of glow.
  width->_parameterName = "_GlowWidth";
  width->_floatValue = 24.0f;
  width->SetImages({glowing});
  auto* darkener = effects->AddComponent<GraphicsDarkener>();
  darkener->_images = {darkened};
  // False replaces the image's colour with a dark grey of 59 per channel rather than dimming the
  // gold, hence the limit of 70 in the probe below.
  darkener->SetColor(false);

  engine::RectTransform* burstRt = engine::CreateUiObject("Burst", &root->GetGameObject());
  burstRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  burstRt->SetSizeDelta({200, 200});
  burstRt->SetAnchoredPosition({0, -450});
  auto* burst = burstRt->GetGameObject().AddComponent<engine::ParticleSystem>();
  burst->SetPlayOnAwake(false);
  burst->SetLooping(false);
  // With no steady emission and no looping, the burst is the sole source of particles. Their 2 s
  // lifetime outlasts the 0.5 s run, so the count must be exactly 24.
  burst->SetEmissionRate(0);
  burst->SetBurstCount(24);
  burst->SetStartLifetime(2.0f);
  burst->SetStartColor({1.0f, 0.9f, 0.4f, 1.0f});
  burst->Play();
  engine_.RunFor(0.5);
  ASSERT_EQ(burst->ParticleCount(), 24);

  engine::render::UiRenderer renderer;
  ASSERT_TRUE(renderer.Render(frame, true));
  // At a quarter of the reference size: the glowing card spans x 47.5 to 122.5 with its 6 px
  // frame outside, the darkened one 172.5 to 247.5 without one, both around y 140.
  const int cardY = kHeight / 2 - 100;
  // x 44 lies in the glow's band from 41.5 to 47.5, where the bare background would have a red of
  // about 20. x 169 is the matching spot beside the darkened card and would turn bright if that
  // card glowed as well.
  EXPECT_GT(frame.At(44, cardY).r, 200);  // the glow
  EXPECT_GT(frame.At(85, cardY).r, 200);  // the glowing card itself
  EXPECT_LT(frame.At(169, cardY).r, 60);  // beside the darkened card: the background
  EXPECT_LT(frame.At(210, cardY).r, 70);  // the darkened card

  // The probes above tell which effect broke; this comparison covers the rest of the frame,
  // including the burst, which no probe samples.
  engine::testing_render::ExpectMatchesGolden(
      frame, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/material_and_particle_effects.png",
      {.faintPixelLimit = std::nullopt});
}

}  // namespace
}  // namespace zq
