#include "base/format.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace base::internal {
namespace {

constexpr int32_t kMaxPrecision = 100;  // F100 and beyond is a fault, not a request
constexpr int32_t kMaxAlignment = 10000;
constexpr int32_t kMaxIndex = 1000000;

// A finite number as decimal digits: value = 0.d1d2...dn * 10^scale. No leading or trailing zero
// digits; zero has no digits.
struct Decimal {
  bool neg = false;
  std::string digits;
  int32_t scale = 0;

  bool IsZero() const { return digits.empty(); }
};

void Normalise(Decimal& d) {
  size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.scale -= static_cast<int32_t>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

Decimal FromUnsigned(uint64_t u, bool neg) {
  Decimal d;
  d.neg = neg;
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, u);
  d.digits.assign(buf, res.ptr);
  d.scale = static_cast<int32_t>(d.digits.size());
  Normalise(d);
  return d;
}

Decimal FromInteger(const FormatArg& a) {
  if (a.kind == FormatArg::Kind::kUnsigned) return FromUnsigned(a.u, false);
  // Magnitude of INT64_MIN does not fit int64_t; take it in unsigned arithmetic.
  uint64_t mag = a.i < 0 ? 0 - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i);
  return FromUnsigned(mag, a.i < 0);
}

// Reads "ddd.ddd" (as to_chars writes it in fixed form) into a Decimal.
Decimal FromFixedText(std::string_view text, bool neg) {
  Decimal d;
  d.neg = neg;
  size_t point = text.find('.');
  std::string_view intPart = text.substr(0, point);
  d.digits.assign(intPart);
  if (point != std::string_view::npos) d.digits.append(text.substr(point + 1));
  d.scale = static_cast<int32_t>(intPart.size());
  Normalise(d);
  return d;
}

// The exact decimal value of a binary double.
Decimal ExactFromDouble(double v) {
  bool neg = std::signbit(v);
  double mag = std::fabs(v);
  if (mag == 0) return Decimal{neg, {}, 0};
  int exp = 0;
  double m = std::frexp(mag, &exp);  // mag = m * 2^exp, m in [0.5, 1)
  auto mant = static_cast<uint64_t>(std::ldexp(m, 53));
  int32_t e = exp - 53;
  while ((mant & 1u) == 0) {
    mant >>= 1;
    ++e;
  }
  // mant * 2^e has exactly -e fractional decimal digits when e < 0.
  int precision = e < 0 ? -e : 0;
  std::vector<char> buf(static_cast<size_t>(precision) + 400);
  auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), mag, std::chars_format::fixed, precision);
  assert(res.ec == std::errc());
  return FromFixedText(std::string_view(buf.data(), static_cast<size_t>(res.ptr - buf.data())),
                       neg);
}

// The shortest decimal that reads back to the same float (isFloat) or double.
Decimal ShortestFromDouble(double v, bool isFloat) {
  bool neg = std::signbit(v);
  double mag = std::fabs(v);
  if (mag == 0) return Decimal{neg, {}, 0};
  char buf[64];
  std::to_chars_result res =
      isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(mag),
                              std::chars_format::scientific)
              : std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t ePos = text.find('e');
  Decimal d;
  d.neg = neg;
  for (char c : text.substr(0, ePos))
    if (c != '.') d.digits.push_back(c);
  int32_t exp10 = 0;
  std::string_view expText = text.substr(ePos + 1);
  if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
  d.scale = exp10 + 1;
  Normalise(d);
  return d;
}

// Keeps the first `keep` digits, rounding half to even on what is dropped.
void RoundToDigits(Decimal& d, int64_t keep) {
  const auto n = static_cast<int64_t>(d.digits.size());
  if (keep >= n) return;
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  const auto k = static_cast<size_t>(keep);
  const char dropped = d.digits[k];
  const bool moreAfter = n > keep + 1;  // digits carry no trailing zeros
  const bool prevOdd = k > 0 && ((d.digits[k - 1] - '0') % 2 == 1);
  const bool up = dropped > '5' || (dropped == '5' && (moreAfter || prevOdd));
  d.digits.resize(k);
  if (up) {
    size_t i = k;
    while (i > 0 && d.digits[i - 1] == '9') {
      d.digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[i - 1];
    }
  }
  Normalise(d);
}

