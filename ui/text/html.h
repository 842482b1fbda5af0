// Html: an HTML document (a legal text) as the labels' rich text: plain text with line breaks
// and links.
//
//   AnchorToRichTextParser links(AnchorSettings(true));
//   label->SetText(Html::Parse(HtmlConfig(true, &links), policyHtml));
//
// In order: layout white space (tabs, line feeds, carriage returns, also written as backslash
// escapes) becomes a space; the document's head and style blocks go with their content; every
// tag is removed, "div" tags leaving a space, break tags and the closing tags of paragraphs,
// headings, list items and table rows a line feed (with HasToAddBreakLines; a space otherwise);
// each anchor ("a" tag) becomes what the anchor parser makes of its text and its href (or url)
// target, or stays as its text without a parser; the text between tags has its named character
// entities decoded, once ("&amp;lt;" gives "&lt;"),
// "&nbsp;" and the other spaces as a space; the result is trimmed.
//
// Tags go before entities are decoded, so an encoded "&lt;" stays text, and every "<" of the
// text that comes out (decoded, or a "<" with no ">" after it) is escaped for the rich text
// (EscapeRichText), so encoded markup ("&lt;link=...&gt;", "&lt;color=red&gt;") shows as the
// characters it spells and never becomes a tag. An anchor's content is escaped the same way
// before the anchor parser wraps it, and its target has the characters that could end a rich-text
// tag percent-encoded (SafeLink). The anchor parser's own tags are kept. The conversion is a few
// linear scans: a long document costs time in proportion to its length.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/ordered_map.h"
#include "ui/text/i_anchor_parser.h"

namespace zq {

struct HtmlConfig {
  HtmlConfig(bool hasToAddBreakLines, IAnchorParser* anchorParser)
      : HasToAddBreakLines(hasToAddBreakLines), AnchorParser(anchorParser) {}
  bool HasToAddBreakLines = false;
  IAnchorParser* AnchorParser = nullptr;  // not owned; null: anchors become their text
};

class Html {
 public:
  // Anchors set aside behind placeholders while the rest of a document is worked on: Add gives
  // "%0%", "%1%"... (the count held so far) for a replacement, Revert puts each replacement back
  // in place of its placeholder, in the order they were added. Parse itself works in one pass and
  // needs none; these serve a caller that edits a document around its anchors. Text of the
  // document that spells a placeholder is replaced too: keep "%n%" out of what goes through it.
  class ReplacedAnchors {
   public:
    std::string Add(std::string replaced);
    std::string Revert(std::string_view input) const;
    const base::OrderedMap<std::string, std::string>& Values() const { return _values; }

   private:
    base::OrderedMap<std::string, std::string> _values;
  };

  struct ReplacedAnchorsResponse {
    ReplacedAnchorsResponse(Html::ReplacedAnchors replacedAnchors, std::string replacedText)
        : ReplacedAnchors(std::move(replacedAnchors)), ReplacedText(std::move(replacedText)) {}
    Html::ReplacedAnchors ReplacedAnchors;
    std::string ReplacedText;
  };

  // Each anchor ("a" tag with its closing tag) of the document made a placeholder, in document
  // order; its replacement is what the parser makes of its content (its text when it holds no
  // other tag, else empty) and its href (or url) target. The same anchor written again takes the
  // next placeholder number but is not parsed again: every copy of it was already replaced.
  class AnchorReplacer {
   public:
    static ReplacedAnchorsResponse Replace(std::string_view html, IAnchorParser& parser);
  };

  static std::string Parse(const HtmlConfig& config, std::string_view html);

  // The named entities of the text decoded, one pass; unknown names and numeric references
  // stay as they are.
  static std::string DecodeHtmlChars(std::string_view text);
  // Every tag removed, the text kept (a "<" with no ">" after it is text).
  static std::string RemoveAllHtmlTagsKeepContent(std::string_view html);
  // The text with each "<" written so that the labels' rich text shows it as a character
  // ("<noparse><</noparse>"): no tag can start in it.
  static std::string EscapeRichText(std::string_view text);
  // A link target fit to stand in a rich-text link tag: '"', '<' and '>' percent-encoded.
  static std::string SafeLink(std::string_view link);
};

}  // namespace zq
