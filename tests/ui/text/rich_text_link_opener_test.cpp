// Tapping a link of a rich-text label: the label asks the installed locator which link is under
// the tap, and only web addresses reach the device's browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/text/anchor_to_rich_text_parser.h"
#include "ui/text/html.h"
#include "ui/text/rich_text_link_opener.h"

namespace zq {
namespace {

// The opened addresses and the link locator are static and outlive a test, so the fixture clears
// the list on both sides of each test and removes the locator afterwards.
class RichTextLinkOpenerTest : public ::testing::Test {
 public:
  void SetUp() override { engine::Application::ClearOpenedUrls(); }
  void TearDown() override {
    // The tap test's locator holds a reference to a local vector, which is gone once the test body
    // ends. It must be removed before another label can call it.
    engine::Label::SetLinkLocator(nullptr);
    engine::Application::ClearOpenedUrls();
  }

  // Declared before engine_, so it is built first and destroyed last, and still exists while the
  // engine is torn down.
  engine::Log::Capture capture_;
  engine::TestEngine engine_;
};

TEST_F(RichTextLinkOpenerTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* link;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"\"https://example.org/privacy\"", true},  // as the anchor parser writes the id
      {"HTTP://example.org", true},
      {"http://", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"mailto:someone@example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {"\"\"", false},
  };
  for (const Case& c : cases) {
    // The list grows with each opened address, so without clearing it the expected size of 1 or 0
    // would hold only for the first rows.
    engine::Application::ClearOpenedUrls();
    EXPECT_EQ(RichTextLinkOpener::OpenLink(c.link), c.opened) << c.link;
    EXPECT_EQ(engine::Application::OpenedUrls().size(), c.opened ? 1u : 0u) << c.link;
  }
}

TEST_F(RichTextLinkOpenerTest, ATapOpensTheLinkTheLabelFindsUnderIt) {
  engine::RectTransform* rect = engine::CreateUiObject("Terms");
  auto* label = rect->GetGameObject().AddComponent<engine::Label>();
  AnchorToRichTextParser parser(AnchorSettings(true));
  // The second anchor becomes a link in the label like the first, so refusing its target is left
  // to the opener.
  label->SetText(Html::Parse(HtmlConfig(true, &parser),
                             "Read the <a href=\"https://example.org/privacy\">policy</a> or "
                             "<a href=\"javascript:steal()\">this</a>."));
  auto* opener = rect->GetGameObject().AddComponent<RichTextLinkOpener>();
  // A locator that finds the first link left of x = 100 and the second beyond it.
  std::vector<std::string> ids;
  // Stands in for real hit testing by reading the link tags out of the label's raw text on each
  // call.
  engine::Label::SetLinkLocator([&ids](const engine::Label& l, engine::Vector2 p) {
    const std::string& t = l.Text();
    ids.clear();
    for (size_t at = t.find("<link="); at != std::string::npos; at = t.find("<link=", at + 1)) {
      const size_t end = t.find('>', at);
      // "<link=" is 6 characters long, so the id runs from at + 6 up to the bracket. The quotes
      // stay in it, so the opener has to strip them.
      ids.push_back(t.substr(at + 6, end - at - 6));
    }
    // Guards ids[1]; an empty id means no link was found.
    if (ids.size() < 2) return std::string();
    return p.x < 100.f ? ids[0] : ids[1];
  });

  engine::PointerEventData tap;
  tap.position = {50.f, 10.f};
  opener->OnPointerClick(tap);
  // Stops the test here if nothing opened, since the next line reads element 0.
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls()[0], "https://example.org/privacy");

  tap.position = {150.f, 10.f};
  opener->OnPointerClick(tap);
  // Still 1: the locator returned the javascript link and the opener refused it.
  EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);

  // A label without rich text has no links to tap.
  label->SetRichText(false);
  // The same point opened a link earlier, so an unchanged count is due to the rich text flag
  // alone.
  tap.position = {50.f, 10.f};
  opener->OnPointerClick(tap);
  EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
}

TEST_F(RichTextLinkOpenerTest, WithoutALocatorATapOpensNothing) {
  engine::RectTransform* rect = engine::CreateUiObject("Terms");
  auto* label = rect->GetGameObject().AddComponent<engine::Label>();
  // The label does hold a valid web link, so the empty list below comes from the missing locator
  // and not from the text.
  label->SetText("<link=\"https://example.org\">policy</link>");
  auto* opener = rect->GetGameObject().AddComponent<RichTextLinkOpener>();
  engine::PointerEventData tap;
  opener->OnPointerClick(tap);
  EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

}  // namespace
}  // namespace zq