void RoundToDecimals(Decimal& d, int32_t decimals) {
  RoundToDigits(d, static_cast<int64_t>(d.scale) + decimals);
}

char DigitAt(const Decimal& d, int64_t i) {
  return i >= 0 && i < static_cast<int64_t>(d.digits.size()) ? d.digits[static_cast<size_t>(i)]
                                                             : '0';
}

// Integer digits of d (at least "0" when minDigits is 1), without grouping.
std::string IntegerDigits(const Decimal& d, int32_t minDigits) {
  std::string s;
  for (int32_t i = 0; i < d.scale; ++i) s.push_back(DigitAt(d, i));
  if (static_cast<int32_t>(s.size()) < minDigits)
    s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
  return s;
}

void AppendGrouped(std::string& out, std::string_view digits) {
  for (size_t i = 0; i < digits.size(); ++i) {
    out.push_back(digits[i]);
    size_t left = digits.size() - i - 1;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
}

// Fixed point with exactly `decimals` decimals (d already rounded to them).
void AppendFixed(std::string& out, const Decimal& d, int32_t decimals, bool group) {
  if (d.neg && !d.IsZero()) out.push_back('-');
  std::string intDigits = IntegerDigits(d, 1);
  if (group) {
    AppendGrouped(out, intDigits);
  } else {
    out += intDigits;
  }
  if (decimals <= 0) return;
  out.push_back('.');
  for (int32_t i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
}

void AppendExponent(std::string& out, int32_t exp, char e, int32_t minDigits, bool plusSign) {
  out.push_back(e);
  if (exp < 0) {
    out.push_back('-');
  } else if (plusSign) {
    out.push_back('+');
  }
  std::string digits = std::to_string(exp < 0 ? -exp : exp);
  if (static_cast<int32_t>(digits.size()) < minDigits)
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// Scientific with `decimals` mantissa decimals: 1.234500E+003.
void AppendScientific(std::string& out, Decimal d, int32_t decimals, char e) {
  RoundToDigits(d, static_cast<int64_t>(decimals) + 1);
  if (d.neg && !d.IsZero()) out.push_back('-');
  out.push_back(DigitAt(d, 0));
  if (decimals > 0) {
    out.push_back('.');
    for (int32_t i = 1; i <= decimals; ++i) out.push_back(DigitAt(d, i));
  }
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, e, 3, true);
}

// General form: plain digits unless the magnitude is beyond maxDigits or below 1e-4.
void AppendGeneral(std::string& out, const Decimal& d, int32_t maxDigits, char e) {
  if (d.IsZero()) {
    out.push_back('0');
    return;
  }
  if (d.neg) out.push_back('-');
  const auto n = static_cast<int32_t>(d.digits.size());
  if (d.scale > maxDigits || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    AppendExponent(out, d.scale - 1, e, 2, true);
    return;
  }
  if (d.scale <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.scale), '0');
    out += d.digits;
    return;
  }
  out += IntegerDigits(d, 1);
  if (n > d.scale) {
    out.push_back('.');
    out.append(d.digits, static_cast<size_t>(d.scale));
  }
}

bool IsInteger(const FormatArg& a) {
  return a.kind == FormatArg::Kind::kSigned || a.kind == FormatArg::Kind::kUnsigned;
}

bool IsFloating(const FormatArg& a) {
  return a.kind == FormatArg::Kind::kFloat || a.kind == FormatArg::Kind::kDouble;
}

// ---- Pictures ("0.00", "#,##0", "0.#;(0.#);zero") ----

