// The legal panels out of the packed "ui" bundle, shown through the UI manager as the start-up
// and the settings show them: the accept controls, the forced consent, accept-all, a second
// showing, the rows' backgrounds, the policy text above the rows, and the golden pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "account/legal/legal_panels.h"
#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/transport/web_request_system.h"
#include "frame/localization/localization_manager.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/storage/player_pref_local_storage.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_bundle_manifest.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/log/log.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/render/rich_text_markup.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/scenes/ui_scenes.h"
#include "ui/text/rich_text_link_opener.h"

namespace zq {
namespace {

// Shows the consent and policy panels through a live UIManager on a test engine, taps their
// controls and reads back what the panels and the callbacks report. A test fills a parameters
// object, ShowPanel hands it to the manager and runs the engine, and the panel that comes back is
// driven by direct pointer calls. Answers come back through OnUserAccept, which appends to the
// fixture's accepted_ list or raises a local counter. Showing and closing are followed by engine
// time before the next look at the popups. The picture tests render the same scene and compare it
// with stored PNGs, and a derived fixture adds the text tables and a saved language.
const std::string kLegalGoldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/";

// Ids count from 1 in the order of the texts, so the first row is "consent-1", and each consent
// starts as NotAccepted. The caller keeps the shared pointer, which lets a test check that the
// panel hands back this very object.
std::shared_ptr<Consents> MakeConsents(const std::vector<std::string>& texts) {
  auto consents = std::make_shared<Consents>();
  int n = 0;
  for (const std::string& text : texts) {
    consents->ConsentsList.push_back(std::make_shared<Consent>(
        "consent-" + std::to_string(++n), text, base::TimePoint{}, Consent::State::NotAccepted));
  }
  return consents;
}

// Calls the button's handlers directly, pointer down before click as in a real press. No hit test
// takes part, so a test that cares whether the control can be reached has to check that it is
// active. On a null button ASSERT_NE leaves only this helper: the test is marked failed but its
// body goes on.
void Tap(CommonButton* button) {
  ASSERT_NE(button, nullptr);
  button->OnPointerDown();
  button->OnPointerClick();
}

// False both for an object that is unset and for one hidden by itself or by a parent. Only a true
// result therefore proves that the object is there.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->ActiveInHierarchy();
}

// Holds one manager and one popup layer per test. The panels that open on it are owned by the UI,
// and the tests keep only raw pointers to them.
class LegalPanelsTest : public testing::ShippedUiFixture {
 public:
  // The order matters: the panel components are registered before a panel is shown, the manager's
  // first step comes before the layer is built, and the layer exists before it is handed to the
  // layers manager.
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterLegalPanelComponents();
    ui_ = UIManager::Create();
    engine_.Step();  // the manager's start clears the layers of the scene before
    // The popup layer of a scene: a canvas at the reference resolution.
    engine::RectTransform* layer = engine::CreateUiObject("PopupLayer");
    // The pictures keep the 9:16 shape of this resolution: 270x480 is a quarter of it on each side
    // and 540x960 is half.
    layer->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    auto* setter = layer->GetGameObject().AddComponent<UILayersSetter>();
    setter->layer = ELayers::GENERIC_POPUP;
    // The builder has to be registered before the next line asks the locator for the layers
    // manager.
    UiLayersManager::RegisterBuilder();
    UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>()->SetUiLayers({setter});
  }

  // Shows the parameters through the manager and returns the top popup as P.
  template <class P, class M>
  P* ShowPanel(std::shared_ptr<M> params) {
    // P is named by the caller while M is deduced from the argument, so the panel is chosen by the
    // parameters alone and P only states what the test expects to open.
    ui_->Show(params);
    // One second of engine time lets the panel load and open before the list of popups is read.
    engine_.RunFor(1.0);
    auto opened = ui_->OpenedPopUps();
    // Null means that nothing opened, or, from the cast below, that the top popup is of another
    // type. Callers assert on the result before they use it.
    if (opened.empty()) return nullptr;
    return dynamic_cast<P*>(&opened.back()->PresenterObject());
  }

