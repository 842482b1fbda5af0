// Particle systems, audio sources, the web view and materials: the states and events the game
// waits for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/test_engine.h"
#include "platform/engine/ui/audio_source.h"
#include "platform/engine/ui/material.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/web_view.h"

namespace engine {
namespace {

// Systems made here start only on Play and run once: a burst of 5, then 10 particles a second for
// 1 s, each living 0.5 s. With 0.1 s frames that is one emitted particle per frame. All systems of
// a test add to the same stop counter.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(const char* name, GameObject* parent = nullptr) {
    auto* p = engine_.CreateGameObject(name, parent)->AddComponent<ParticleSystem>();
    p->SetPlayOnAwake(false);
    p->SetLooping(false);
    p->SetDuration(1.0f);
    p->SetStartLifetime(0.5f);
    p->SetEmissionRate(10.0f);
    p->SetBurstCount(5);
    p->Stopped().Add([this](ParticleSystem&) { ++stops_; });
    return p;
  }

  int stops_ = 0;  // first: the engine's teardown may still count
  TestEngine engine_{0.1f};
};

TEST_F(ParticleSystemTest, StoppedComesOnceTheLastParticleHasDied) {
  ParticleSystem* p = Make("Burst");
  p->Play();
  engine_.Step();
  EXPECT_EQ(p->ParticleCount(), 6);  // the burst and one emitted
  // With the step above this makes ten frames, 1.0 s, the whole duration. Emission is over but the
  // last particles are still alive, so the stop event must not have come yet.
  engine_.RunFrames(9);              // emission ends at 1 s
  EXPECT_FALSE(p->IsEmitting());
  EXPECT_TRUE(p->IsAlive());
  EXPECT_EQ(stops_, 0);
  // A particle born at the very end lives 0.5 s, five frames; the sixth is a margin for rounding
  // in the summed frame times.
  engine_.RunFrames(6);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_TRUE(p->IsStopped());
  EXPECT_EQ(stops_, 1);
}

TEST_F(ParticleSystemTest, StopBehaviours) {
  ParticleSystem* parent = Make("Parent");
  ParticleSystem* child = Make("Child", &parent->GetGameObject());
  parent->Play();  // with its children
  engine_.Step();
  EXPECT_TRUE(child->IsPlaying());
  // The first argument carries the stop to the children as well. Stopping emission alone leaves
  // the particles to live out their time, so neither system counts as stopped.
  parent->Stop(true, ParticleStopBehavior::StopEmitting);
  EXPECT_EQ(stops_, 0);  // particles still alive
  EXPECT_TRUE(parent->IsAlive());
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  // Clearing removes the last particles at once, so parent and child each raise their event inside
  // the call, without another frame.
  EXPECT_EQ(stops_, 2);
  EXPECT_EQ(child->ParticleCount(), 0);
  // Stopping what is stopped raises nothing.
  parent->Stop();
  EXPECT_EQ(stops_, 2);
}

TEST_F(ParticleSystemTest, StopActionDisablesAndDisablingStillTellsTheWaiter) {
  ParticleSystem* p = Make("Fx");
  p->SetStopAction(ParticleStopAction::Disable);
  p->Play();
  // Emission and the last lifetime take 1.5 s together, so 2 s are enough for the system to stop
  // and its action to switch the object off. The count of 1 shows that this switch-off raises no
  // second event.
  engine_.RunFor(2.0);
  EXPECT_EQ(stops_, 1);
  EXPECT_FALSE(p->GetGameObject().ActiveSelf());

  ParticleSystem* q = Make("Other");
  q->Play();
  engine_.Step();
  // Disabling drops the particles and still raises the event, so code waiting for the end of the
  // effect is not left hanging. The counter goes from 1 to 2.
  q->GetGameObject().SetActive(false);  // mid-play
  EXPECT_EQ(stops_, 2);
  EXPECT_EQ(q->ParticleCount(), 0);
}

TEST(AudioSourceTest, FinishesAtTheClipsEndUnlessLooping) {
  TestEngine engine(0.25f);
  auto* source = engine.CreateGameObject("Sfx")->AddComponent<AudioSource>();
  int finished = 0;
  source->Finished().Add([&](AudioSource&) { ++finished; });
  source->Play();  // no clip: nothing
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip({"coin", 1.0f});
  source->Play();
  // The clip lasts 1 s, four frames of 0.25 s: after three it still plays, and the fourth ends it.
  engine.RunFrames(3);
  EXPECT_TRUE(source->IsPlaying());
  engine.Step();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(finished, 1);
  source->SetLoop(true);
  source->Play();
  // Ten frames are 2.5 s, two and a half rounds of the clip. Passing its end while looping raises
  // no event, so the count stays at 1.
  engine.RunFrames(10);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(finished, 1);
  // Volume is clamped to 1, not refused.
  source->SetVolume(3.0f);
  EXPECT_EQ(source->Volume(), 1.0f);
}