std::vector<std::string_view> SplitSections(std::string_view spec) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < spec.size(); ++i) {
    char c = spec[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      sections.push_back(spec.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(spec.substr(start));
  return sections;
}

// What a picture section asks for, gathered in one pass.
struct Picture {
  int32_t intPlaceholders = 0;
  int32_t minInt = 0;       // placeholders from the first '0' to the point
  int32_t maxDecimals = 0;  // placeholders after the point
  int32_t minDecimals = 0;  // up to the last '0' after the point
  bool group = false;
  int32_t shift = 0;  // powers of ten: +2 per '%', +3 per per-mille, -3 per scaling ','
  // Exponent notation ("0.00E+00"): the first E or e followed by an optional sign and a zero.
  bool scientific = false;
  char expChar = 'E';
  bool expPlus = false;   // "E+0" shows the sign of a positive exponent, "E-0" and "E0" don't
  int32_t expDigits = 0;  // at least this many exponent digits, one per '0'
};

constexpr int32_t kMaxExponentDigits = 10;

// If s[i] ('E' or 'e') starts an exponent marker, returns the index past its zeros; else 0.
size_t ExponentMarkerEnd(std::string_view s, size_t i) {
  size_t z = i + 1;
  if (z < s.size() && (s[z] == '+' || s[z] == '-')) ++z;
  if (z >= s.size() || s[z] != '0') return 0;
  while (z < s.size() && s[z] == '0') ++z;
  return z;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

Picture ReadPicture(std::string_view s) {
  Picture p;
  bool afterPoint = false;
  int32_t firstZero = -1;
  int32_t pendingCommas = 0;  // commas since the last integer placeholder
  bool sawIntPlaceholder = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\'' || c == '"') {
      size_t end = s.find(c, i + 1);
      i = end == std::string_view::npos ? s.size() : end;
      continue;
    }
    if (c == '\\') {
      ++i;
      continue;
    }
    if (s.substr(i, kPerMille.size()) == kPerMille) {
      p.shift += 3;
      i += kPerMille.size() - 1;
      continue;
    }
    switch (c) {
      case '0':
      case '#':
        if (afterPoint) {
          ++p.maxDecimals;
          if (c == '0') p.minDecimals = p.maxDecimals;
        } else {
          if (pendingCommas > 0 && sawIntPlaceholder) p.group = true;
          pendingCommas = 0;
          if (c == '0' && firstZero < 0) firstZero = p.intPlaceholders;
          ++p.intPlaceholders;
          sawIntPlaceholder = true;
        }
        break;
      case ',':
        if (!afterPoint) ++pendingCommas;
        break;
      case '.':
        if (!afterPoint) {
          afterPoint = true;
          if (sawIntPlaceholder) p.shift -= 3 * pendingCommas;
          pendingCommas = 0;
        }
        break;
      case '%':
        p.shift += 2;
        break;
      case 'E':
      case 'e': {
        const size_t end = ExponentMarkerEnd(s, i);
        if (end == 0) break;
        if (!p.scientific) {
          p.scientific = true;
          p.expChar = c;
          p.expPlus = s[i + 1] == '+';
          const size_t zeros = end - (s[i + 1] == '0' ? i + 1 : i + 2);
          p.expDigits = static_cast<int32_t>(std::min<size_t>(zeros, kMaxExponentDigits));
        }
        i = end - 1;  // the exponent's zeros are not digit placeholders
        break;
      }
      default:
        break;
    }
  }
  if (!afterPoint && sawIntPlaceholder) p.shift -= 3 * pendingCommas;
  p.minInt = firstZero < 0 ? 0 : p.intPlaceholders - firstZero;
  return p;
}

void ApplyShift(Decimal& d, int32_t shift) {
  if (!d.IsZero()) d.scale += shift;
}

// Writes one section for a value already shifted and rounded (for exponent notation, scaled to
// the mantissa with `exponent` apart); the caller chose the sign.
void AppendPicture(std::string& out, std::string_view s, const Picture& p, const Decimal& d,
                   int32_t exponent) {
  int32_t minInt = p.minInt;
  if (p.scientific && d.IsZero()) minInt = std::min(p.intPlaceholders, std::max(minInt, 1));
  std::string intDigits = IntegerDigits(d, minInt);
  std::string decimals;
  for (int32_t i = 0; i < p.maxDecimals; ++i) decimals.push_back(DigitAt(d, d.scale + i));
  while (static_cast<int32_t>(decimals.size()) > p.minDecimals && decimals.back() == '0')
    decimals.pop_back();

  const auto total = static_cast<int32_t>(intDigits.size());
  int32_t placeholderIndex = 0;  // integer placeholders seen so far
  int32_t nextDigit = 0;         // next integer digit to write
  size_t nextDecimal = 0;
  bool afterPoint = false;
  bool exponentWritten = !p.scientific;
  auto emitDigit = [&](int32_t i) {
    out.push_back(intDigits[static_cast<size_t>(i)]);
    int32_t left = total - i - 1;
    if (p.group && left > 0 && left % 3 == 0) out.push_back(',');
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\'' || c == '"') {
      size_t end = s.find(c, i + 1);
      size_t stop = end == std::string_view::npos ? s.size() : end;
      out.append(s.substr(i + 1, stop - i - 1));
      i = stop;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < s.size()) out.push_back(s[++i]);
      continue;
    }
    switch (c) {
      case '0':
      case '#':
        if (afterPoint) {
          if (nextDecimal < decimals.size()) out.push_back(decimals[nextDecimal++]);
        } else {
          ++placeholderIndex;
          // The k-th placeholder from the right writes the k-th digit from the right; the first
          // one also writes every digit beyond the placeholders.
          int32_t fromRight = p.intPlaceholders - placeholderIndex;  // placeholders after this
          int32_t upTo = total - fromRight;
          while (nextDigit < upTo) emitDigit(nextDigit++);
        }
        break;
      case ',':
        break;
      case '.':
        if (!afterPoint) {
          afterPoint = true;
          while (nextDigit < total) emitDigit(nextDigit++);  // no integer placeholders
          if (!decimals.empty()) out.push_back('.');
        }
        break;  // only the first point is the decimal point; later ones are dropped
      case 'E':
      case 'e': {
        const size_t end = ExponentMarkerEnd(s, i);
        if (end == 0) {
          out.push_back(c);
          break;
        }
        if (exponentWritten) {
          out.append(s.substr(i, end - i));  // a second marker is plain text
        } else {
          AppendExponent(out, exponent, p.expChar, p.expDigits, p.expPlus);
          exponentWritten = true;
        }
        i = end - 1;
        break;
      }
      default:
        out.push_back(c);
        break;
    }
  }
}

