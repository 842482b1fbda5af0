// The material, sprite and particle effects on built objects and the fake clock: per-object
// material values (cloned once, originals given back, clones of others left alone, a destroyed
// clone made again), the decorators' first-frame clones, sprite frames and sheet tiles, the tap
// sparkle's second, the flying currency icon, and the card helpers (darkener, material swap,
// texture rectangles).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/material.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/renderer.h"
#include "platform/engine/ui/timeline.h"
#include "ui/effects/graphic_extensions.h"
#include "ui/effects/graphics_darkener.h"
#include "ui/effects/image_material_swapper.h"
#include "ui/effects/image_size_setter.h"
#include "ui/effects/p_screen_tap_fx.h"
#include "ui/effects/particle_attractor.h"
#include "ui/effects/play_particles.h"
#include "ui/effects/set_texture_sheet_animation_tile_ui.h"
#include "ui/effects/set_value_on_material.h"
#include "ui/effects/simple_sprite_animator.h"
#include "ui/libraries/currency_icon_library.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

using engine::Color;
using engine::Material;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

constexpr float kEffectFrame = 1 / 60.f;

class MaterialEffectsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Input::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(kEffectFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  engine::Image* MakeImage(const char* name, std::shared_ptr<Material> material = nullptr) {
    engine::RectTransform* rt = engine::CreateUiObject(name, nullptr);
    auto* image = rt->GetGameObject().AddComponent<engine::Image>();
    image->SetMaterial(std::move(material));
    return image;
  }

  engine::TestEngine engine_;
};

// Each kind of property lands on the clone under the parameter name; the original is untouched.
TEST_F(MaterialEffectsTest, EachParameterKindIsSetOnTheCloneOnly) {
  struct Case {
    ShaderPropertyType type;
    const char* name;
  };
  for (const Case& c :
       {Case{ShaderPropertyType::Color, "Color"}, Case{ShaderPropertyType::Vector, "Vector"},
        Case{ShaderPropertyType::Float, "Float"}, Case{ShaderPropertyType::Range, "Range"},
        Case{ShaderPropertyType::TexEnv, "TexEnv"}}) {
    SCOPED_TRACE(c.name);
    auto shared = std::make_shared<Material>("CardGlow");
    engine::Image* image = MakeImage("Card", shared);
    engine::GameObject* host = engine_.CreateGameObject("Effect");
    host->SetActive(false);
    auto* effect = host->AddComponent<SetValueOnMaterialUi>();
    effect->_parameterName = "_P";
    effect->_parameterType = c.type;
    effect->_colorValue = {1, 0, 0, 1};
    effect->_vectorValue = {1, 2, 3, 4};
    effect->_floatValue = 0.5f;
    effect->SetTextureValue("ui/Sheet.svg");
    effect->_uiImages().emplace_back(image);
    host->SetActive(true);

    const std::shared_ptr<Material>& mine = image->GetMaterial();
    ASSERT_NE(mine, shared);
    EXPECT_EQ(mine->Name(), "CardGlow (Clone)");
    const Color colour = c.type == ShaderPropertyType::Color ? Color{1, 0, 0, 1} : Color::White();
    EXPECT_EQ(mine->GetColor("_P"), colour);
    const Vector4 vector = c.type == ShaderPropertyType::Vector ? Vector4{1, 2, 3, 4} : Vector4{};
    EXPECT_EQ(mine->GetVector4("_P"), vector);
    const bool isFloat = c.type == ShaderPropertyType::Float || c.type == ShaderPropertyType::Range;
    EXPECT_FLOAT_EQ(mine->GetFloat("_P"), isFloat ? 0.5f : 0.0f);
    EXPECT_EQ(mine->GetTexture("_P"), c.type == ShaderPropertyType::TexEnv ? "ui/Sheet.svg" : "");
    EXPECT_FALSE(shared->HasProperty("_P"));
    engine::Destroy(host);
    Frames(1);
  }
}