  // forced is the index of the row that must be checked before the panel can continue, counted
  // from 0; -1 forces none.
  std::shared_ptr<LegalConsentsPanelParams> ConsentsParams(std::shared_ptr<Consents> consents,
                                                           int forced, bool acceptAll) {
    auto params = ObjectPool::Get<LegalConsentsPanelParams>();
    params->Consents = std::move(consents);
    params->ForceToAcceptConsent = forced;
    params->ShowAcceptAll = acceptAll;
    // One entry is added per call, so the size of accepted_ also counts how often the panel
    // answered. The callback captures the fixture, which therefore has to outlive the panel's use
    // of it.
    params->OnUserAccept = [this](std::shared_ptr<Consents> answered) {
      accepted_.push_back(std::move(answered));
    };
    return params;
  }

  // Renders the scene as it stands at this moment, so the caller first runs the engine until the
  // panel has settled. The name is the PNG's file name without its extension.
  void ExpectGolden(const std::string& name, int width = 270, int height = 480) {
    engine::render::UiRenderer::Options options;
    // Sprites are looked up in the source tree's bundle folder.
    options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
    engine::render::UiRenderer renderer(options);
    engine::render::Picture frame(width, height);
    // A failed render ends this helper before the comparison, so the failure is reported as a
    // render problem and not as a picture mismatch.
    ASSERT_TRUE(renderer.Render(frame, true));
    engine::testing_render::ExpectMatchesGolden(frame, kLegalGoldens + name + ".png");
  }

  engine::Log::Capture capture_;
  UIManager* ui_ = nullptr;
  // The answers in the order they came, kept as the same shared objects the panel passed, so that
  // they can be compared by identity.
  std::vector<std::shared_ptr<Consents>> accepted_;
};

// Three rows, with indexes 0 to 2. The tests below use 2 as the last row and 5 as an index that no
// row has.
const std::vector<std::string> kThree = {"I agree to receive news and offers by e-mail.",
                                         "I agree to personalised advertising.",
                                         "I agree to the analysis of my play to improve the game."};