// Scales and rounds d for a section: to its decimals, or for exponent notation to its digit
// placeholders as significant digits, leaving the mantissa in d and its power of ten in exponent.
// Returns false for exponent notation without a digit placeholder.
bool ShapeForPicture(Decimal& d, const Picture& p, int32_t& exponent) {
  exponent = 0;
  ApplyShift(d, p.shift);
  if (!p.scientific) {
    RoundToDecimals(d, p.maxDecimals);
    return true;
  }
  const int64_t digitCount = static_cast<int64_t>(p.intPlaceholders) + p.maxDecimals;
  if (digitCount == 0) return false;
  RoundToDigits(d, digitCount);
  if (!d.IsZero()) {
    exponent = d.scale - p.intPlaceholders;
    d.scale = p.intPlaceholders;
  }
  return true;
}

bool FormatPicture(std::string& out, const Decimal& value, std::string_view spec) {
  std::vector<std::string_view> sections = SplitSections(spec);
  if (sections.size() > 3) sections.resize(3);
  // Positive values use the first section, negative ones the second, zero the third; a missing
  // or empty section falls back to the first.
  const size_t zeroSection = sections.size() == 3 && !sections[2].empty() ? 2 : 0;
  size_t pick = 0;
  if (value.IsZero()) {
    pick = zeroSection;
  } else if (value.neg && sections.size() >= 2 && !sections[1].empty()) {
    pick = 1;
  }
  Picture p = ReadPicture(sections[pick]);
  Decimal d = value;
  int32_t exponent = 0;
  if (!ShapeForPicture(d, p, exponent)) return false;
  if (d.IsZero() && !value.IsZero()) {
    // A value that rounds to zero is zero: the zero section if there is one, else the first,
    // and no minus sign.
    d = Decimal{};
    if (pick != zeroSection) {
      pick = zeroSection;
      p = ReadPicture(sections[pick]);
      if (!ShapeForPicture(d, p, exponent)) return false;
    }
  }
  if (pick == 0 && d.neg && !d.IsZero()) out.push_back('-');
  AppendPicture(out, sections[pick], p, d, exponent);
  return true;
}