// Enabling twice clones once; disabling gives the original back and destroys the clone; a target
// that already drew with a clone keeps it through both.
TEST_F(MaterialEffectsTest, ClonesOnceRestoresOriginalsAndLeavesOthersClonesAlone) {
  auto shared = std::make_shared<Material>("CardGlow");
  auto foreign = std::make_shared<Material>("Shine (Clone)");
  engine::Image* plain = MakeImage("Plain", shared);
  engine::Image* cloned = MakeImage("Cloned", foreign);
  engine::GameObject* host = engine_.CreateGameObject("Effect");
  auto* effect = host->AddComponent<SetValueOnMaterialUi>();
  effect->_parameterName = "_GlowWidth";
  effect->_floatValue = 6.0f;
  effect->SetImages({plain, cloned});

  const std::shared_ptr<Material> clone = plain->GetMaterial();
  ASSERT_NE(clone, shared);
  EXPECT_EQ(cloned->GetMaterial(), foreign);  // used as it is
  EXPECT_FLOAT_EQ(foreign->GetFloat("_GlowWidth"), 6.0f);
  effect->SetEnabled(true);  // already enabled: nothing new
  effect->CreateMaterialInstance();
  EXPECT_EQ(plain->GetMaterial(), clone);
  ASSERT_EQ(effect->MaterialClones().size(), 2u);

  host->SetActive(false);
  EXPECT_EQ(plain->GetMaterial(), shared);
  EXPECT_TRUE(clone->IsDestroyed());
  EXPECT_EQ(cloned->GetMaterial(), foreign);
  EXPECT_FALSE(foreign->IsDestroyed());
  EXPECT_FALSE(effect->IsMaterialInstanceCreated());

  // Enabled again: a fresh clone.
  host->SetActive(true);
  EXPECT_NE(plain->GetMaterial(), shared);
  EXPECT_NE(plain->GetMaterial(), clone);
}

// A clone destroyed by someone else is noticed at the next apply and the set made again; values
// follow every frame with _executeOnUpdate.
TEST_F(MaterialEffectsTest, ADestroyedCloneIsMadeAgainAtTheNextApply) {
  engine::Image* image = MakeImage("Card", std::make_shared<Material>("CardGlow"));
  engine::GameObject* host = engine_.CreateGameObject("Effect");
  auto* effect = host->AddComponent<SetValueOnMaterialUi>();
  effect->_parameterName = "_Fill";
  effect->_executeOnUpdate = true;
  effect->SetImages({image});
  const std::shared_ptr<Material> first = image->GetMaterial();

  effect->_floatValue = 0.25f;
  Frames(1);
  EXPECT_FLOAT_EQ(first->GetFloat("_Fill"), 0.25f);

  first->Destroy();
  Frames(1);  // noticed: the set is made again (and applied)
  const std::shared_ptr<Material> second = image->GetMaterial();
  ASSERT_NE(second, first);
  EXPECT_FALSE(second->IsDestroyed());
  EXPECT_EQ(second->Name(), "CardGlow (Clone)");  // from the original, not the dead clone
  EXPECT_FLOAT_EQ(second->GetFloat("_Fill"), 0.25f);
}