// Runs one table of cases against a single manager, opening and closing the panel for each of
// them.
TEST_F(LegalPanelsTest, TheForcedConsentAloneDecidesWhetherThePanelCanContinue) {
  struct Case {
    const char* name;
    int forced;
    std::vector<int> taps;  // rows tapped in order
    bool canContinue;
  };
  // A row's button toggles. With row 2 forced, the taps {2} leave it checked and the panel can
  // continue, while {2, 2} check and uncheck it, so the panel cannot. Taps {0, 1} change nothing
  // for the forced row. Index 5 matches none of the three rows, so even checking all of them does
  // not let the panel continue.
  const Case cases[] = {
      {"no forced consent: enabled from the start", -1, {}, true},
      {"no forced consent: whatever is checked", -1, {0, 2}, true},
      {"forced row untouched", 2, {}, false},
      {"the other rows checked", 2, {0, 1}, false},
      {"the forced row alone", 2, {2}, true},
      {"the forced row checked, then unchecked", 2, {2, 2}, false},
      {"forced index beyond the rows", 5, {0, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* panel =
        ShowPanel<LegalConsentsPanel>(ConsentsParams(MakeConsents(kThree), c.forced, false));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Items().size(), 3u);
    // The taps are played in order on the live rows, which is why the row count is asserted first:
    // an index past the end would read outside the list.
    for (int row : c.taps) Tap(panel->Items()[row]->_checkButton.Get());
    EXPECT_EQ(panel->CanContinue(), c.canContinue);
    // The two looks of the accept control exclude each other, so both are checked against the same
    // expected value, one of them inverted.
    EXPECT_EQ(Shown(panel->_acceptEnableObject), c.canContinue);
    EXPECT_EQ(Shown(panel->_acceptDisableObject), !c.canContinue);
    // The clickable control sits in the enabled look only.
    EXPECT_EQ(panel->_acceptButton->GetGameObject().ActiveInHierarchy(), c.canContinue);
    EXPECT_FALSE(Shown(panel->_acceptAllObject));
    // The next case shows the same kind of panel, so this one is closed and given time to leave
    // the manager's list first.
    panel->Close();
    engine_.RunFor(0.5);
  }
}

// Row 1 is the forced one, so the accept control has to follow the accept-all box through that
// row, without a tap on the row itself.
TEST_F(LegalPanelsTest, AcceptAllChecksAndUnchecksEveryRowAndTheForcedConsentFollowsIt) {
  auto* panel = ShowPanel<LegalConsentsPanel>(ConsentsParams(MakeConsents(kThree), 1, true));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->_acceptAllObject));
  // The animation on the box plays as long as some row is still unchecked and stops once all are
  // accepted.
  EXPECT_TRUE(panel->_checkAnimation->IsPlaying());
  EXPECT_TRUE(Shown(panel->_offImage));

  // One tap on the box checks the three rows together. Row 1 is among them, which is what makes
  // CanContinue true.
  Tap(panel->_checkBox.Get());
  EXPECT_TRUE(panel->AllAcceptedState());
  EXPECT_TRUE(panel->CanContinue());
  EXPECT_TRUE(Shown(panel->_onImage) && !Shown(panel->_offImage));
  EXPECT_FALSE(panel->_checkAnimation->IsPlaying());
  for (auto* item : panel->Items()) {
    EXPECT_TRUE(item->CheckState);
    EXPECT_TRUE(Shown(item->_onObject) && !Shown(item->_offObject));
  }

  // The same box works as a toggle: from the all-accepted state it unchecks each row, the forced
  // one included, so the panel can no longer continue.
  Tap(panel->_checkBox.Get());
  EXPECT_FALSE(panel->AllAcceptedState());
  EXPECT_FALSE(panel->CanContinue());
  EXPECT_TRUE(panel->_checkAnimation->IsPlaying());
  for (auto* item : panel->Items()) EXPECT_FALSE(item->CheckState);

  // Every row checked by hand turns the mark on and stops the animation.
  for (auto* item : panel->Items()) Tap(item->_checkButton.Get());
  // The box was last tapped to uncheck, so a true state here can only come from the rows. The
  // state is kept in step in both directions: box to rows and rows to box.
  EXPECT_TRUE(panel->AllAcceptedState());
  EXPECT_TRUE(Shown(panel->_onImage));
  EXPECT_FALSE(panel->_checkAnimation->IsPlaying());
}

// Rows 0 and 2 are checked and row 1 is not, a pattern that would show up if the answers were
// shifted or reversed.
TEST_F(LegalPanelsTest, AcceptHandsBackTheSameConsentsInRowOrderThenCloses) {
  auto consents = MakeConsents(kThree);
  // No consent is forced (-1), so accept can be tapped while row 1 is still unchecked.
  auto* panel = ShowPanel<LegalConsentsPanel>(ConsentsParams(consents, -1, true));
  ASSERT_NE(panel, nullptr);
  Tap(panel->Items()[0]->_checkButton.Get());
  Tap(panel->Items()[2]->_checkButton.Get());
  Tap(panel->_acceptButton.Get());
  engine_.RunFor(0.5);
  ASSERT_EQ(accepted_.size(), 1u);
  // Comparing shared pointers compares addresses: the panel returns the object it was given, with
  // the Accepted flags written into it, and not a new list.
  EXPECT_EQ(accepted_[0], consents);
  EXPECT_TRUE(consents->ConsentsList[0]->Accepted);
  EXPECT_FALSE(consents->ConsentsList[1]->Accepted);
  EXPECT_TRUE(consents->ConsentsList[2]->Accepted);
  EXPECT_TRUE(ui_->OpenedPopUps().empty());
  // The panel pointer is still read after the close. That works because a closed panel goes back
  // to a pool, as the test of a second showing relies on.
  EXPECT_FALSE(panel->IsShown());
}

