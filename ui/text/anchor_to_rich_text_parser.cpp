/*
 * Wraps an anchor's text from the inside out: each modifier encloses the result of the one before,
 * so colour ends up innermost and the link outermost.
 */
#include "ui/text/anchor_to_rich_text_parser.h"

#include "ui/text/rich_text.h"

namespace zq {

std::string AnchorToRichTextParser::Parse(const std::string& content, const std::string& link) {
  RichText text(content);
  if (_settings.HasColor) {
    text.ApplyModifier(RichTextColorModifier(RichTextColorModifier::Settings(_settings.Color)));
  }
  if (_settings.HasUnderline) text.ApplyModifier(RichTextUnderlineModifier());
  text.ApplyModifier(RichTextUrl(RichTextUrl::Settings(link)));
  return text.ToString();
}

}  // namespace zq