// The renderer variant keeps a renderer without a material as it is; SetRenderers gives the old
// targets their materials back before cloning for the new ones.
TEST_F(MaterialEffectsTest, RenderersWithoutMaterialAndReplacedTargets) {
  auto shared = std::make_shared<Material>("Pitch", "Sprites/Default");
  auto* first = engine_.CreateGameObject("First")->AddComponent<engine::Renderer>();
  first->SetSharedMaterial(shared);
  auto* bare = engine_.CreateGameObject("Bare")->AddComponent<engine::Renderer>();
  auto* effect = engine_.CreateGameObject("Effect")->AddComponent<SetValueOnMaterial>();
  effect->_parameterName = "_Color";
  effect->_parameterType = ShaderPropertyType::Color;
  effect->_colorValue = {0, 1, 0, 1};
  effect->SetRenderers({first, bare});
  EXPECT_NE(first->SharedMaterial(), shared);
  EXPECT_EQ(first->SharedMaterial()->Shader(), "Sprites/Default");
  EXPECT_EQ(first->SharedMaterial()->GetColor("_Color"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(bare->SharedMaterial(), nullptr);

  auto* next = engine_.CreateGameObject("Next")->AddComponent<engine::Renderer>();
  next->SetSharedMaterial(shared);
  effect->SetRenderers({next});
  EXPECT_EQ(first->SharedMaterial(), shared);
  EXPECT_NE(next->SharedMaterial(), shared);
  EXPECT_FALSE(shared->HasProperty("_Color"));
}

// The decorators ignore enable and disable: the clones come on the first frame and stay.
TEST_F(MaterialEffectsTest, DecoratorsCloneOnTheirFirstFrame) {
  auto shared = std::make_shared<Material>("CardGlow");
  engine::Image* image = MakeImage("Card", shared);
  engine::GameObject* host = engine_.CreateGameObject("Effect");
  host->SetActive(false);
  auto* effect = host->AddComponent<SetValueOnMaterialUiDecorator>();
  effect->_parameterName = "_Fill";
  effect->_floatValue = 1.0f;
  effect->_executeOnUpdate = true;
  effect->_uiImages().emplace_back(image);
  host->SetActive(true);
  EXPECT_FALSE(effect->ExecuteInEditor());
  EXPECT_EQ(image->GetMaterial(), shared);
  Frames(1);
  ASSERT_NE(image->GetMaterial(), shared);
  EXPECT_FLOAT_EQ(image->GetMaterial()->GetFloat("_Fill"), 1.0f);
  effect->SetEnabled(false);
  EXPECT_NE(image->GetMaterial(), shared);
}

engine::Sprite Frame(int i) {
  return {"fx/spark" + std::to_string(i) + ".svg", {}, {}};
}

// Three frames at 5 per second: the first is the image's own, one frame on every 0.2 s; without
// looping it stops on the third at about 0.6 s, looping wraps to the first.
TEST_F(MaterialEffectsTest, SpriteFramesAdvanceAtTheirRateAndStopOrWrap) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    engine::Image* image = MakeImage("Spark");
    image->SetSprite({"fx/idle.svg", {}, {}});
    auto* animator = image->GetGameObject().AddComponent<SimpleSpriteAnimator>();
    animator->image = image;
    animator->frames = {Frame(0), Frame(1), Frame(2)};
    animator->loop = loop;
    animator->StartAnimating();
    Seconds(0.1f);
    EXPECT_EQ(image->GetSprite().name, "fx/idle.svg");  // frame 0 is not shown at start
    Seconds(0.15f);
    EXPECT_EQ(image->GetSprite().name, "fx/spark1.svg");
    Seconds(0.2f);
    EXPECT_EQ(image->GetSprite().name, "fx/spark2.svg");
    Seconds(0.2f);  // 0.65 s
    EXPECT_EQ(animator->IsAnimating(), loop);
    EXPECT_EQ(image->GetSprite().name, loop ? "fx/spark0.svg" : "fx/spark2.svg");
    Seconds(0.4f);  // 1.05 s: looping went round to the third frame again; the other stayed
    EXPECT_EQ(image->GetSprite().name, "fx/spark2.svg");
    EXPECT_EQ(animator->IsAnimating(), loop);
    engine::Destroy(&image->GetGameObject());
    Frames(1);
  }
}

// A 4 x 2 sheet showing row 0 (the top), column 3; the original material comes back when disabled.
TEST_F(MaterialEffectsTest, ASheetTileIsScaledAndOffsetOnAClone) {
  auto shared = std::make_shared<Material>("Sheet");
  engine::Image* image = MakeImage("Tile", shared);
  engine::GameObject& go = image->GetGameObject();
  go.SetActive(false);
  auto* tile = go.AddComponent<SetTextureSheetAnimationTileUi>();
  tile->_spriteSheetImage = image;
  tile->_spriteSheetColumns = 4;
  tile->_spriteSheetRows = 2;
  tile->_column = 3;
  go.SetActive(true);
  Frames(1);
  const std::shared_ptr<Material> clone = image->GetMaterial();
  ASSERT_NE(clone, shared);
  EXPECT_EQ(clone->GetTextureScale("_MainTex"), (Vector2{0.25f, 0.5f}));
  EXPECT_EQ(clone->GetTextureOffset("_MainTex"), (Vector2{0.75f, 0.5f}));
  tile->_row = 1;
  tile->_column = 0;
  Frames(1);
  EXPECT_EQ(clone->GetTextureOffset("_MainTex"), (Vector2{0.0f, 0.0f}));
  go.SetActive(false);
  EXPECT_EQ(image->GetMaterial(), shared);
  EXPECT_TRUE(clone->IsDestroyed());
  EXPECT_FALSE(shared->HasProperty("_MainTex_ST"));
}

