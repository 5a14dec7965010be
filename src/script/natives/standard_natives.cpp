/*
 * Binds the general functions of the script language: texts, number formats, random numbers,
 * mathematics, bits, colors and log output. The constructor does it all, passing one binder
 * through three groups, and the machine keeps what they install. CompileScript and GetObjectType
 * hold on to the parser, which must therefore outlive the calls. Text parameters are views into
 * the script's values, so helpers that change a text work on a string of their own.
 */
#include "script/natives/standard_natives.h"

#include <cmath>
#include <cstdlib>

#include "core/color.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "platform/text.h"
#include "script/native_binder.h"

namespace {

using Text = std::string_view;

constexpr size_t kMaxResult = 32767;
constexpr size_t kMaxFiltered = 128;

// There are three outcomes: nothing for a value without a handle, which leaves the script's result
// empty; the first type name among the leading 128 elements; or a fixed text when there is none.
std::optional<Text> ObjectType(const VM_CValue& object, std::span<const VM_CValue> elements) {
  constexpr size_t kSearched = 128;
  if (!object.GetHandle()) return std::nullopt;
  for (const VM_CValue& element : elements.first(std::min(elements.size(), kSearched))) {
    if (element.GetTag() == VM_TAG_TYPENAME) return element.GetText();
  }
  return "not a dynamic type";
}

// Compares whole words: with "," as delimiter, "cat" is in "dog,cat" but not in "dog,concat". An
// empty word is not found, since every stretch between delimiters has at least one character.
bool HasWord(Text word, Text text, Text delimiters) {
  for (size_t start = text.find_first_not_of(delimiters); start != Text::npos;) {
    const size_t end = text.find_first_of(delimiters, start);
    // For the last word, end is npos. The count is then still large enough to reach the end of the
    // text, and the next search gives npos and ends the loop.
    if (text.substr(start, end - start) == word) return true;
    start = text.find_first_not_of(delimiters, end);
  }
  return false;
}

// Small letters lose their accents; whatever else lies beyond z becomes a blank.
std::string ToCapitals(std::string text) {
  constexpr Text kAccented = "\xE0\xE2\xE4\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF1\xF2\xF3\xF4\xF5\xF6\xF9\xFA\xFB\xFC";
  constexpr Text kPlain = "AAACEEEEIINOOOOOUUUU";
  for (char& c : text) {
    // Where char is signed, accented letters are negative and would pass for small values without
    // the cast.
    if (static_cast<uint8_t>(c) > 'z') {
      // The two tables are matched by position, so they must stay equally long and in the same
      // order.
      c = kAccented.find(c) == Text::npos ? ' ' : kPlain[kAccented.find(c)];
    } else if (c >= 'a') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

Text Substring(Text text, int start, int count) {
  // A negative start becomes a huge size_t and is treated like one past the end: the whole text
  // comes back and count is ignored. For "abcdef", start 2 and count 3 give "cde", start 6 gives
  // an empty text, and start -1 gives "abcdef".
  if (static_cast<size_t>(start) > text.size()) return text.substr(0, kMaxResult);
  return text.substr(start, std::clamp<int>(count, 0, kMaxResult));
}

std::string KeepBetween(Text text, uint8_t lowest, uint8_t highest) {
  std::string kept;
  for (const uint8_t c : AsBytes(text)) {
    // Once kMaxFiltered characters are kept, the remaining ones are passed over.
    if (c >= lowest && c <= highest && kept.size() < kMaxFiltered) kept += static_cast<char>(c);
  }
  return kept;
}

// Only decimals: to the C library a name like "Infanta" begins with a number.
float LeadingNumber(Text text) {
  // The text is cut at the first character that cannot belong to a decimal: "12.5m" leaves "12.5",
  // and "Infanta" leaves nothing, which reads as 0. The copy supplies the closing zero that strtof
  // needs and a view may lack.
  return std::strtof(std::string(text.substr(0, text.find_first_not_of(" \t\r\n+-.0123456789eE"))).c_str(), nullptr);
}

std::string FormatFloat(float value, int width, int precision) {
  constexpr int kLongest = 255;
  // A negative width aligns to the left, as in printf, and a negative precision counts as not
  // given, which means six decimals.
  return FormatText("%*.*f", std::clamp(width, -kLongest, kLongest), std::min(precision, kLongest), value);
}

std::string FormatDuration(double total) {
  constexpr double kHoursPerSecond = 0.000277777784;
  constexpr double kMinutesPerSecond = 0.0166666675;
  constexpr int kMaxHours = 999;
  const double withinHour = std::fmod(total, 3600);
  int hours = std::min(ToInt(total * kHoursPerSecond), kMaxHours);
  int minutes = ToInt(withinHour * kMinutesPerSecond);
  int seconds = ToInt(std::fmod(withinHour, 60) + 0.5);
  // Seconds are rounded after minutes and hours were split off, so they can come to 60. The carry
  // has to go upwards in this order: 0 hours, 59 minutes and 60 seconds become 60 minutes and then
  // 1h00'00.
  if (seconds == 60) {
    seconds = 0;
    ++minutes;
  }
  if (minutes == 60) {
    minutes = 0;
    hours = std::min(hours + 1, kMaxHours);
  }
  // Only the parts after the first are padded: one minute and five seconds read 1'05, five seconds
  // alone read 5.
  if (hours > 0) return FormatText("%ih%02i'%02i", hours, minutes, seconds);
  return minutes > 0 ? FormatText("%i'%02i", minutes, seconds) : FormatText("%i", seconds);
}

// A blank comes before every group of three, also when it is the first.
std::string FormatAmount(float amount) {
  // The amount is rounded to two decimals and then cut at the point, so 1999.99 gives 1999 and not
  // 2000.
  std::string digits = FormatText("%3.2f", amount);
  digits = digits.substr(0, digits.find('.'));
  std::string grouped;
  for (size_t index = 0; index < digits.size(); ++index) {
    // Counts the digits still to come: "1234567" becomes "1 234 567", while "123456" gets a blank
    // in front as well.
    if ((digits.size() - index) % 3 == 0) grouped += ' ';
    grouped += digits[index];
  }
  return grouped;
}

// The remainder is taken before the shift, so bit 33 means bit 1. Shifting by 32 or more would be
// undefined.
uint32_t BitWeight(uint32_t bit) { return 1u << bit % 32; }

void BindSystem(const NativeBinder& natives, VM_CParser& parser) {
  natives.Bind("CompileScript", parser, &VM_CParser::RequestRecompile);
  for (const char* flag : {"isdebug", "isAIdebug", "isDemo", "isLoopTest"}) natives.Bind(flag, [] { return false; });
  natives.Bind("GetBuildDate", [] { return "Feb 14 2003"; });
  natives.Bind("CheckObjectType", [] { return true; });
  natives.Bind("GetObjectType", [&parser](const VM_CValue& object) {
    return ObjectType(object, parser.GetMachine().GetElements(object));
  });
  natives.Bind("print", [](const char* text) {
    // The text must not serve as the format, or a percent sign in it would ask for arguments that
    // are not there. The empty value returned below replaces the int 0 that a void native would
    // give.
    LogPrintf("%s", text);
    return VM_CValue();
  });
  natives.Bind("println", [](const char* text) {
    LogPrintf("%s\n", text);
    return VM_CValue();
  });
}

void BindTexts(const NativeBinder& natives) {
  natives.Bind("strlen", [](Text text) { return text.size(); });
  natives.Bind("strcmp", [](Text a, Text b) { return (a > b) - (a < b); });
  natives.Bind("strfind", HasWord);
  natives.Bind("strupr", ToCapitals);
  natives.Bind("strlwr", platform::ToLower);
  natives.Bind("strncpy", Substring);
  // The first text is taken as a copy because append changes it.
  natives.Bind("strcat", [](std::string a, Text b) { return a.append(b).substr(0, kMaxResult); });
  for (const char* name : {"ctoi", "itoc"}) natives.Bind(name, [](int number) { return number; });
  natives.Bind("itoa", [](int number) { return std::to_string(number); });
  natives.Bind("itohex8", [](uint8_t number) { return FormatText("%02X", number); });
  // Parsed as 64 bits, so that 3000000000 reaches SaturateToInt in full.
  natives.Bind("atoi", [](const char* text) { return SaturateToInt(std::strtoll(text, nullptr, 10)); });
  natives.Bind("ftoa", [](float number) { return FormatText("%5.5f", number); });
  natives.Bind("Formattedftoa", FormatFloat);
  natives.Bind("GetHMS", FormatDuration);
  natives.Bind("GetMonetary", FormatAmount);
  // The range is 33 to 127, so bytes from 128 up, such as accented letters, go along with the
  // blanks.
  natives.Bind("RemoveWhiteSpace", [](Text text) { return KeepBetween(text, ' ' + 1, INT8_MAX); });
  natives.Bind("GetNumeric", [](Text text) { return KeepBetween(text, '0', '9'); });
  natives.Bind("atof", LeadingNumber);
}

void BindNumbers(const NativeBinder& natives) {
  // Widened to 64 bits because the lowest int has no positive counterpart in 32.
  natives.Bind("rand", [](int64_t count) { return RandBelow(SaturateToInt(std::abs(count))); });
  natives.Bind("randomize", SeedRandom);
  natives.Bind("randomizetimer", [] {});
  // Gives the weight of the bit and not 1: bit 3 of 12 is 8. A script should compare with zero, as
  // bit 31 comes back negative.
  natives.Bind("GetBit", [](uint32_t value, uint32_t bit) { return value & BitWeight(bit); });
  natives.Bind("SetBit", [](uint32_t value, uint32_t bit, bool on) {
    return on ? value | BitWeight(bit) : value & ~BitWeight(bit);
  });
  natives.Bind("abs", [](int64_t number) { return std::abs(number); });
  natives.Bind("fabs", fabsf);
  natives.Bind("sqrt", sqrtf);
  natives.Bind("cos", cosf);
  natives.Bind("sin", sinf);
  natives.Bind("tan", tanf);
  natives.Bind("acos", acosf);
  natives.Bind("asin", asinf);
  natives.Bind("atan", atanf);
  natives.Bind("fmod", fmodf);
  natives.Bind("getratio", [](float x, float low, float high) {
    // Testing both ends first means that equal bounds give 0 or 1 without reaching the division.
    // From 10 to 20, x = 15 gives 0.5.
    return x <= low ? 0 : x >= high ? 1 : (x - low) / (high - low);
  });
  // The position t is not limited to 0 to 1: between 10 and 20, 0.25 gives 12.5 and 2 gives 30.
  natives.Bind("getbetween", [](float t, float a, float b) { return (1 - t) * a + t * b; });
  // Red, green and blue must be within 0 to 255, since they are not masked: a red of 256 would set
  // the lowest bit of alpha.
  natives.Bind("MakeARGB",
               [](uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; });
  natives.Bind("GetAlpha", AlphaOf);
  natives.Bind("GetRed", RedOf);
  natives.Bind("GetGreen", GreenOf);
  natives.Bind("GetBlue", BlueOf);
}

}  // namespace

VM_CStdNatives::VM_CStdNatives(VM_CParser& parser) {
  const NativeBinder natives(parser);
  BindSystem(natives, parser);
  BindTexts(natives);
  BindNumbers(natives);
}