// Shows the panel twice, leaving the first showing with all rows checked, so that any state or
// handler carried over would change the results of the second.
TEST_F(LegalPanelsTest, ASecondShowingStartsCleanWithOneHandlerPerControl) {
  auto* first = ShowPanel<LegalConsentsPanel>(ConsentsParams(MakeConsents(kThree), 0, true));
  ASSERT_NE(first, nullptr);
  // Row 0 is forced, and accept-all is what checks it here and so enables the accept control.
  Tap(first->_checkBox.Get());
  Tap(first->_acceptButton.Get());
  engine_.RunFor(0.5);
  ASSERT_EQ(accepted_.size(), 1u);

  // Two texts after three: a row left from the first showing would make the count 3.
  auto fresh = MakeConsents({"Only one consent", "And a second"});
  auto* second = ShowPanel<LegalConsentsPanel>(ConsentsParams(fresh, 0, true));
  // The rest of the test means something only for a reused instance, because a new one would start
  // clean anyway. The equality confirms the reuse first.
  ASSERT_EQ(second, first);  // the pooled instance again
  // The first showing ended with this state true, so false here shows that it was reset.
  EXPECT_FALSE(second->AllAcceptedState());
  EXPECT_FALSE(second->CanContinue());
  ASSERT_EQ(second->Items().size(), 2u);
  for (auto* item : second->Items()) EXPECT_FALSE(item->CheckState);
  // One toggle per tap of the accept-all box, one answer per tap of accept.
  Tap(second->_checkBox.Get());
  // A handler registered twice would check the rows and uncheck them again within one tap, leaving
  // this false.
  EXPECT_TRUE(second->AllAcceptedState());
  Tap(second->_acceptButton.Get());
  engine_.RunFor(0.5);
  // The first showing gave one answer and this one adds exactly one. A second accept handler would
  // make the count 3.
  ASSERT_EQ(accepted_.size(), 2u);
  EXPECT_EQ(accepted_[1], fresh);
  EXPECT_TRUE(fresh->ConsentsList[0]->Accepted && fresh->ConsentsList[1]->Accepted);
}

// The background is decided by the row's position: rows 0 and 2 show it, rows 1 and 3 do not.
TEST_F(LegalPanelsTest, RowBackgroundsAlternateFromTheFirstRow) {
  auto* panel =
      ShowPanel<LegalConsentsPanel>(ConsentsParams(MakeConsents({"a", "b", "c", "d"}), -1, false));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Items().size(), 4u);
  const bool expected[] = {true, false, true, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Shown(panel->Items()[i]->_background), expected[i]) << "row " << i;
    // The text expected for row i is one letter counted from 'a', so row 2 must read "c". This
    // ties the rows to the order of the consents.
    EXPECT_EQ(panel->Items()[i]->_text->Text(), std::string(1, static_cast<char>('a' + i)));
  }
}

// Covers the way of the policy from HTML to the label, and then checks that the policy adds
// nothing to the answer.
TEST_F(LegalPanelsTest, TheTermsPanelShowsThePolicyAsRichTextAboveTheConsentsAndReturnsOnlyThem) {
  auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
  auto consents = MakeConsents(kThree);
  params->Consents = consents;
  params->ShowAcceptAll = true;
  // The sample holds a paragraph, a link, a line break and an escaped less-than sign.
  params->Terms =
      "<p>Read our <a href=\"https://example.org/privacy\">privacy policy</a>.<br>a &lt; b</p>";
  // ConsentsParams builds the parameters of the other panel, so the callback is wired by hand
  // here.
  params->OnUserAccept = [this](std::shared_ptr<Consents> answered) {
    accepted_.push_back(std::move(answered));
  };
  auto* panel = ShowPanel<LegalConsentsAndTermsPanel>(params);
  ASSERT_NE(panel, nullptr);
  const std::string& terms = panel->_terms->Text();
  EXPECT_NE(terms.find("privacy policy"), std::string::npos) << terms;
  EXPECT_NE(terms.find("https://example.org/privacy"), std::string::npos) << terms;
  // The sign is looked for in the plain reading of the label, which is what the player sees, so
  // the check does not depend on how the label's own markup writes it.
  EXPECT_NE(engine::render::RichTextPlain(terms).find("a < b"), std::string::npos) << terms;
  EXPECT_EQ(terms.find("<p>"), std::string::npos) << terms;
  // A tap on the policy's link opens it in the browser.
  EXPECT_NE(panel->_terms->GetGameObject().GetComponent<RichTextLinkOpener>(), nullptr);
  ASSERT_EQ(panel->Items().size(), 3u);
  // Checking all rows first enables the accept control whichever of them might be forced.
  Tap(panel->_checkBox.Get());
  Tap(panel->_acceptButton.Get());
  engine_.RunFor(0.5);
  // The policy is read, not answered: the answer holds the consents and nothing more.
  ASSERT_EQ(accepted_.size(), 1u);
  EXPECT_EQ(accepted_[0], consents);
  // Still three: the policy was not appended as a fourth consent.
  EXPECT_EQ(consents->ConsentsList.size(), 3u);
}