// ---- Standard specs ----

struct StandardSpec {
  char letter = 0;
  int32_t precision = -1;  // -1: not given
};

// A standard spec is one letter and at most a few digits; anything else is a picture.
bool ParseStandard(std::string_view spec, StandardSpec& out) {
  if (spec.empty()) return false;
  char c = spec[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  std::string_view digits = spec.substr(1);
  if (digits.size() > 9) return false;
  for (char d : digits)
    if (d < '0' || d > '9') return false;
  out.letter = c;
  if (!digits.empty()) {
    int32_t v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    out.precision = v;
  }
  return true;
}

void AppendHex(std::string& out, const FormatArg& a, int32_t minDigits, bool upper) {
  uint64_t bits = a.kind == FormatArg::Kind::kUnsigned ? a.u : static_cast<uint64_t>(a.i);
  if (a.bits < 64) bits &= (uint64_t{1} << a.bits) - 1;  // two's complement at the type's width
  char buf[20];
  auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string digits(buf, res.ptr);
  if (upper)
    for (char& c : digits)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int32_t>(digits.size()) < minDigits)
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

void AppendNonFinite(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "NaN";
  } else {
    out += v < 0 ? "-Infinity" : "Infinity";
  }
}

}  // namespace

bool FormatOne(std::string& out, const FormatArg& arg, std::string_view spec) {
  switch (arg.kind) {
    case FormatArg::Kind::kText:
      out += arg.text;
      return true;
    case FormatArg::Kind::kBool:
      out += arg.i ? "True" : "False";
      return true;
    default:
      break;
  }
  const bool isFloat = arg.kind == FormatArg::Kind::kFloat;
  if (IsFloating(arg) && !std::isfinite(arg.d)) {
    StandardSpec standard;
    if (ParseStandard(spec, standard) && (standard.letter == 'D' || standard.letter == 'd' ||
                                          standard.letter == 'X' || standard.letter == 'x'))
      return false;
    AppendNonFinite(out, arg.d);
    return true;
  }
  if (spec.empty()) {
    if (IsInteger(arg)) {
      AppendGeneral(out, FromInteger(arg), INT32_MAX, 'E');
    } else {
      Decimal d = ShortestFromDouble(arg.d, isFloat);
      AppendGeneral(
          out, d, std::max<int32_t>(static_cast<int32_t>(d.digits.size()), isFloat ? 7 : 15), 'E');
    }
    return true;
  }
  StandardSpec standard;
  if (!ParseStandard(spec, standard)) {
    Decimal d = IsInteger(arg) ? FromInteger(arg) : ExactFromDouble(arg.d);
    return FormatPicture(out, d, spec);
  }
  if (standard.precision > kMaxPrecision) return false;
  const int32_t precision = standard.precision;
  switch (standard.letter) {
    case 'D':
    case 'd': {
      if (!IsInteger(arg)) return false;
      Decimal d = FromInteger(arg);
      if (d.neg) out.push_back('-');
      out += IntegerDigits(d, std::max(precision, 1));
      return true;
    }
    case 'X':
    case 'x':
      if (!IsInteger(arg)) return false;
      AppendHex(out, arg, precision, standard.letter == 'X');
      return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p': {
      const int32_t decimals = precision < 0 ? 2 : precision;
      Decimal d = IsInteger(arg) ? FromInteger(arg) : ExactFromDouble(arg.d);
      const bool percent = standard.letter == 'P' || standard.letter == 'p';
      if (percent) ApplyShift(d, 2);
      RoundToDecimals(d, decimals);
      AppendFixed(out, d, decimals, standard.letter != 'F' && standard.letter != 'f');
      if (percent) out += " %";
      return true;
    }
    case 'E':
    case 'e': {
      Decimal d = IsInteger(arg) ? FromInteger(arg) : ExactFromDouble(arg.d);
      AppendScientific(out, d, precision < 0 ? 6 : precision, standard.letter);
      return true;
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
      const char e = (standard.letter == 'g' || standard.letter == 'r') ? 'e' : 'E';
      const bool shortest = precision <= 0 || standard.letter == 'R' || standard.letter == 'r';
      if (IsInteger(arg)) {
        Decimal d = FromInteger(arg);
        if (shortest) {
          AppendGeneral(out, d, INT32_MAX, e);
        } else {
          RoundToDigits(d, precision);
          AppendGeneral(out, d, precision, e);
        }
        return true;
      }
      if (shortest) {
        Decimal d = ShortestFromDouble(arg.d, isFloat);
        AppendGeneral(
            out, d, std::max<int32_t>(static_cast<int32_t>(d.digits.size()), isFloat ? 7 : 15), e);
      } else {
        Decimal d = ExactFromDouble(arg.d);
        RoundToDigits(d, precision);
        AppendGeneral(out, d, precision, e);
      }
      return true;
    }
    default:
      return false;
  }
}

