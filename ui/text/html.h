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
// Tags go before entities are decoded, so an encoded "&lt;" stays text. A "<" with no ">" after
// it is text. The anchor parser's tags are kept. The conversion is a few linear scans: a long
// document costs time in proportion to its length.
#pragma once

#include <string>
#include <string_view>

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
  static std::string Parse(const HtmlConfig& config, std::string_view html);

  // The named entities of the text decoded, one pass; unknown names and numeric references
  // stay as they are.
  static std::string DecodeHtmlChars(std::string_view text);
  // Every tag removed, the text kept (a "<" with no ">" after it is text).
  static std::string RemoveAllHtmlTagsKeepContent(std::string_view html);
};

}  // namespace zq
