/*
 * Checks how Html::Parse turns an HTML document into label text, with separate tests for the
 * anchor step, for styled links and for a document of about 1 MB. The case table, the replacer
 * test and the long document use a recording parser, whose bracketed output makes an anchor's
 * content and link visible in the result; the tests of encoded markup and styled links use
 * AnchorToRichTextParser instead. The two table-driven tests compare the text after RichTextPlain,
 * so their expectations are what a reader sees, while the styled-link test compares the raw tags.
 * No mutable state passes between tests, since each builds its own parser.
 */
#include "ui/text/html.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/render/rich_text_markup.h"
#include "ui/text/anchor_to_rich_text_parser.h"

namespace zq {
namespace {

// Writes each anchor as [content|link] and records the calls.
class RecordingParser final : public IAnchorParser {
 public:
  // The log entry has no brackets and the returned text does: content "x" with link "h" is logged
  // as "x|h" and appears in the document as "[x|h]".
  std::string Parse(const std::string& content, const std::string& link) override {
    calls.push_back(content + "|" + link);
    return "[" + content + "|" + link + "]";
  }
  // Kept in call order and not cleared by the class, so a test that counts calls needs a fresh
  // parser.
  std::vector<std::string> calls;
};

struct HtmlCase {
  const char* name;
  bool breakLines;
  // False gives HtmlConfig a null parser, and anchors are then reduced to their text.
  bool withParser;
  std::string html;
  // Compared after RichTextPlain, so this is the shown text and not the raw result of Html::Parse.
  std::string expected;
};

const std::vector<HtmlCase>& Cases() {
  // Several rows pin the order of the steps. "&lt;b&gt;" must show as "<b>", so tags are stripped
  // before entities are decoded; "&amp;lt;" must show as "&lt;", so decoded text is not decoded
  // again. In the div row the closing and the opening tag each leave a space, and the expected
  // double space shows that such runs are not collapsed.
  static const std::vector<HtmlCase> cases = {
      {"plain text is trimmed", false, false, "  Hello world \n", "Hello world"},
      {"tags go, content stays", false, false, "<p>One <b>two</b></p>", "One two"},
      {"an encoded tag stays text", false, false, "a &lt; b &amp;&amp; c &gt; d", "a < b && c > d"},
      {"encoded markup shows as its characters", false, false, "&lt;b&gt;bold&lt;/b&gt;",
       "<b>bold</b>"},
      {"a stray < before an encoded > forms no tag", false, false, "x <b&gt;y", "x <b>y"},
      {"entities are decoded once", false, false, "&amp;lt;", "&lt;"},
      {"nbsp leaves a space", false, false, "one&nbsp;two", "one two"},
      {"apostrophe kept", false, false, "don&apos;t", "don't"},
      {"named letters", false, false, "caf&eacute; &euro;5 &copy;",
       "caf\xC3\xA9 \xE2\x82\xAC"
       "5 \xC2\xA9"},
      {"unknown and numeric entities stay", false, false, "&bogus; &#39; & alone",
       "&bogus; &#39; & alone"},
      {"a line feed leaves a space", false, false, "one\ntwo\r\nthree\tfour", "one two three four"},
      {"escaped line feeds leave a space", false, false, "one\\ntwo\\r\\nthree", "one two three"},
      {"div leaves a space", false, false, "<div class=\"x\">one</div><div>two</div>", "one  two"},
      {"head and style go with their content", false, false,
       "<html><head><title>T</title></head><style>p{}</style><body>Text</body></html>", "Text"},
      {"header is not head", false, false, "<header>Top</header> body", "Top body"},
      {"meta goes alone, the text after it stays", false, false,
       "<meta charset=\"utf-8\">Hello<b>!</b>", "Hello!"},
      {"breaks become line feeds", true, false, "a<br>b<br/>c<br></br>d<br />e", "a\nb\nc\nd\ne"},
      {"breaks leave a space without line breaks", false, false, "a<br>b<br/>c", "a b c"},
      {"a heading and paragraphs end their lines", true, false,
       "<h2>Policy</h2><p>One.</p><p>Two.</p><ul><li>a</li><li>b</li></ul>",
       "Policy\nOne.\nTwo.\na\nb"},
      {"block ends leave a space without line breaks", false, false,
       "<h2>Policy</h2><p>We keep</p>", "Policy We keep"},
      {"a lone < is text", false, false, "1 < 2 and more", "1 < 2 and more"},
      {"anchor without parser is its text", false, false,
       "see <a href=\"https://x.org\">terms</a>.", "see terms."},
      {"anchor through the parser", false, true,
       "see <a href=\"https://x.org/?a=1&amp;b=2\">the &quot;terms&quot;</a>.",
       "see [the \"terms\"|https://x.org/?a=1&b=2]."},
      {"anchor with url=", false, true, "<a url=\"https://u.org\">u</a>", "[u|https://u.org]"},
      {"anchor with a tag inside keeps its text", false, true,
       "<a href=\"https://b.org\"><b>bold</b> link</a>", "[bold link|https://b.org]"},
      {"anchor without link", false, true, "<a name=\"top\">top</a>", "[top|]"},
      {"only the a tag is an anchor", false, true, "<abbr title=\"x\">abbr</abbr> <area>", "abbr"},
      {"unclosed anchor is stripped", false, true, "<a href=\"https://x.org\">open", "open"},
      {"same anchor twice", false, true, "<a href=\"h\">x</a> and <a href=\"h\">x</a>",
       "[x|h] and [x|h]"},
      {"document text that looks like a placeholder stays", false, true,
       "100%0% <a href=\"h\">x</a>", "100%0% [x|h]"},
      {"parser tags survive", false, true, "<a href=\"h\">x</a><i>y</i>", "[x|h]y"},
  };
  return cases;
}

// The table gives the text a label shows for the document: what the rich text makes of the
// result, so markup that became live tags would show as less than the characters it spells.
TEST(HtmlTest, TableOfCases) {
  for (const HtmlCase& c : Cases()) {
    // A new parser for each row keeps one row's calls out of the next.
    RecordingParser parser;
    HtmlConfig config(c.breakLines, c.withParser ? &parser : nullptr);
    EXPECT_EQ(engine::render::RichTextPlain(Html::Parse(config, c.html)), c.expected) << c.name;
  }
}

// Markup written with entities in a legal text never reaches the label as rich text: no link,
// no colour, no style, whether in the text, in an anchor's content or in an anchor's target.
TEST(HtmlTest, EncodedMarkupFormsNoRichTextTag) {
  struct Case {
    const char* name;
    std::string html;
    // Entities decoded once, read back as plain characters: "&amp;lt;b" shows as "&lt;b".
    std::string shown;
    size_t links;  // link spans the label gets (only the document's own anchors)
  };
  const std::vector<Case> cases = {
      {"an encoded link", "Tap &lt;link=\"https://evil.example\"&gt;here&lt;/link&gt;",
       "Tap <link=\"https://evil.example\">here</link>", 0},
      {"an encoded colour", "&lt;color=#FF0000&gt;Warning&lt;/color&gt;",
       "<color=#FF0000>Warning</color>", 0},
      {"twice encoded", "&amp;lt;b&amp;gt;x", "&lt;b&gt;x", 0},
      {"a closing tag for the anchor's styles", "<a href=\"h\">a &lt;/u&gt;&lt;/link&gt; b</a>",
       "a </u></link> b", 1},
      {"markup in a link's target", "<a href=\"h&quot;&gt;&lt;color=red&gt;\">t</a>", "t", 1},
  };
  // Blue is chosen because the rows spell red, so a red foreground found below can only have come
  // from the document.
  AnchorToRichTextParser parser(AnchorSettings(true, engine::Color(0.f, 0.f, 1.f)));
  for (const Case& c : cases) {
    const std::string rich = Html::Parse(HtmlConfig(true, &parser), c.html);
    EXPECT_EQ(engine::render::RichTextPlain(rich), c.shown) << c.name << ": " << rich;
    const auto spans = engine::render::RichTextLinkSpans(rich);
    // Rows with a real anchor expect one span: the "</link>" spelled in an anchor's content must
    // neither end that span early nor start another.
    EXPECT_EQ(spans.size(), c.links) << c.name << ": " << rich;
    for (const auto& span : spans) {
      // The last row's target decodes to a quote and angle brackets. If one of them stayed in the
      // id it could end the link tag early and let the rest act as markup.
      EXPECT_EQ(span.id.find_first_of("\"<>"), std::string::npos) << c.name << ": " << span.id;
    }
    // Only the anchor parser's own colour (blue) and underline may style the text.
    const std::string markup = engine::render::RichTextToPangoMarkup(rich, 40.f);
    EXPECT_EQ(markup.find("foreground=\"#FF0000\""), std::string::npos) << c.name << ": " << markup;
    // Pango marks bold text with a weight attribute, which would appear if the bold tag spelled in
    // the twice encoded row became live.
    EXPECT_EQ(markup.find("weight"), std::string::npos) << c.name << ": " << markup;
  }
}

// Runs the anchor step without the later stripping, which is why the paragraph tags are still in
// the replaced text. A placeholder is the anchor's index between percent signs, and an equal
// anchor reuses the first one's placeholder.
TEST(HtmlTest, AnchorReplacerSetsAnchorsAsideBehindNumberedPlaceholders) {
  RecordingParser parser;
  // Called directly, Replace hands the parser empty content for the anchor that opens with a
  // nested tag, hence "|u" below. Through Html::Parse, the table's row with a nested tag keeps its
  // text.
  Html::ReplacedAnchorsResponse response = Html::AnchorReplacer::Replace(
      "<p><a href=\"h\">x</a>, <a url=\"u\"><b>y</b></a> and <a href=\"h\">x</a></p>", parser);
  // The repeated anchor is parsed once, though it takes the third number.
  EXPECT_EQ(parser.calls, (std::vector<std::string>{"x|h", "|u"}));
  EXPECT_EQ(response.ReplacedText, "<p>%0%, %1% and %0%</p>");
  // The stored values count anchors met, not distinct ones: three entries, although only %0% and
  // %1% occur in the text.
  EXPECT_EQ(response.ReplacedAnchors.Values().size(), 3u);
  EXPECT_EQ(response.ReplacedAnchors.Revert(response.ReplacedText), "<p>[x|h], [|u] and [x|h]</p>");

  Html::ReplacedAnchors anchors;
  EXPECT_EQ(anchors.Add("A"), "%0%");
  EXPECT_EQ(anchors.Add("B"), "%1%");
  // Placeholders are looked up by number, so they may come back in another order and more than
  // once.
  EXPECT_EQ(anchors.Revert("%1%-%0%-%0%"), "B-A-A");
}

// Compares the raw string, because the nesting matters: colour innermost, then underline, then the
// link. The green channel 0.5 becomes 80, as 0.5 * 255 = 127.5 rounds to 128.
TEST(HtmlTest, AnchorsBecomeStyledLinks) {
  AnchorToRichTextParser parser(AnchorSettings(true, engine::Color(1.f, 0.5f, 0.f)));
  EXPECT_EQ(Html::Parse(HtmlConfig(true, &parser),
                        "Read <a href=\"https://p.org\">the policy</a><br>now"),
            "Read <link=\"https://p.org\"><u><color=#FF8000>the policy</color></u></link>\nnow");
}

TEST(HtmlTest, LongPolicyDocumentKeepsEveryParagraph) {
  // About 1 MB: paragraphs with entities, breaks and one anchor each.
  const std::string paragraph =
      "<p>Clause &amp; term&nbsp;text with <a href=\"https://p.org/x\">a link</a> and "
      "<b>bold</b> words.</p><br>\n";
  std::string html = "<html><head><title>Policy</title></head><body>";
  size_t count = 0;
  // Stops at the first size of 1,048,576 bytes or more; count then holds the number of paragraphs
  // that the checks below expect back.
  while (html.size() < (1u << 20)) {
    html += paragraph;
    ++count;
  }
  html += "</body></html>";
  // Unclosed anchors and tags are a worst case for scanners that search ahead.
  for (int i = 0; i < 2000; ++i) html += "<a href=\"u\">";

  RecordingParser parser;
  auto start = std::chrono::steady_clock::now();
  std::string text = Html::Parse(HtmlConfig(true, &parser), html);
  auto elapsed = std::chrono::steady_clock::now() - start;

  // One call per paragraph, although the anchors are identical: unlike AnchorReplacer::Replace,
  // Html::Parse is expected not to merge repeats. The 2000 unclosed anchors must add no calls.
  EXPECT_EQ(parser.calls.size(), count);
  const std::string line = "Clause & term text with [a link|https://p.org/x] and bold words.\n";
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(0, line.size()), line);
  // "Clause" occurs once in each paragraph, so an equal count means that no paragraph was lost or
  // doubled.
  size_t found = 0;
  for (size_t at = text.find("Clause"); at != std::string::npos; at = text.find("Clause", at + 1))
    ++found;
  EXPECT_EQ(found, count);
  // The word stands only in the title, so finding it would mean the head's content had leaked into
  // the text.
  EXPECT_EQ(text.find("Policy"), std::string::npos);
  // The cast drops fractions, so the check fails from 10 full seconds on. The limit is wide: it
  // catches a scan whose time explodes with length, not a modest slowdown.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 10);
}

}  // namespace
}  // namespace zq
