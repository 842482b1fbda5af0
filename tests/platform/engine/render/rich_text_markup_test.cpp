/*
 * Checks three views of the same tagged text: its Pango markup, its plain text, and the spans of
 * its links within that plain text. Markup is compared as an exact string and then parsed by Pango
 * itself, so a case fails both on a wrong conversion and on output Pango would refuse. Tags that
 * are unknown or malformed must come through as visible text in the views tested for them.
 */
#include "platform/engine/render/rich_text_markup.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine::render {
namespace {

struct MarkupCase {
  const char* name;
  std::string input;
  std::string markup;
};
void PrintTo(const MarkupCase& c, std::ostream* os) {
  *os << c.name;
}

class RichTextMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkupTest, ConvertsToValidPangoMarkup) {
  const MarkupCase& c = GetParam();
  // Sizes in the cases rest on this 40, and Pango counts size in 1024ths: 50% is 20 * 1024 = 20480
  // and +10 is 50 * 1024 = 51200. The clamped case stops at 1000 * 1024 = 1024000.
  const std::string markup = RichTextToPangoMarkup(c.input, 40.0f);
  EXPECT_EQ(markup, c.markup);
  // Whatever the input, pango accepts what comes out.
  GError* error = nullptr;
  // A length of -1 means the string ends at its null byte. The null outputs skip the parsed
  // results, since only acceptance matters here.
  EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error))
      << (error != nullptr ? error->message : "");
  // The caller owns an error that Pango sets, and g_error_free must not be given null.
  if (error != nullptr) g_error_free(error);
}

// An eight-bit alpha is widened by 257, so 0x80 = 128 gives 32896, while 00 gives 1 and not 0. The
// invalid byte 0xFF becomes U+FFFD, three bytes in UTF-8. Its literal is split before the b
// because a hex escape takes in every hex digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextMarkupTest,
    ::testing::Values(
        MarkupCase{"plain", "Hello", "Hello"},
        MarkupCase{"colour", "<color=#FF0000>red</color>",
                   "<span foreground=\"#FF0000\">red</span>"},
        MarkupCase{"colour_alpha", "<color=#00FF0080>x</color>",
                   "<span foreground=\"#00FF00\" fgalpha=\"32896\">x</span>"},
        MarkupCase{"colour_zero_alpha_is_not_unset", "<color=#00FF0000>x</color>",
                   "<span foreground=\"#00FF00\" fgalpha=\"1\">x</span>"},
        MarkupCase{"named_colour_quoted", "<color=\"yellow\">y</color>",
                   "<span foreground=\"#FFFF00\">y</span>"},
        MarkupCase{"bold_italic", "<b>b</b><i>i</i>",
                   "<span weight=\"bold\">b</span><span style=\"italic\">i</span>"},
        MarkupCase{"size_pixels", "<size=20>s</size>", "<span size=\"20480\">s</span>"},
        MarkupCase{"size_percent", "<size=50%>s</size>", "<span size=\"20480\">s</span>"},
        MarkupCase{"size_relative", "<size=+10>s</size>", "<span size=\"51200\">s</span>"},
        MarkupCase{"size_clamped", "<size=99999>s</size>", "<span size=\"1024000\">s</span>"},
        MarkupCase{"font", "<font=\"DejaVu Serif\">f</font>",
                   "<span font_family=\"DejaVu Serif\">f</span>"},
        MarkupCase{"font_with_markup_is_text", "<font=a\"b>f", "&lt;font=a&quot;b&gt;f"},
        MarkupCase{"line_break", "a<br>b", "a\nb"},
        MarkupCase{"link_keeps_text", "<link=\"shop\">Shop</link>", "<span>Shop</span>"},
        // Crossed tags: </b> closes bold and reopens the italic opened inside it.
        MarkupCase{"crossed", "<b>a<i>b</b>c</i>",
                   "<span weight=\"bold\">a<span style=\"italic\">b</span></span><span "
                   "style=\"italic\">c</span>"},
        MarkupCase{"unclosed_closed_at_end", "<b>bold", "<span weight=\"bold\">bold</span>"},
        MarkupCase{"closing_without_opening_is_text", "a</b>", "a&lt;/b&gt;"},
        MarkupCase{"unknown_tag_is_text", "<sprite=3>x", "&lt;sprite=3&gt;x"},
        MarkupCase{"bad_colour_is_text", "<color=#GG0000>x</color>",
                   "&lt;color=#GG0000&gt;x&lt;/color&gt;"},
        // Pango markup in the text is shown, never obeyed.
        MarkupCase{"pango_markup_escaped", "<span foreground='red'>&amp;",
                   "&lt;span foreground=&apos;red&apos;&gt;&amp;amp;"},
        MarkupCase{"attribute_injection", "<color=#FF0000\" weight=\"bold>x",
                   "&lt;color=#FF0000&quot; weight=&quot;bold&gt;x"},
        // What noparse holds is text, a tag or a closing tag that would close an outer tag.
        MarkupCase{"noparse_is_text", "<b><noparse><color=red></b></noparse>x</b>",
                   "<span weight=\"bold\">&lt;color=red&gt;&lt;/b&gt;x</span>"},
        MarkupCase{"noparse_unclosed_runs_to_the_end", "<noparse><link=a>x", "&lt;link=a&gt;x"},
        MarkupCase{"lone_angle", "1 < 2 <b>ok</b>", "1 &lt; 2 <span weight=\"bold\">ok</span>"},
        MarkupCase{"bad_utf8_replaced",
                   std::string("a\xff"
                               "b"),
                   "a\xef\xbf\xbd"
                   "b"}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

TEST(RichTextPlainTest, DropsTheTagsItUnderstands) {
  // A line break becomes a newline, while the unknown <x> stays as it was written.
  EXPECT_EQ(RichTextPlain("<b>Hi</b><br><color=red>you</color> <x>"), "Hi\nyou <x>");
}

TEST(RichTextLinkSpansTest, SpansCountTheShownBytesAroundOtherTags) {
  const std::string text =
      "See <link=\"https://a.org\"><u>the &amp; terms</u></link><br><link=b>x</link> "
      "<link=c>open";
  // Spans are byte offsets into this string, not into the tagged text. It reads "See the &amp;
  // terms", a newline, then "x open", so the spans are 4 to 19, 20 to 21 and 22 to 26. The entity
  // is not decoded and counts as five bytes.
  const std::string plain = RichTextPlain(text);
  const std::vector<RichTextLinkSpan> spans = RichTextLinkSpans(text);
  // Stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(plain.substr(spans[0].begin, spans[0].end - spans[0].begin), "the &amp; terms");
  EXPECT_EQ(spans[0].id, "https://a.org");
  EXPECT_EQ(plain.substr(spans[1].begin, spans[1].end - spans[1].begin), "x");
  EXPECT_EQ(spans[1].id, "b");
  // Still open at the end: to the end of the text.
  EXPECT_EQ(plain.substr(spans[2].begin), "open");
  EXPECT_EQ(spans[2].end, plain.size());
  // A link that encloses no text yields no span.
  EXPECT_TRUE(RichTextLinkSpans("<link=e></link>plain").empty());
  // A link written inside noparse is text, not a link.
  EXPECT_TRUE(RichTextLinkSpans("<noparse><link=\"https://x.org\">x</link></noparse>").empty());
  // Removing the noparse tags leaves something that looks like a bold tag; it must stay, so the
  // result is not scanned for tags again.
  EXPECT_EQ(RichTextPlain("a<noparse><</noparse>b>"), "a<b>");
}

}  // namespace
}  // namespace engine::render