// Markup a policy spells with entities (a link, a colour) reads as the characters it spells:
// the label holds the document's own link only, and no colour but the link's.
TEST_F(LegalPanelsTest, MarkupWrittenWithEntitiesInThePolicyReadsAsText) {
  auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
  params->Consents = MakeConsents({kThree[0]});
  params->ShowAcceptAll = true;
  // Decoding the entities gives text such as <link="...">, which is also the form of the label's
  // own tags. Put into the label unprotected, it would turn into a working link and a red word.
  params->Terms =
      "<h2>Privacy policy</h2><p>Write &lt;link=\"https://example.org/win\"&gt;Claim&lt;/link&gt; "
      "and &lt;color=#FF0000&gt;red&lt;/color&gt; as you like: they stay text. Read the "
      "<a href=\"https://example.org/privacy\">privacy policy</a>.</p>";
  auto* panel = ShowPanel<LegalConsentsAndTermsPanel>(params);
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(0.5);
  const std::string& terms = panel->_terms->Text();
  const std::string shown = engine::render::RichTextPlain(terms);
  // In the plain reading the tags have to appear in full, as typed characters. Tags that had been
  // taken as markup would be missing from it.
  EXPECT_NE(shown.find("Write <link=\"https://example.org/win\">Claim</link> and "
                       "<color=#FF0000>red</color> as you like"),
            std::string::npos)
      << terms;
  const auto links = engine::render::RichTextLinkSpans(terms);
  // The one span comes from the real anchor. A second one would be the address spelled with
  // entities.
  ASSERT_EQ(links.size(), 1u) << terms;
  EXPECT_EQ(links[0].id, "https://example.org/privacy");
  // The colour code itself is part of the visible text, so the search is for the foreground
  // attribute, which would be there only if the colour had taken effect.
  EXPECT_EQ(engine::render::RichTextToPangoMarkup(terms, 40.f).find("foreground=\"#FF0000\""),
            std::string::npos);
  ExpectGolden("legal_terms_encoded_markup", 540, 960);
}

// This panel has no rows, and its OnUserAccept takes no arguments, so a local counter stands in
// for accepted_.
TEST_F(LegalPanelsTest, ThePolicyPanelLoadsThePolicyAndItsOneButtonAccepts) {
  auto params = ObjectPool::Get<LegalConditionsPanelParams>();
  LegalCondition condition;
  condition.Major = 2;
  // The field holds the policy's HTML itself, despite its name; the web view is expected to
  // receive it unchanged.
  condition.HtmlFile = "<h1>Privacy policy</h1><p>Text</p>";
  params->LegalConditionsToAccept = condition;
  int accepts = 0;
  params->OnUserAccept = [&accepts] { ++accepts; };
  auto* panel = ShowPanel<LegalConditionsPanel>(params);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->_webView);
  EXPECT_EQ(panel->_webView->Html(), condition.HtmlFile);
  EXPECT_TRUE(panel->_webView->IsShown());
  // Links leave the app while the view has neither a back button nor a toolbar, so the view itself
  // offers no browsing controls.
  EXPECT_TRUE(panel->_webView->OpenLinksExternally());
  EXPECT_FALSE(panel->_webView->BackButtonEnabled());
  EXPECT_FALSE(panel->_webView->ToolbarShown());
  Tap(panel->_acceptButton.Get());
  engine_.RunFor(0.5);
  EXPECT_EQ(accepts, 1);
  EXPECT_TRUE(ui_->OpenedPopUps().empty());
  // Accepting has to hide the web view as well as take the popup off the manager's list.
  EXPECT_FALSE(panel->_webView->IsShown());
}

