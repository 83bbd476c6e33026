#include "service/chinese_tokens.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "service/chinese_numbers.h"
#include "service/chinese_sense_choices.h"

namespace lorvane::service {
namespace {

using Kind = SentencePiece::Kind;

// Words of numerals only that are no number.
constexpr std::string_view kNotNumbers[] = {"万一", "千万", "一一", "万万", "一二"};

// Words a number comes before, cut from it when the dictionary joins them
// (九年, 十多); not 点 or 分, for 一点 "a bit" and 十分 "very".
constexpr std::string_view kAfterNumbers[] = {"年", "月", "日", "号", "岁", "天", "周", "小时", "分钟", "多"};

constexpr std::string_view kUnits[] = {"十", "百", "千", "万", "亿"};

bool IsKeptSpace(const SentencePiece& p) {
  return p.kind == Kind::Kept && std::all_of(p.text.begin(), p.text.end(), [](char c) { return c == ' '; });
}

}  // namespace

std::vector<SentenceToken> SentenceTokens(const std::vector<SentencePiece>& pieces) {
  std::vector<SentenceToken> tokens;
  bool lastNumeral = false;  // the last token is a word of numerals, however long it grew
  const auto push = [&tokens, &lastNumeral](std::string text, Kind kind) {
    const bool numeral = kind == Kind::Word && IsChineseNumeral(text);
    // Consecutive numeral words are one number: 三 十二 is 三十二.
    if (numeral && lastNumeral &&
        std::find(std::begin(kNotNumbers), std::end(kNotNumbers), text) == std::end(kNotNumbers)) {
      tokens.back().text += text;
      return;
    }
    tokens.push_back({std::move(text), kind, std::nullopt, false});
    lastNumeral = numeral;
  };
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const SentencePiece& piece = pieces[k];
    // A space between words says nothing the English spaces do not.
    if (IsKeptSpace(piece) && k > 0 && k + 1 < pieces.size() && pieces[k - 1].kind != Kind::Kept &&
        pieces[k + 1].kind != Kind::Kept)
      continue;
    if (piece.kind != Kind::Word) {
      push(piece.text, piece.kind);
      continue;
    }
    const std::string_view word = piece.text;
    // 十分 钟 is 十 分钟 "ten minutes", and 两点 十分 is 2:10, not "very".
    if (word.ends_with("分") && IsChineseNumeral(word.substr(0, word.size() - 3))) {
      const bool minutes = k + 1 < pieces.size() && pieces[k + 1].text == "钟";
      const bool afterHour = k > 1 && pieces[k - 1].text == "点" &&
                             (pieces[k - 2].kind == Kind::Digits || IsChineseNumeral(pieces[k - 2].text));
      if (minutes || afterHour) {
        push(std::string(word.substr(0, word.size() - 3)), Kind::Word);
        push(minutes ? "分钟" : "分", Kind::Word);
        k += minutes ? 1 : 0;
        continue;
      }
    }
    // 第一 is 第 and 一; 三个 is 三 and 个.
    if (word.starts_with("第") && IsChineseNumeral(word.substr(3))) {
      push("第", Kind::Word);
      push(std::string(word.substr(3)), Kind::Word);
      continue;
    }
    bool split = false;
    for (std::size_t cut = 3; cut < word.size() && !split; cut += 3)
      if (IsChineseNumeral(word.substr(0, cut)) &&
          (MeasureWordOf(word.substr(cut)) || std::find(std::begin(kAfterNumbers), std::end(kAfterNumbers),
                                                        word.substr(cut)) != std::end(kAfterNumbers)) &&
          std::find(std::begin(kNotNumbers), std::end(kNotNumbers), word) == std::end(kNotNumbers)) {
        push(std::string(word.substr(0, cut)), Kind::Word);
        push(std::string(word.substr(cut)), Kind::Word);
        split = true;
      }
    if (!split) push(piece.text, Kind::Word);
  }
  std::vector<bool> joined(tokens.size());  // a unit read into the digits before it
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    SentenceToken& t = tokens[k];
    const bool numeral = t.kind == Kind::Word && IsChineseNumeral(t.text) &&
                         std::find(std::begin(kNotNumbers), std::end(kNotNumbers), t.text) == std::end(kNotNumbers);
    if (t.kind != Kind::Digits && !numeral) continue;
    t.number = NumberValue(t.text);
    t.units = numeral && std::any_of(std::begin(kUnits), std::end(kUnits),
                                     [&t](std::string_view unit) { return t.text.find(unit) != std::string::npos; });
    // 3万 is 30000.
    if (t.kind == Kind::Digits && t.number && k + 1 < tokens.size()) {
      for (const auto& [unit, value] : {std::pair{"万", 10000u}, {"亿", 100000000u}, {"千", 1000u}, {"百", 100u}})
        if (tokens[k + 1].text == unit && *t.number < 1'000'000) {
          *t.number *= value;
          t.text += "0";  // no longer written as digits alone
          t.units = true;
          joined[++k] = true;
          break;
        }
    }
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k)
    if (!joined[k] && kept++ != k) tokens[kept - 1] = std::move(tokens[k]);
  tokens.resize(kept);
  return tokens;
}

}  // namespace lorvane::service