// Two taps 0.5 s apart: the sparkle plays at each and stays until 1 s after the second.
TEST_F(MaterialEffectsTest, TheTapSparkleStaysASecondAfterTheLastTap) {
  engine::RectTransform* sparkleRt = engine::CreateUiObject("Sparkle", nullptr);
  engine::GameObject& sparkle = sparkleRt->GetGameObject();
  auto* particles = sparkle.AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  sparkle.SetActive(false);
  auto* tap = engine_.CreateGameObject("TapFx")->AddComponent<P_ScreenTapFx>();
  tap->_particlesObject = &sparkle;
  tap->_particlesTransform = sparkleRt;
  tap->_particleSystem = particles;

  auto press = [](Vector2 at) {
    engine::Input::RecordTouch({0, at, {}, engine::TouchPhase::Began});
  };
  press({100, 200});
  Frames(1);
  EXPECT_TRUE(sparkle.ActiveSelf());
  EXPECT_TRUE(particles->IsPlaying());
  EXPECT_EQ(sparkleRt->WorldPosition(), (Vector3{100, 200, 0}));
  Seconds(0.5f);
  press({300, 400});
  Frames(1);
  EXPECT_EQ(sparkleRt->WorldPosition(), (Vector3{300, 400, 0}));
  Seconds(0.9f);  // 1.4 s after the first tap
  EXPECT_TRUE(sparkle.ActiveSelf());
  Seconds(0.15f);
  EXPECT_FALSE(sparkle.ActiveSelf());
  // A finger held down is no new tap.
  engine::Input::RecordTouch({0, {300, 400}, {}, engine::TouchPhase::Stationary});
  Frames(1);
  EXPECT_FALSE(sparkle.ActiveSelf());
}

// Through the overlay camera a screen point is a point of its orthographic view, centred on
// its viewport.
TEST_F(MaterialEffectsTest, TheTapLandsInTheOverlayCamerasView) {
  engine::Device::SetScreen(1080, 1920, 0);
  auto* camera = engine_.CreateGameObject("OverlayCamera")->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5.0f);
  auto* tap = engine_.CreateGameObject("TapFx")->AddComponent<P_ScreenTapFx>();
  tap->_overlayCamera = camera;
  EXPECT_EQ(tap->ScreenToWorld({540, 960}), (Vector3{0, 0, 0}));
  EXPECT_EQ(tap->ScreenToWorld({540 + 192, 960 - 384}), (Vector3{1, -2, 0}));
  camera->SetViewport({0.5f, 0.0f, 0.5f, 1.0f});  // the right half
  EXPECT_EQ(tap->ScreenToWorld({810, 960}), (Vector3{0, 0, 0}));
}

constexpr const char* kIcons =
    R"({"_soft": "currencies/soft.svg", "_hard": "currencies/hard.svg",
        "_energy": "currencies/energy.svg"})";

class ParticleAttractorTest : public MaterialEffectsTest {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    engine::RectTransform* rt = engine::CreateUiObject("CoinTemplate", nullptr);
    engine::GameObject& go = rt->GetGameObject();
    go.SetActive(false);
    auto* image = go.AddComponent<engine::Image>();
    prefab_ = go.AddComponent<ParticleAttractor>();
    prefab_->_image = image;
    for (auto* timeline : {&start_, &end_}) {
      *timeline = engine_.CreateGameObject("Timeline")->AddComponent<engine::Timeline>();
      engine::TimelineAsset pulse;
      pulse.name = "Pulse";
      pulse.duration = 0.25;
      (*timeline)->SetAsset(pulse);
      (*timeline)->SetPlayOnAwake(false);
    }
    prefab_->_startPlayableDirector = start_;
    prefab_->_endPlayableDirector = end_;
    prefab_->_settings._duration = 1.0f;
    prefab_->_settings._movementDelay = 0.5f;
    prefab_->_settings._ease = tween::Ease::Linear;
    std::string error;
    auto icons = CurrencyIconLibrary::FromJson(kIcons, &error);
    ASSERT_TRUE(icons) << error;
    prefab_->_settings._currencyIcons = std::make_shared<const CurrencyIconLibrary>(*icons);
  }
  ParticleAttractorTarget* Target(EParticleAttractorTarget type, Vector3 at) {
    engine::RectTransform* rt = engine::CreateUiObject("Header", nullptr);
    rt->SetWorldPosition(at);
    auto* target = rt->GetGameObject().AddComponent<ParticleAttractorTarget>();
    target->type = type;
    return target;
  }
  // The icon library is an editor reference, given to each instance here.
  ParticleAttractor* Take() {
    ParticleAttractor* a = ObjectPool::Get<ParticleAttractor>(*prefab_, nullptr);
    if (a != nullptr) a->_settings._currencyIcons = prefab_->_settings._currencyIcons;
    return a;
  }
  Vector3 Position(ParticleAttractor* a) {
    return a->GetGameObject().GetComponent<engine::RectTransform>()->WorldPosition();
  }

  ParticleAttractor* prefab_ = nullptr;
  engine::Timeline* start_ = nullptr;
  engine::Timeline* end_ = nullptr;
};