TEST(WebViewTest, PagesFinishAFrameLaterAndTransitionsCallBack) {
  TestEngine engine(0.1f);
  auto* view = engine.CreateGameObject("Web")->AddComponent<WebView>();
  std::vector<std::string> log;
  view->PageStarted().Add([&](WebView&, const std::string&) { log.push_back("started"); });
  view->PageFinished().Add(
      [&](WebView&, int32_t code, const std::string&) { log.push_back(std::to_string(code)); });
  view->PageErrorReceived().Add(
      [&](WebView&, int32_t, const std::string&) { log.push_back("error"); });
  // The started event is raised inside the call, while the result code comes only with the next
  // frame. Listeners must therefore be added before loading.
  view->LoadHtmlString("<p>Policy</p>");
  EXPECT_EQ(log, (std::vector<std::string>{"started"}));
  engine.Step();
  EXPECT_EQ(log.back(), "200");
  view->Load("");
  engine.Step();
  EXPECT_EQ(log.back(), "error");

  int shown = 0;
  // The view counts as shown from the moment of the call; only the callback waits for the
  // transition. 0.4 s is four frames of 0.1 s, so the checks after three and after five frames
  // stand on either side of the end and do not depend on rounding.
  view->Show(false, 0.4f, [&] { ++shown; });
  EXPECT_TRUE(view->IsShown());
  engine.RunFrames(3);
  EXPECT_EQ(shown, 0);
  engine.RunFrames(2);
  EXPECT_EQ(shown, 1);
  // A hide given during a show replaces it; disabling finishes the one under way.
  int hidden = 0;
  view->Show(false, 0.4f, [&] { ++shown; });
  view->Hide(false, 5.0f, [&] { ++hidden; });
  // The hide would take 5 s, yet its callback comes at once. The replaced show never calls back,
  // which is why its counter stays at 1.
  view->GetGameObject().SetActive(false);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);

  view->SetOpenLinksExternally(true);
  // With the option set, the link is recorded as opened outside the view, and the test can read it
  // from that list.
  view->SimulateLinkClicked("https://example.org/terms");
  EXPECT_EQ(view->ExternalLinksOpened().size(), 1u);
}

TEST(MaterialTest, ClonesOwnTheirValues) {
  auto shared = std::make_shared<Material>("Outline");
  shared->SetFloat("_Width", 0.2f);
  shared->EnableKeyword("GLOW");
  // The clone starts with the values and keywords of the original. Both are then changed on the
  // clone, and the checks below read the original to show that nothing is shared.
  auto clone = shared->Clone();
  clone->SetFloat("_Width", 0.8f);
  clone->DisableKeyword("GLOW");
  EXPECT_EQ(clone->Name(), "Outline (Clone)");
  EXPECT_FLOAT_EQ(shared->GetFloat("_Width"), 0.2f);
  EXPECT_TRUE(shared->IsKeywordEnabled("GLOW"));
  EXPECT_FALSE(clone->IsKeywordEnabled("GLOW"));
  EXPECT_FALSE(shared->HasProperty("_Other"));
  // A colour that was never set reads as white.
  EXPECT_EQ(shared->GetColor("_Tint"), Color::White());
}

// Four-component vectors, texture scale and offset (kept as shaders see them), and destruction.
TEST(MaterialTest, VectorsTextureTilingAndDestruction) {
  Material m("Sheet");
  EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.0f, 0.0f}));
  m.SetTextureOffset("_MainTex", {0.75f, 0.5f});
  EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1.0f, 1.0f}));  // the scale kept
  // Scale and offset live together in one vector, the texture's name plus _ST: scale in the first
  // two parts, offset in the last two. Writing one half must keep the other, hence (0.25, 0.5,
  // 0.75, 0.5).
  m.SetTextureScale("_MainTex", {0.25f, 0.5f});
  EXPECT_EQ(m.GetVector4("_MainTex_ST"), (Vector4{0.25f, 0.5f, 0.75f, 0.5f}));

  m.SetVector4("_Rect", {1, 2, 3, 4});
  EXPECT_EQ(m.GetVector("_Rect"), (Vector3{1, 2, 3}));
  // The three-part setter writes the fourth part as 0, so the 4 stored before is lost.
  m.SetVector("_Rect", {5, 6, 7});
  EXPECT_EQ(m.GetVector4("_Rect"), (Vector4{5, 6, 7, 0}));

  // Destroying counts as a change and raises the version, just as the check below expects.
  const uint64_t before = m.Version();
  m.Destroy();
  EXPECT_TRUE(m.IsDestroyed());
  EXPECT_GT(m.Version(), before);
  EXPECT_FALSE(m.Clone()->IsDestroyed());  // a copy is a new material
}

// A material asset reads the template's object form; anything else is refused with a reason.
TEST(MaterialTest, AssetsReadTheObjectFormAndRefuseTheRest) {
  std::string error;
  auto glow = Material::FromJson(
      R"({"name": "CardGlow", "shader": "UI/Glow", "floats": {"_GlowWidth": 8},
          "colors": {"_GlowColor": "#FFD040"}, "vectors": {"_Dir": [0, 1, 0]}})",
      &error);
  // An assertion, because the lines after it dereference the result.
  ASSERT_TRUE(glow) << error;
  EXPECT_EQ(glow->Name(), "CardGlow");
  EXPECT_EQ(glow->Shader(), "UI/Glow");
  EXPECT_FLOAT_EQ(glow->GetFloat("_GlowWidth"), 8.0f);
  EXPECT_EQ(glow->GetVector("_Dir"), (Vector3{0, 1, 0}));
  // The rows fail at different depths: text whose root is not an object, a float given as a
  // string, and a colour with digits that are not hexadecimal.
  for (const char* bad : {"", "[1]", "\"CardGlow\"", R"({"floats": {"_W": "wide"}})",
                          R"({"colors": {"_C": "#XYZ"}})"}) {
    SCOPED_TRACE(bad);
    // Cleared for each row, so a message left by the row before cannot pass for this one.
    error.clear();
    EXPECT_FALSE(Material::FromJson(bad, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
