// AnchorToRichTextParser: an anchor as a styled link: the text, coloured and underlined as the
// settings say, always inside a link tag naming the target (also when it is empty):
//   <link="TARGET"><u><color=#RRGGBB>TEXT</color></u></link>
#pragma once

#include "ui/text/anchor_settings.h"
#include "ui/text/i_anchor_parser.h"

namespace zq {

class AnchorToRichTextParser final : public IAnchorParser {
 public:
  explicit AnchorToRichTextParser(AnchorSettings settings) : _settings(settings) {}
  std::string Parse(const std::string& content, const std::string& link) override;

 private:
  AnchorSettings _settings;
};

}  // namespace zq