// The icon waits its delay at the origin, flies to the target of its kind (at the origin's
// depth) over its duration with the start timeline playing, calls back on arrival, and goes
// back to the pool once the end timeline has stopped.
TEST_F(ParticleAttractorTest, FliesToItsTargetThenCallsBackAndGoesBackToThePool) {
  Target(EParticleAttractorTarget::ENERGY, {900, 1800, 0});
  Target(EParticleAttractorTarget::CREDITS, {500, 1800, 0});
  ParticleAttractor* coin = Take();
  ASSERT_NE(coin, nullptr);
  int called = 0;
  coin->Play({100, 200, 5}, "CR", EParticleAttractorTarget::CREDITS, [&] { ++called; });
  EXPECT_EQ(coin->Destination(), (Vector3{500, 1800, 5}));
  EXPECT_EQ(coin->_image->GetSprite().name, "currencies/soft.svg");
  Seconds(0.4f);
  EXPECT_EQ(Position(coin).x, 100.0f);
  EXPECT_EQ(Position(coin).y, 200.0f);
  EXPECT_FALSE(start_->IsPlaying());
  Seconds(0.2f);  // the movement has started
  EXPECT_TRUE(start_->IsPlaying());
  Seconds(0.4f);  // half way
  EXPECT_NEAR(Position(coin).x, 300.0f, 12.0f);
  EXPECT_NEAR(Position(coin).y, 1000.0f, 48.0f);
  EXPECT_EQ(called, 0);
  Seconds(0.55f);
  EXPECT_EQ(Position(coin).x, 500.0f);
  EXPECT_EQ(Position(coin).y, 1800.0f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(end_->IsPlaying());
  EXPECT_FALSE(coin->IsParked());
  Seconds(0.4f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(coin->IsParked());
  EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
  EXPECT_FALSE(coin->Enabled());  // recycling disables it
}

// Without a target of its kind on screen (another kind, or an inactive one), it flies to the
// world origin.
TEST_F(ParticleAttractorTest, WithoutAMatchingTargetItFliesToTheOrigin) {
  Target(EParticleAttractorTarget::ENERGY, {900, 1800, 0});
  ParticleAttractorTarget* hidden = Target(EParticleAttractorTarget::HARD_CURRENCY, {700, 10, 0});
  hidden->GetGameObject().SetActive(false);
  ParticleAttractor* gem = Take();
  bool called = false;
  gem->Play({100, 200, 5}, "HC", EParticleAttractorTarget::HARD_CURRENCY, [&] { called = true; });
  EXPECT_EQ(gem->Destination(), (Vector3{0, 0, 0}));
  Seconds(1.6f);
  EXPECT_TRUE(called);
  EXPECT_EQ(gem->_image->GetSprite().name, "currencies/hard.svg");
}

// PlayParticles plays every system with those below; the darkener tints images and labels and
// gives white back.
TEST_F(MaterialEffectsTest, BurstsAndDarkening) {
  engine::GameObject* root = engine_.CreateGameObject("Burst");
  std::vector<engine::ParticleSystem*> systems;
  for (const char* name : {"Ring", "Dust"}) {
    auto* p = engine_.CreateGameObject(name, root)->AddComponent<engine::ParticleSystem>();
    p->SetPlayOnAwake(false);
    systems.push_back(p);
  }
  auto* child = engine_.CreateGameObject("Sparks", &systems[1]->GetGameObject())
                    ->AddComponent<engine::ParticleSystem>();
  child->SetPlayOnAwake(false);
  auto* play = root->AddComponent<PlayParticles>();
  play->_particleSystems = {systems[0], systems[1]};
  play->Play();
  EXPECT_TRUE(systems[0]->IsPlaying());
  EXPECT_TRUE(systems[1]->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());

  engine::Image* portrait = MakeImage("Portrait");
  portrait->SetColor({0.5f, 0.5f, 1.0f, 0.5f});
  auto* name = engine_.CreateGameObject("Name")->AddComponent<engine::Label>();
  auto* darkener = root->AddComponent<GraphicsDarkener>();
  darkener->_images = {portrait};
  darkener->_texts = {name};
  darkener->SetColor(false);
  const Color dark{59 / 255.f, 59 / 255.f, 59 / 255.f, 1.0f};
  EXPECT_EQ(portrait->GetColor(), dark);
  EXPECT_EQ(name->GetColor(), dark);
  darkener->SetColor(true);
  EXPECT_EQ(portrait->GetColor(), Color::White());
  EXPECT_EQ(name->GetColor(), Color::White());
}

// The swapper changes nothing before Prepare; it takes every image below (inactive ones too)
// drawn with the default shader, leaves other shaders alone and gives all back on Deactivate.
TEST_F(MaterialEffectsTest, TheMaterialSwapperOnlyTakesDefaultImagesAndGivesThemBack) {
  engine::RectTransform* card = engine::CreateUiObject("Card", nullptr);
  auto* frame = card->GetGameObject().AddComponent<engine::Image>();
  engine::RectTransform* hiddenRt = engine::CreateUiObject("Hidden", &card->GetGameObject());
  auto* hidden = hiddenRt->GetGameObject().AddComponent<engine::Image>();
  auto ownDefault = std::make_shared<Material>("Plain", "UI/Default");
  hidden->SetMaterial(ownDefault);
  hiddenRt->GetGameObject().SetActive(false);
  engine::RectTransform* foilRt = engine::CreateUiObject("Foil", &card->GetGameObject());
  auto* foil = foilRt->GetGameObject().AddComponent<engine::Image>();
  auto foilMaterial = std::make_shared<Material>("Foil", "UI/Foil");
  foil->SetMaterial(foilMaterial);

  auto* swapper = card->GetGameObject().AddComponent<ImageMaterialSwapper>();
  swapper->materialToApply = std::make_shared<Material>("Selected", "UI/Selected");
  swapper->Activate();
  EXPECT_EQ(frame->GetMaterial(), nullptr);
  swapper->Prepare();
  swapper->Activate();
  EXPECT_EQ(frame->GetMaterial(), swapper->materialToApply);
  EXPECT_EQ(hidden->GetMaterial(), swapper->materialToApply);
  EXPECT_EQ(foil->GetMaterial(), foilMaterial);
  swapper->Deactivate();
  EXPECT_EQ(frame->GetMaterial(), nullptr);
  EXPECT_EQ(hidden->GetMaterial(), ownDefault);
  swapper->OnRecycled();
  swapper->Activate();
  EXPECT_EQ(frame->GetMaterial(), nullptr);
}

// An atlas sprite's UV rectangle and texel rectangle, for the materials that sample atlases.
TEST_F(MaterialEffectsTest, SpriteRectanglesForAtlasMaterials) {
  engine::Sprite inAtlas{"ui/atlas.svg", {64, 32}, {}, {128, 64, 64, 32}, {256, 128}};
  const engine::Rect uv = GraphicExtensions::GetSpriteUv(inAtlas);
  EXPECT_FLOAT_EQ(uv.x, 0.5f);
  EXPECT_FLOAT_EQ(uv.y, 0.5f);
  EXPECT_FLOAT_EQ(uv.width, 0.25f);
  EXPECT_FLOAT_EQ(uv.height, 0.25f);
  const engine::Rect whole = GraphicExtensions::GetSpriteUv({"ui/own.svg", {}, {}});
  EXPECT_EQ(whole, (engine::Rect{0, 0, 1, 1}));

  Material withProperty("Atlas");
  withProperty.SetVector4("_AtlasRect", {});
  Material without("Other");
  GraphicExtensions::SetAtlasUvRect(inAtlas, &withProperty, "_AtlasRect");
  GraphicExtensions::SetAtlasUvRect(inAtlas, &without, "_AtlasRect");
  GraphicExtensions::SetAtlasUvRect(inAtlas, nullptr, "_AtlasRect");
  EXPECT_EQ(withProperty.GetVector4("_AtlasRect"), (Vector4{0.25f, 0.25f, 0.5f, 0.5f}));
  EXPECT_FALSE(without.HasProperty("_AtlasRect"));

  engine::Image* image = MakeImage("Sized", std::make_shared<Material>("Rect"));
  image->SetSprite(inAtlas);
  image->GetGameObject().SetActive(false);
  image->GetGameObject().AddComponent<ImageSizeSetter>();
  image->GetGameObject().SetActive(true);
  EXPECT_EQ(image->GetMaterial()->GetVector4("_textureRect"), (Vector4{128, 64, 64, 32}));
}

}  // namespace
}  // namespace zq