namespace {

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view fmt, size_t& i) {
  while (i < fmt.size() && fmt[i] == ' ') ++i;
}

bool ReadNumber(std::string_view fmt, size_t& i, int32_t limit, int32_t& value) {
  if (i >= fmt.size() || !IsDigit(fmt[i])) return false;
  int64_t v = 0;
  while (i < fmt.size() && IsDigit(fmt[i])) {
    v = v * 10 + (fmt[i] - '0');
    if (v > limit) return false;
    ++i;
  }
  value = static_cast<int32_t>(v);
  return true;
}

// Formats the item starting at fmt[start] == '{'. On success appends it and sets `end` past the
// closing brace; on a fault appends nothing and sets `end` past the text to copy as it stands.
bool FormatItem(std::string& out, std::string_view fmt, size_t start,
                std::span<const FormatArg> args, size_t& end) {
  size_t close = fmt.find('}', start + 1);
  size_t nextOpen = fmt.find('{', start + 1);
  if (nextOpen < close) {
    end = nextOpen;  // unclosed: the next item starts before any closing brace
    return false;
  }
  end = close == std::string_view::npos ? fmt.size() : close + 1;
  if (close == std::string_view::npos) return false;
  size_t i = start + 1;
  int32_t index = 0;
  SkipSpaces(fmt, i);
  if (!ReadNumber(fmt, i, kMaxIndex, index)) return false;
  SkipSpaces(fmt, i);
  int32_t width = 0;
  bool left = false;
  if (fmt[i] == ',') {
    ++i;
    SkipSpaces(fmt, i);
    if (i < close && fmt[i] == '-') {
      left = true;
      ++i;
    }
    if (!ReadNumber(fmt, i, kMaxAlignment, width)) return false;
    SkipSpaces(fmt, i);
  }
  std::string_view spec;
  if (fmt[i] == ':') {
    spec = fmt.substr(i + 1, close - i - 1);
  } else if (i != close) {
    return false;
  }
  if (static_cast<size_t>(index) >= args.size()) return false;
  std::string text;
  if (!FormatOne(text, args[static_cast<size_t>(index)], spec)) return false;
  size_t len = CodePoints(text);
  size_t pad = static_cast<size_t>(width) > len ? static_cast<size_t>(width) - len : 0;
  if (!left) out.append(pad, ' ');
  out += text;
  if (left) out.append(pad, ' ');
  return true;
}

}  // namespace

bool FormatTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args) {
  bool ok = true;
  size_t i = 0;
  while (i < fmt.size()) {
    size_t brace = fmt.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    out.append(fmt.substr(i, brace - i));
    if (brace + 1 < fmt.size() && fmt[brace + 1] == fmt[brace]) {
      out.push_back(fmt[brace]);  // "{{" or "}}"
      i = brace + 2;
      continue;
    }
    if (fmt[brace] == '}') {
      ok = false;  // a lone closing brace
      out.push_back('}');
      i = brace + 1;
      continue;
    }
    size_t end = 0;
    if (!FormatItem(out, fmt, brace, args, end)) {
      ok = false;
      out.append(fmt.substr(brace, end - brace));
    }
    i = end;
  }
  return ok;
}

void ReportFormatFault(std::string_view fmt) {
  (void)fmt;
  assert(false && "base::Format: faulty format text or spec");
}

}  // namespace base::internal
