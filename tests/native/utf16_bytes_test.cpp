/*
 * Turns UTF-16 test text into little-endian bytes and checks the UTF-8 that Utf8FromUtf16Le makes
 * of them. Ordinary text, an early end and broken surrogates are covered in turn.
 */
#include "translate/utf16_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorvane {
namespace {

std::vector<std::uint8_t> Le(std::u16string_view units) {
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : units) {
    // The low byte goes first, so 中 (U+4E2D) becomes 2D 4E.
    bytes.push_back(static_cast<std::uint8_t>(unit));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::string U8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(Utf8FromUtf16Le, EverySelectionArrivesAsItsUtf8) {
  struct Case {
    std::u16string_view units;
    std::u8string_view utf8;
  };
  const Case cases[] = {
      {u"中文", u8"中文"}, {u"😀", u8"😀"},  // a surrogate pair
      {u"한글", u8"한글"}, {u"ｶﾀｶﾅ", u8"ｶﾀｶﾅ"}, {u"word", u8"word"}, {u"中国 かな word 😀 ß", u8"中国 かな word 😀 ß"},
      {u"", u8""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromUtf16Le(Le(c.units)), U8(c.utf8));
}

TEST(Utf8FromUtf16Le, StopsAtTheFirstNulUnitAndIgnoresAnOddByte) {
  // The length is given because a string built from the bare pointer would end at the embedded NUL
  // and never hold "cd".
  std::vector<std::uint8_t> bytes = Le(std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(Utf8FromUtf16Le(bytes), "ab");
  bytes = Le(u"ab");
  bytes.push_back(0x41);
  EXPECT_EQ(Utf8FromUtf16Le(bytes), "ab");
}

TEST(Utf8FromUtf16Le, ALoneSurrogateBecomesTheReplacementCharacter) {
  const std::string replacement = U8(u8"\uFFFD");
  struct Case {
    std::u16string units;
    std::string utf8;
  };
  // Each lone surrogate costs one replacement character and must not swallow its neighbour. In the
  // last row the first high surrogate is replaced, yet the second still pairs with the low one and
  // gives 😀.
  const Case cases[] = {
      {std::u16string{u'a', char16_t(0xD83D)}, "a" + replacement},  // high at the end
      {std::u16string{char16_t(0xDE00), u'b'}, replacement + "b"},  // low without high
      {std::u16string{char16_t(0xD83D), u'c'}, replacement + "c"},  // high before a non-low
      {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, replacement + U8(u8"😀")},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromUtf16Le(Le(c.units)), c.utf8);
}

}  // namespace
}  // namespace lorvane
