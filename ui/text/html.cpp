/*
 * Turns HTML into the rich text of the labels. Parse first cleans the source of layout white space
 * and of head and style blocks, then walks the tags once: the text between them is decoded and
 * escaped, a few tags become a space or a line break, anchors go to the configured parser, and the
 * other tags vanish. Decoding comes before escaping, so a decoded bracket is escaped too.
 * AnchorReplacer is a separate route: it puts numbered placeholders where the anchors were, and
 * ReplacedAnchors::Revert later puts the parsed links in their place.
 */
#include "ui/text/html.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/strings.h"

namespace zq {
namespace {

// The named entities and what they stand for (UTF-8). The space entities give a space.
const std::unordered_map<std::string_view, std::string_view>& Entities() {
  // Built once, at the first call; the views point at string literals, so they stay valid. Keys
  // are case-sensitive, as "dagger" and "Dagger" are different characters.
  static const std::unordered_map<std::string_view, std::string_view> table = {
      {"quot", "\""},
      {"apos", "'"},
      {"amp", "&"},
      {"lt", "<"},
      {"gt", ">"},
      {"OElig", "\xC5\x92"},
      {"oelig", "\xC5\x93"},
      {"Scaron", "\xC5\xA0"},
      {"scaron", "\xC5\xA1"},
      {"Yuml", "\xC5\xB8"},
      {"fnof", "\xC6\x92"},
      {"circ", "\xCB\x86"},
      {"tilde", "\xCB\x9C"},
      {"ensp", "\x20"},
      {"emsp", "\x20"},
      {"thinsp", "\x20"},
      {"zwnj", "\xE2\x80\x8C"},
      {"zwj", "\xE2\x80\x8D"},
      {"lrm", "\xE2\x80\x8E"},
      {"rlm", "\xE2\x80\x8F"},
      {"ndash", "\xE2\x80\x93"},
      {"mdash", "\xE2\x80\x94"},
      {"lsquo", "\xE2\x80\x98"},
      {"rsquo", "\xE2\x80\x99"},
      {"sbquo", "\xE2\x80\x9A"},
      {"ldquo", "\xE2\x80\x9C"},
      {"rdquo", "\xE2\x80\x9D"},
      {"bdquo", "\xE2\x80\x9E"},
      {"dagger", "\xE2\x80\xA0"},
      {"Dagger", "\xE2\x80\xA1"},
      {"bull", "\xE2\x80\xA2"},
      {"hellip", "\xE2\x80\xA6"},
      {"permil", "\xE2\x80\xB0"},
      {"prime", "\xE2\x80\xB2"},
      {"Prime", "\xE2\x80\xB3"},
      {"lsaquo", "\xE2\x80\xB9"},
      {"rsaquo", "\xE2\x80\xBA"},
      {"oline", "\xE2\x80\xBE"},
      {"euro", "\xE2\x82\xAC"},
      {"trade", "\xE2\x84\xA2"},
      {"larr", "\xE2\x86\x90"},
      {"uarr", "\xE2\x86\x91"},
      {"rarr", "\xE2\x86\x92"},
      {"darr", "\xE2\x86\x93"},
      {"harr", "\xE2\x86\x94"},
      {"crarr", "\xE2\x86\xB5"},
      {"lceil", "\xE2\x8C\x88"},
      {"rceil", "\xE2\x8C\x89"},
      {"lfloor", "\xE2\x8C\x8A"},
      {"rfloor", "\xE2\x8C\x8B"},
      {"loz", "\xE2\x97\x8A"},
      {"spades", "\xE2\x99\xA0"},
      {"clubs", "\xE2\x99\xA3"},
      {"hearts", "\xE2\x99\xA5"},
      {"diams", "\xE2\x99\xA6"},
      {"forall", "\xE2\x88\x80"},
      {"part", "\xE2\x88\x82"},
      {"exist", "\xE2\x88\x83"},
      {"empty", "\xE2\x88\x85"},
      {"nabla", "\xE2\x88\x87"},
      {"isin", "\xE2\x88\x88"},
      {"notin", "\xE2\x88\x89"},
      {"ni", "\xE2\x88\x8B"},
      {"prod", "\xE2\x88\x8F"},
      {"sum", "\xE2\x88\x91"},
      {"minus", "\xE2\x88\x92"},
      {"lowast", "\xE2\x88\x97"},
      {"radic", "\xE2\x88\x9A"},
      {"prop", "\xE2\x88\x9D"},
      {"infin", "\xE2\x88\x9E"},
      {"ang", "\xE2\x88\xA0"},
      {"and", "\xE2\x88\xA7"},
      {"or", "\xE2\x88\xA8"},
      {"cap", "\xE2\x88\xA9"},
      {"cup", "\xE2\x88\xAA"},
      {"int", "\xE2\x88\xAB"},
      {"there4", "\xE2\x88\xB4"},
      {"sim", "\xE2\x88\xBC"},
      {"cong", "\xE2\x89\x85"},
      {"asymp", "\xE2\x89\x88"},
      {"ne", "\xE2\x89\xA0"},
      {"equiv", "\xE2\x89\xA1"},
      {"le", "\xE2\x89\xA4"},
      {"ge", "\xE2\x89\xA5"},
      {"sub", "\xE2\x8A\x82"},
      {"sup", "\xE2\x8A\x83"},
      {"nsub", "\xE2\x8A\x84"},
      {"sube", "\xE2\x8A\x86"},
      {"supe", "\xE2\x8A\x87"},
      {"oplus", "\xE2\x8A\x95"},
      {"otimes", "\xE2\x8A\x97"},
      {"perp", "\xE2\x8A\xA5"},
      {"sdot", "\xE2\x8B\x85"},
      {"Alpha", "\xCE\x91"},
      {"Beta", "\xCE\x92"},
      {"Gamma", "\xCE\x93"},
      {"Delta", "\xCE\x94"},
      {"Epsilon", "\xCE\x95"},
      {"Zeta", "\xCE\x96"},
      {"Eta", "\xCE\x97"},
      {"Theta", "\xCE\x98"},
      {"Iota", "\xCE\x99"},
      {"Kappa", "\xCE\x9A"},
      {"Lambda", "\xCE\x9B"},
      {"Mu", "\xCE\x9C"},
      {"Nu", "\xCE\x9D"},
      {"Xi", "\xCE\x9E"},
      {"Omicron", "\xCE\x9F"},
      {"Pi", "\xCE\xA0"},
      {"Rho", "\xCE\xA1"},
      {"Sigma", "\xCE\xA3"},
      {"Tau", "\xCE\xA4"},
      {"Upsilon", "\xCE\xA5"},
      {"Phi", "\xCE\xA6"},
      {"Chi", "\xCE\xA7"},
      {"Psi", "\xCE\xA8"},
      {"Omega", "\xCE\xA9"},
      {"alpha", "\xCE\xB1"},
      {"beta", "\xCE\xB2"},
      {"gamma", "\xCE\xB3"},
      {"delta", "\xCE\xB4"},
      {"epsilon", "\xCE\xB5"},
      {"zeta", "\xCE\xB6"},
      {"eta", "\xCE\xB7"},
      {"theta", "\xCE\xB8"},
      {"iota", "\xCE\xB9"},
      {"kappa", "\xCE\xBA"},
      {"lambda", "\xCE\xBB"},
      {"mu", "\xCE\xBC"},
      {"nu", "\xCE\xBD"},
      {"xi", "\xCE\xBE"},
      {"omicron", "\xCE\xBF"},
      {"pi", "\xCF\x80"},
      {"rho", "\xCF\x81"},
      {"sigmaf", "\xCF\x82"},
      {"sigma", "\xCF\x83"},
      {"tau", "\xCF\x84"},
      {"upsilon", "\xCF\x85"},
      {"phi", "\xCF\x86"},
      {"chi", "\xCF\x87"},
      {"psi", "\xCF\x88"},
      {"omega", "\xCF\x89"},
      {"thetasym", "\xCF\x91"},
      {"upsih", "\xCF\x92"},
      {"piv", "\xCF\x96"},
      {"Agrave", "\xC3\x80"},
      {"Aacute", "\xC3\x81"},
      {"Acirc", "\xC3\x82"},
      {"Atilde", "\xC3\x83"},
      {"Auml", "\xC3\x84"},
      {"Aring", "\xC3\x85"},
      {"AElig", "\xC3\x86"},
      {"Ccedil", "\xC3\x87"},
      {"Egrave", "\xC3\x88"},
      {"Eacute", "\xC3\x89"},
      {"Ecirc", "\xC3\x8A"},
      {"Euml", "\xC3\x8B"},
      {"Igrave", "\xC3\x8C"},
      {"Iacute", "\xC3\x8D"},
      {"Icirc", "\xC3\x8E"},
      {"Iuml", "\xC3\x8F"},
      {"ETH", "\xC3\x90"},
      {"Ntilde", "\xC3\x91"},
      {"Ograve", "\xC3\x92"},
      {"Oacute", "\xC3\x93"},
      {"Ocirc", "\xC3\x94"},
      {"Otilde", "\xC3\x95"},
      {"Ouml", "\xC3\x96"},
      {"Oslash", "\xC3\x98"},
      {"Ugrave", "\xC3\x99"},
      {"Uacute", "\xC3\x9A"},
      {"Ucirc", "\xC3\x9B"},
      {"Uuml", "\xC3\x9C"},
      {"Yacute", "\xC3\x9D"},
      {"THORN", "\xC3\x9E"},
      {"szlig", "\xC3\x9F"},
      {"agrave", "\xC3\xA0"},
      {"aacute", "\xC3\xA1"},
      {"acirc", "\xC3\xA2"},
      {"atilde", "\xC3\xA3"},
      {"auml", "\xC3\xA4"},
      {"aring", "\xC3\xA5"},
      {"aelig", "\xC3\xA6"},
      {"ccedil", "\xC3\xA7"},
      {"egrave", "\xC3\xA8"},
      {"eacute", "\xC3\xA9"},
      {"ecirc", "\xC3\xAA"},
      {"euml", "\xC3\xAB"},
      {"igrave", "\xC3\xAC"},
      {"iacute", "\xC3\xAD"},
      {"icirc", "\xC3\xAE"},
      {"iuml", "\xC3\xAF"},
      {"eth", "\xC3\xB0"},
      {"ntilde", "\xC3\xB1"},
      {"ograve", "\xC3\xB2"},
      {"oacute", "\xC3\xB3"},
      {"ocirc", "\xC3\xB4"},
      {"otilde", "\xC3\xB5"},
      {"ouml", "\xC3\xB6"},
      {"oslash", "\xC3\xB8"},
      {"ugrave", "\xC3\xB9"},
      {"uacute", "\xC3\xBA"},
      {"ucirc", "\xC3\xBB"},
      {"uuml", "\xC3\xBC"},
      {"yacute", "\xC3\xBD"},
      {"thorn", "\xC3\xBE"},
      {"yuml", "\xC3\xBF"},
      {"nbsp", "\x20"},
      {"iexcl", "\xC2\xA1"},
      {"cent", "\xC2\xA2"},
      {"pound", "\xC2\xA3"},
      {"curren", "\xC2\xA4"},
      {"yen", "\xC2\xA5"},
      {"brvbar", "\xC2\xA6"},
      {"sect", "\xC2\xA7"},
      {"uml", "\xC2\xA8"},
      {"copy", "\xC2\xA9"},
      {"ordf", "\xC2\xAA"},
      {"laquo", "\xC2\xAB"},
      {"not", "\xC2\xAC"},
      {"shy", "\xC2\xAD"},
      {"reg", "\xC2\xAE"},
      {"macr", "\xC2\xAF"},
      {"deg", "\xC2\xB0"},
      {"plusmn", "\xC2\xB1"},
      {"sup2", "\xC2\xB2"},
      {"sup3", "\xC2\xB3"},
      {"acute", "\xC2\xB4"},
      {"micro", "\xC2\xB5"},
      {"para", "\xC2\xB6"},
      {"middot", "\xC2\xB7"},
      {"cedil", "\xC2\xB8"},
      {"sup1", "\xC2\xB9"},
      {"ordm", "\xC2\xBA"},
      {"raquo", "\xC2\xBB"},
      {"frac14", "\xC2\xBC"},
      {"frac12", "\xC2\xBD"},
      {"frac34", "\xC2\xBE"},
      {"iquest", "\xC2\xBF"},
      {"times", "\xC3\x97"},
      {"divide", "\xC3\xB7"},
  };
  return table;
}

// DecodeHtmlChars looks up no name longer than this, so adding a longer entity to the table means
// raising it as well.
constexpr size_t kLongestEntityName = 8;  // "thetasym"

// The cast matters: std::tolower is undefined for negative values, which the bytes of UTF-8 text
// are where char is signed.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A tag name ends at the first character that fails this test, so a self-closing br with its slash
// is still read as "br".
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Case-insensitive search of an ASCII needle from `from`.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return from;
  // Adding to i, not subtracting from the text's size, keeps the unsigned arithmetic from wrapping
  // when the text is shorter than the needle.
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    // Only the text is lowered, so the needle must be given in lower case; one with a capital
    // letter is never found.
    if (Lower(text[i]) != needle[0]) continue;
    size_t k = 1;
    while (k < needle.size() && Lower(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// Paragraphs, headings, list items and table rows: their closing tag ends a line.
bool IsBlockEnd(const std::string& name) {
  // Names must be in lower case, as ReadTag gives them. The div and br tags are absent because
  // Parse handles them by rules of their own.
  static constexpr const char* kBlocks[] = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr"};
  for (const char* block : kBlocks) {
    if (name == block) return true;
  }
  return false;
}

// The tag that starts at `open` ('<'): its end ('>'), whether it closes, and its name in lower
// case. False when no '>' follows.
struct Tag {
  // Index of the '>' itself, so the text after the tag starts at end + 1.
  size_t end = 0;
  bool closing = false;
  std::string name;
};

// Only the name is read; attributes are left to AnchorLink. A closing H1 tag gives closing = true
// and the name "h1". A doctype starts with '!', which is no name character, so its name stays
// empty and matches nothing the callers look for.
bool ReadTag(std::string_view text, size_t open, Tag& tag) {
  size_t end = text.find('>', open + 1);
  if (end == std::string_view::npos) return false;
  tag.end = end;
  size_t i = open + 1;
  tag.closing = i < end && text[i] == '/';
  if (tag.closing) ++i;
  // Callers reuse one Tag over many calls, so the name of the previous tag has to go first.
  tag.name.clear();
  while (i < end && IsNameChar(text[i])) tag.name += Lower(text[i++]);
  return true;
}

// Layout white space (real or backslash-escaped tab, line feed, carriage return): each run
// becomes one space.
std::string RemovePreFormat(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  bool inRun = false;
  for (size_t i = 0; i < html.size(); ++i) {
    char c = html[i];
    bool layout = c == '\t' || c == '\n' || c == '\r';
    // A backslash followed by t, n or r counts as one layout character, and both characters are
    // consumed. A backslash before another character, or at the very end, is kept as text.
    if (!layout && c == '\\' && i + 1 < html.size()) {
      char n = html[i + 1];
      if (n == 't' || n == 'n' || n == 'r') {
        layout = true;
        ++i;
      }
    }
    if (layout) {
      // Only the first character of a run writes the space: "a", carriage return, line feed, tab,
      // "b" gives "a b". An ordinary space is not part of a run, so a space followed by a line
      // feed gives two spaces.
      if (!inRun) out += ' ';
      inRun = true;
      continue;
    }
    inRun = false;
    out += c;
  }
  return out;
}

// Removes each <name ...>...</name> block (the name as a whole word); an unclosed one stays.
std::string RemoveDoubleTag(std::string_view html, std::string_view name) {
  std::string out;
  out.reserve(html.size());
  // FindNoCase needs a lower-case needle, so the name passed in must be lower case; the comparison
  // with tag.name needs it as well.
  const std::string closing = "</" + std::string(name) + ">";
  size_t pos = 0;
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    Tag tag;
    if (!ReadTag(html, i, tag)) break;
    // The whole name is compared, so removing "head" leaves a header tag alone.
    if (tag.closing || tag.name != name) {
      ++i;
      continue;
    }
    size_t close = FindNoCase(html, closing, tag.end + 1);
    // The search ran to the end of the text, so no later block of this name can be closed either,
    // and the rest is copied as it is.
    if (close == std::string_view::npos) break;
    // Copies what stands between the previous block and this one, then moves both positions behind
    // the closing tag. With "a", a style block and "b" this writes "a" here and "b" after the
    // loop.
    out.append(html.substr(pos, i - pos));
    pos = i = close + closing.size();
  }
  out.append(html.substr(pos));
  return out;
}

// The target of an anchor's opening tag: the value of its last href="..." or url="...", or
// empty.
std::string AnchorLink(std::string_view openTag) {
  size_t valueStart = std::string_view::npos;
  for (std::string_view key : {std::string_view("href=\""), std::string_view("url=\"")}) {
    for (size_t from = 0; (from = FindNoCase(openTag, key, from)) != std::string_view::npos;) {
      from += key.size();
      // The start furthest to the right wins over both keys: a tag with href="x" followed by
      // url="y" gives y.
      if (valueStart == std::string_view::npos || from > valueStart) valueStart = from;
    }
  }
  if (valueStart == std::string_view::npos) return "";
  size_t end = openTag.find('"', valueStart);
  // A value whose closing quote is missing gives an empty link, not the rest of the tag.
  if (end == std::string_view::npos) return "";
  // Decoding goes first, so a quote written as &quot; becomes a real quote and is then escaped by
  // SafeLink. In the other order it would reach the link tag raw.
  return Html::SafeLink(Html::DecodeHtmlChars(openTag.substr(valueStart, end - valueStart)));
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  size_t b = 0;
  while (b < text.size() && space(text[b])) ++b;
  size_t e = text.size();
  while (e > b && space(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace

// One pass from left to right that does not look at its own output again, so &amp;lt; becomes &lt;
// and not a bracket. Numeric forms such as &#39; are not in the table and pass through unchanged.
std::string Html::DecodeHtmlChars(std::string_view text) {
  const auto& entities = Entities();
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '&') {
      size_t semi = text.find(';', i + 1);
      // The name between '&' and ';' must have 1 to 8 characters. This rules out "&;" and spares a
      // lookup when the next semicolon belongs to a later part of the text.
      if (semi != std::string_view::npos && semi - i - 1 <= kLongestEntityName && semi > i + 1) {
        auto it = entities.find(text.substr(i + 1, semi - i - 1));
        if (it != entities.end()) {
          out.append(it->second);
          i = semi + 1;
          continue;
        }
      }
    }
    // An '&' that starts no known entity is plain text. Only that one character is consumed, so in
    // "&&lt;" the second '&' still gets its chance and the result is "&<".
    out += c;
    ++i;
  }
  return out;
}

std::string Html::ReplacedAnchors::Add(std::string replaced) {
  // The number is the count of values stored so far: the first call gives %0%, the next %1%.
  std::string placeholder = "%" + std::to_string(_values.size()) + "%";
  _values[placeholder] = std::move(replaced);
  return placeholder;
}

// Replaces each placeholder wherever it occurs, so one that stands for several equal anchors is
// filled in at all its places.
std::string Html::ReplacedAnchors::Revert(std::string_view input) const {
  std::string out(input);
  for (const auto& [placeholder, replaced] : _values) {
    out = base::ReplaceAll(out, placeholder, replaced);
  }
  return out;
}

// Works in two steps: it collects the anchors from the unchanged html, then replaces their text in
// a copy. The positions found in the first step therefore never refer to text that has already
// been altered.
Html::ReplacedAnchorsResponse Html::AnchorReplacer::Replace(std::string_view html,
                                                            IAnchorParser& parser) {
  // The anchors in document order: the whole anchor text, its content and its target.
  struct Anchor {
    std::string text;
    std::string content;
    std::string link;
  };
  std::vector<Anchor> anchors;
  Tag tag;
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    if (!ReadTag(html, i, tag)) break;
    if (tag.closing || tag.name != "a") {
      i = tag.end + 1;
      continue;
    }
    const size_t close = FindNoCase(html, "</a>", tag.end + 1);
    // With no closing tag from here to the end, no later anchor can be closed either, so the
    // search stops.
    if (close == std::string_view::npos) break;
    std::string_view inner = html.substr(tag.end + 1, close - tag.end - 1);
    Anchor anchor;
    anchor.text = std::string(html.substr(i, close + 4 - i));
    // Only plain content is taken over. An anchor that is empty or has a tag inside reaches the
    // parser with empty content, but still with its link.
    if (!inner.empty() && inner.find('<') == std::string_view::npos) {
      anchor.content = std::string(inner);
    }
    anchor.link = AnchorLink(html.substr(i, tag.end - i));
    anchors.push_back(std::move(anchor));
    i = close + 4;
  }
  ReplacedAnchors replaced;
  std::string text(html);
  std::unordered_map<std::string, std::string> parsed;  // anchor text -> its replacement
  for (const Anchor& anchor : anchors) {
    auto known = parsed.find(anchor.text);
    if (known != parsed.end()) {
      // ReplaceAll has already changed all copies of this anchor, so nothing is left to replace.
      // The value is still added to keep the numbers in step with the anchors: for A, B, A the
      // text holds %0%, %1%, %0% and %2% is stored but not used.
      replaced.Add(known->second);
      continue;
    }
    std::string rich = parser.Parse(anchor.content, anchor.link);
    // The map takes its copy before the next line moves the string away.
    parsed.emplace(anchor.text, rich);
    text = base::ReplaceAll(text, anchor.text, replaced.Add(std::move(rich)));
  }
  return ReplacedAnchorsResponse(std::move(replaced), std::move(text));
}

// Puts each '<' inside a noparse pair so that the labels show it as a character. The result
// contains tags itself, so a piece of text must go through here only once; a second pass would
// escape those tags.
std::string Html::EscapeRichText(std::string_view text) {
  constexpr std::string_view kEscapedOpen = "<noparse><</noparse>";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out.append(kEscapedOpen);
    } else {
      out += c;
    }
  }
  return out;
}

// Percent-escapes the three characters that could end the quoted target or its tag, so a"b becomes
// a%22b. The '%' itself is kept, so a link that is already escaped is not escaped twice.
std::string Html::SafeLink(std::string_view link) {
  std::string out;
  out.reserve(link.size());
  for (char c : link) {
    switch (c) {
      case '"':
        out += "%22";
        break;
      case '<':
        out += "%3C";
        break;
      case '>':
        out += "%3E";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Nothing is written in place of a tag, so two words parted only by a tag are joined.
std::string Html::RemoveAllHtmlTagsKeepContent(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  size_t i = 0;
  while (i < html.size()) {
    size_t open = html.find('<', i);
    if (open == std::string_view::npos) break;
    size_t end = html.find('>', open + 1);
    // A '<' with no '>' after it is no tag; it is copied with the rest below.
    if (end == std::string_view::npos) break;
    out.append(html.substr(i, open - i));
    i = end + 1;
  }
  out.append(html.substr(i));
  return out;
}

// Example: two paragraphs "Hi" and "you" give "Hi", a line break, "you", a line break; the last
// break is trimmed at the end. Without HasToAddBreakLines the result is "Hi you".
std::string Html::Parse(const HtmlConfig& config, std::string_view html) {
  // Comes first so that line feeds of the source do not reach the output as line breaks; those
  // come from the tags below.
  std::string text = RemovePreFormat(html);
  // These blocks go with their content. Dropping just their tags would leave the title and the
  // style rules as visible text.
  text = RemoveDoubleTag(text, "head");
  text = RemoveDoubleTag(text, "style");

  std::string out;
  out.reserve(text.size());
  // Everything below indexes this view, so text must not change from here on.
  std::string_view view(text);
  size_t segment = 0;  // start of the text not yet written
  // The document's text, decoded, with every '<' made text: no decoded or stray character can
  // open a tag of the labels' rich text.
  auto flush = [&](size_t upTo) {
    out += EscapeRichText(DecodeHtmlChars(view.substr(segment, upTo - segment)));
  };
  size_t i = 0;
  // Once a search has failed, later anchors skip it. Without this, a text with many unclosed
  // anchors would be scanned to its end again for each of them.
  size_t noAnchorCloseFrom = std::string_view::npos;  // no "</a>" at or after this point
  Tag tag;
  while ((i = view.find('<', i)) != std::string_view::npos) {
    if (!ReadTag(view, i, tag)) break;  // the rest is text
    flush(i);
    size_t next = tag.end + 1;
    // Opening and closing div alike give a space, whatever the line-break setting.
    if (tag.name == "div") {
      out += ' ';
    } else if (tag.closing && IsBlockEnd(tag.name)) {
      // The end of a paragraph, heading or list item parts it from what follows.
      out += config.HasToAddBreakLines ? '\n' : ' ';
    } else if (tag.name == "br") {
      // A closing br writes nothing, so an opening and closing pair gives one break, not two.
      if (!tag.closing) out += config.HasToAddBreakLines ? '\n' : ' ';
    } else if (tag.name == "a" && !tag.closing && config.AnchorParser != nullptr) {
      size_t close =
          next >= noAnchorCloseFrom ? std::string_view::npos : FindNoCase(view, "</a>", next);
      if (close == std::string_view::npos) noAnchorCloseFrom = std::min(noAnchorCloseFrom, next);
      if (close != std::string_view::npos) {
        // Tags are stripped before decoding; the other way round, a decoded bracket could be taken
        // for the start of a tag and its text lost.
        std::string content =
            DecodeHtmlChars(RemoveAllHtmlTagsKeepContent(view.substr(next, close - next)));
        std::string link = AnchorLink(view.substr(i, tag.end - i));
        out += config.AnchorParser->Parse(EscapeRichText(Trim(content)), link);
        // Jumps behind the closing tag, so tags inside the anchor are not handled a second time.
        // An unclosed anchor skips this: its opening tag is dropped and its content is treated as
        // ordinary text.
        next = close + 4;
      }
    }
    // Both positions move together: the tag just handled is neither written nor read again.
    segment = i = next;
  }
  // Writes what follows the last complete tag, including a '<' that was never closed.
  flush(view.size());
  // Breaks and spaces written for tags at either end are dropped here, and so are those decoded
  // from entities such as &nbsp;.
  return std::string(Trim(out));
}

}  // namespace zq