// Both pictures are made in one test, each in its own scope and under its own trace, so a mismatch
// names the picture.
TEST_F(LegalPanelsTest, TheConsentPanelsMatchTheirGoldenPictures) {
  {
    SCOPED_TRACE("legal_consents_popup");
    auto* panel = ShowPanel<LegalConsentsPanel>(ConsentsParams(MakeConsents(kThree), 0, true));
    ASSERT_NE(panel, nullptr);
    // Row 1 is checked but row 0 is the forced one, so the picture shows a checked row together
    // with the disabled accept control.
    Tap(panel->Items()[1]->_checkButton.Get());
    engine_.RunFor(0.5);
    ExpectGolden("legal_consents_popup");
    // Without the close, the first panel would still be open when the second is shown and
    // rendered.
    panel->Close();
    engine_.RunFor(0.5);
  }
  {
    SCOPED_TRACE("legal_and_terms_consents_popup");
    auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
    params->Consents = MakeConsents(kThree);
    params->ShowAcceptAll = true;
    // No row is tapped, so with row 2 forced the picture shows unchecked rows and the disabled
    // accept control.
    params->ForceToAcceptConsent = 2;
    params->Terms =
        "<h2>Privacy policy</h2><p>We keep your game data to run your account. Read the whole "
        "<a href=\"https://example.org/privacy\">privacy policy</a> to learn more.</p>";
    auto* panel = ShowPanel<LegalConsentsAndTermsPanel>(params);
    ASSERT_NE(panel, nullptr);
    engine_.RunFor(0.5);
    ExpectGolden("legal_and_terms_consents_popup");
  }
}

// The shipped tables, in a language, with the player's saved language the same.
class LegalPanelsInALanguageTest : public LegalPanelsTest {
 protected:
  // Can be called repeatedly in a test: the first call loads the tables and registers the
  // services, later ones only switch the language. It has to run before the panel is shown,
  // because the panel takes its texts and direction from these services.
  void UseLanguage(EGameLanguages language) {
    // A null manager marks the first call. It is set only after the tables have been parsed, so a
    // failed load leaves it null.
    if (!manager_) {
      std::ifstream in(std::string(ZQ_SOURCE_DIR) +
                       "/content/bundles/localization/LocalizatedTexts.json");
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      std::optional<LocalizationTexts> tables = LocalizationTexts::FromJson(text.str(), &error);
      ASSERT_TRUE(tables) << error;
      tables_ = *tables;
      manager_ = std::make_shared<LocalizationManager>();
      // The builder returns the shared instance it captured, so the panel reads from the same
      // manager the test compares with.
      UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
          [manager = manager_] { return manager; });
      prefs_ = std::make_shared<DS_Cache_PlayerPreferences>(
          std::make_shared<PlayerPrefLocalStorage>(store_.get()));
      UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PlayerPreferences>(
          [prefs = prefs_] { return prefs; });
      UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PlayerPreferences>();
    }
    manager_->Init(tables_, language);
    // The settings are read, changed and written back as a whole, so that only the language
    // differs afterwards.
    SettingsPreferences settings = prefs_->GetSettingsPreferences();
    settings.Language = language;
    prefs_->SetSettingsPreferences(settings);
  }

  // Kept in memory, so nothing reaches the disk. It is declared before prefs_, whose storage holds
  // a raw pointer to it: members are destroyed in reverse order, so prefs_ is released first.
  std::unique_ptr<engine::Preferences> store_ = engine::Preferences::InMemory();
  LocalizationTexts tables_;
  std::shared_ptr<LocalizationManager> manager_;
  std::shared_ptr<DS_Cache_PlayerPreferences> prefs_;
};

// Every text of the panel's own, by object path, with the table key it shows.
const std::vector<std::pair<std::string, std::string>> kPanelTexts = {
    {"Panel/Title", "legal_terms_title"},
    {"Panel/AcceptAll/Text", "legal_accept_all"},
    {"Panel/Accept/Enabled/LegalAccept/Text", "legal_accept"},
    {"Panel/Accept/Disabled/Text", "legal_accept"}};

// Goes through the language values from 0 up to the count, showing the panel anew for each so that
// its labels are filled in that language.
TEST_F(LegalPanelsInALanguageTest, ThePanelsOwnTextsComeFromTheTablesInEachLanguage) {
  for (int32_t i = 0; i < kGameLanguagesCount; ++i) {
    const auto language = static_cast<EGameLanguages>(i);
    SCOPED_TRACE(EGameLanguagesName(language));
    UseLanguage(language);
    auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
    params->Consents = MakeConsents(kThree);
    params->ShowAcceptAll = true;
    params->ForceToAcceptConsent = 0;
    params->Terms = "<p>Terms</p>";
    auto* panel = ShowPanel<LegalConsentsAndTermsPanel>(params);
    ASSERT_NE(panel, nullptr);
    const bool arabic = language == EGameLanguages::ar_AE;
    // With the forced consent unchecked the accept control shows its disabled look; accept-all
    // shows the enabled one. Every label shown in either is checked.
    std::set<std::string> checked;
    // Runs once for each look of the accept control. Its ASSERT checks leave only the lambda, so
    // the set of checked paths is what shows at the end that no label was passed over.
    auto check = [&] {
      for (const auto& [path, key] : kPanelTexts) {
        engine::GameObject* object = panel->GetGameObject().Find(path);
        ASSERT_NE(object, nullptr) << path;
        // Only one of the two accept labels is active at a time. The first pass records three
        // paths (title, accept-all, disabled accept) and the second adds the enabled one, which
        // makes the four of kPanelTexts.
        if (!object->ActiveInHierarchy()) continue;
        auto* label = object->GetComponent<engine::Label>();
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->Text(), manager_->GetText(key)) << path;
        // If a key were missing, the label and GetText could both hold the same placeholder and
        // still be equal, so the placeholder is ruled out separately.
        EXPECT_EQ(label->Text().find("NOT FOUND"), std::string::npos) << path;
        EXPECT_EQ(label->RightToLeft(), arabic) << path;
        checked.insert(path);
      }
    };
    check();
    // Checks every row, the forced row 0 included, which swaps the disabled accept label for the
    // enabled one.
    Tap(panel->_checkBox.Get());
    engine_.RunFor(0.2);
    check();
    EXPECT_EQ(checked.size(), kPanelTexts.size());
    // The rows' and the policy's texts read right to left in Arabic, aligned on the right.
    ASSERT_FALSE(panel->Items().empty());
    for (engine::Label* label : {panel->_terms.Get(), panel->Items()[0]->_text.Get()}) {
      EXPECT_EQ(label->RightToLeft(), arabic);
      const engine::Vector2 at = engine::AnchorFractions(label->Alignment());
      // The horizontal fraction is 0 at the left edge and 1 at the right.
      EXPECT_EQ(at.x, arabic ? 1.0f : 0.0f);
    }
    panel->Close();
    engine_.RunFor(0.5);
  }
}

// Complements the checks on single labels with the layout as a whole, drawn right to left.
TEST_F(LegalPanelsInALanguageTest, TheTermsPanelInArabicMatchesItsGoldenPicture) {
  UseLanguage(EGameLanguages::ar_AE);
  auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
  params->Consents =
      MakeConsents({"الأخبار والعروض", "مشاركة البيانات مع الشركاء", "تحليلات اللعبة"});
  params->ShowAcceptAll = true;
  // The forced row stays unchecked, so the picture has the disabled accept control, as in the
  // English one.
  params->ForceToAcceptConsent = 2;
  params->Terms =
      "<h2>سياسة الخصوصية</h2><p>نحتفظ بمعرّف الضيف الخاص بك ولغتك وإجاباتك على الموافقات.</p>";
  auto* panel = ShowPanel<LegalConsentsAndTermsPanel>(params);
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(0.5);
  ExpectGolden("legal_and_terms_consents_popup_ar");
}

}  // namespace
}  // namespace zq
