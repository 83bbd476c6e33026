/*
 * Reads the grammar words at one position of a clause and tells how many words they take and what
 * Chinese they give. GrammarAt sets up a Reader for a single call; Read tries the fixed runs
 * first, then rules for single words, and the first that fits wins, with forms of "be" handed to
 * Be. The rules look ahead freely but count only the words they read, so the word that decided a
 * reading is often left for the next step. The tables hold no contractions, so "don't" is read
 * here only after it has been replaced by the two words from ExpansionOf.
 */
#include "service/english_grammar.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "service/english_adjectives.h"
#include "service/english_lemmas.h"

namespace lorvane::service {
namespace {

struct Contraction {
  std::string_view word;
  std::string_view expansion;
};
// Each expansion is two words with one space between; Reader compares whole words, so they must be
// split before they are read.
constexpr Contraction kContractions[] = {
    {"don't", "do not"},       {"doesn't", "does not"}, {"didn't", "did not"},     {"isn't", "is not"},
    {"aren't", "are not"},     {"wasn't", "was not"},   {"weren't", "were not"},   {"can't", "can not"},
    {"couldn't", "could not"}, {"won't", "will not"},   {"wouldn't", "would not"}, {"shouldn't", "should not"},
    {"haven't", "have not"},   {"hasn't", "has not"},   {"hadn't", "had not"},     {"mustn't", "must not"},
    {"i'm", "i am"},           {"you're", "you are"},   {"we're", "we are"},       {"they're", "they are"},
    {"it's", "it is"},         {"he's", "he is"},       {"she's", "she is"},       {"that's", "that is"},
    {"there's", "there is"},   {"what's", "what is"},   {"where's", "where is"},   {"let's", "let us"},
    {"i'll", "i will"},        {"you'll", "you will"},  {"we'll", "we will"},      {"they'll", "they will"},
    {"it'll", "it will"},      {"he'll", "he will"},    {"she'll", "she will"},    {"i've", "i have"},
    {"you've", "you have"},    {"we've", "we have"},    {"they've", "they have"},  {"i'd", "i would"},
    {"you'd", "you would"},    {"we'd", "we would"},    {"they'd", "they would"},  {"cannot", "can not"},
};

// Fixed runs of grammar words. `verbFollows`: the word after them reads as
// a verb; `needsVerb`: they read so only before one ("going to the station"
// is no future).
struct Fixed {
  // A shorter run leaves its last slots empty, and FixedAt takes the first empty slot as the end
  // of the run.
  std::array<std::string_view, 4> words;
  std::string_view chinese;
  bool verbFollows = false;
  bool needsVerb = false;
  bool question = false;
};
// The first row that fits wins, so a longer run must stand before its own beginning: with "would
// you like" placed first, "would you like to" would stop after three words and leave "to" over.
constexpr Fixed kFixed[] = {
    {{"would", "you", "like", "to"}, "你想要", true, false, true},
    {{"would", "you", "like"}, "你想要", false, false, true},
    {{"would", "like", "to"}, "想要", true},
    {{"would", "like"}, "想要"},
    {{"have", "been", "to"}, "去过"},
    {{"has", "been", "to"}, "去过"},
    {{"have", "been", "there"}, "去过那里"},
    {{"has", "been", "there"}, "去过那里"},
    {{"is", "there"}, "有", false, false, true},
    {{"are", "there"}, "有", false, false, true},
    {{"there", "is"}, "有"},
    {{"there", "are"}, "有"},
    {{"there", "was"}, "有"},
    {{"there", "were"}, "有"},
    {{"have", "to"}, "必须", true, true},
    {{"has", "to"}, "必须", true, true},
    {{"had", "to"}, "不得不", true, true},
    {{"going", "to"}, "要", true, true},
    {{"a", "lot", "of"}, "很多"},
    {{"lots", "of"}, "很多"},
    {{"do", "not"}, "不", true},
    {{"does", "not"}, "不", true},
    {{"did", "not"}, "没", true},
    {{"can", "not"}, "不能", true},
    {{"could", "not"}, "不能", true},
    {{"will", "not"}, "不会", true},
    {{"would", "not"}, "不会", true},
    {{"should", "not"}, "不应该", true},
    {{"must", "not"}, "不能", true},
    {{"have", "not"}, "没", true},
    {{"has", "not"}, "没", true},
    {{"had", "not"}, "没", true},
    {{"have", "never"}, "从没", true},
    {{"has", "never"}, "从没", true},
    {{"had", "never"}, "从没", true},
    {{"never"}, "从不", true},
    {{"not"}, "不", true},
    {{"please"}, "请", true},
};

struct Said {
  std::string_view word;
  std::string_view chinese;
};
constexpr Said kModals[] = {
    {"can", "能"},    {"could", "能"}, {"will", "会"},    {"would", "会"}, {"should", "应该"},
    {"must", "必须"}, {"may", "可以"}, {"might", "可能"}, {"shall", "将"},
};
constexpr Said kSubjects[] = {
    {"i", "我"}, {"you", "你"}, {"we", "我们"}, {"they", "他们"}, {"he", "他"}, {"she", "她"}, {"it", "它"},
};
constexpr std::string_view kBe[] = {"am", "is", "are", "was", "were", "be", "been", "being"};
constexpr std::string_view kHave[] = {"have", "has", "had"};
constexpr std::string_view kDo[] = {"do", "does", "did"};
// Words after "is" that say the rest themselves ("is in", "is very").
constexpr std::string_view kAfterBeSaysItself[] = {
    "in",  "at", "on",     "under", "near", "from",  "behind", "inside",  "outside", "here",  "there", "very",
    "too", "so", "really", "quite", "also", "still", "always", "already", "just",    "never", "like",  "over"};
// Only the hours of a clock, for "at nine"; a number beyond twelve after "at" is not read as a
// time.
constexpr std::string_view kNumbers[] = {"one",   "two",   "three", "four", "five",   "six",
                                         "seven", "eight", "nine",  "ten",  "eleven", "twelve"};

template <typename Table>
bool In(const Table& table, std::string_view word) {
  return std::find(std::begin(table), std::end(table), word) != std::end(table);
}

// The returned view points into a constant table and stays valid after the call.
template <typename Table>
std::optional<std::string_view> SaidBy(const Table& table, std::string_view word) {
  for (const Said& said : table)
    if (said.word == word) return said.chinese;
  return std::nullopt;
}

// The length keeps out "king" and "ring". Longer nouns such as "thing" still pass, so Be also asks
// whether the word can be a verb.
bool IsParticipleIng(std::string_view word) { return word.size() > 4 && word.ends_with("ing"); }

// Borrows the words and the sense without copying them, so it must not outlive either. The
// readings it returns own their strings.
class Reader {
 public:
  Reader(std::span<const std::string> words, const WordSense& sense) : words_(words), sense_(sense) {}

  // Past the end this is an empty word, which matches no table entry; the rules can look ahead
  // without checking bounds.
  std::string_view At(std::size_t at) const { return at < words_.size() ? std::string_view(words_[at]) : ""; }
  bool IsVerb(std::size_t at) const { return at < words_.size() && sense_.isVerb(words_[at]); }

  // Where a question puts its verb before the subject: its first word, or
  // the one after "where", "what", ...
  bool QuestionStart(std::size_t at) const {
    return at == 0 ||
           (at == 1 && In(std::array<std::string_view, 6>{"what", "where", "when", "why", "how", "who"}, At(0)));
  }

  std::optional<GrammarReading> Read(std::size_t at) const {
    // Fixed runs go before the single words they begin with: "is there" would otherwise reach Be,
    // which says nothing before "there", and 有 would be lost.
    if (auto fixed = FixedAt(at)) return fixed;
    const std::string_view word = At(at);
    const std::string_view next = At(at + 1);
    // Before anything but a verb, "to" fits no later rule either and ends without a reading.
    if (word == "to" && IsVerb(at + 1)) return GrammarReading{1, "", true};
    if (const auto modal = SaidBy(kModals, word)) {
      // "can you": 你能 … 吗.
      if (QuestionStart(at) && SaidBy(kSubjects, next))
        return GrammarReading{2, std::string(*SaidBy(kSubjects, next)) + std::string(*modal), true, true};
      // Elsewhere the subject has already been read by itself: "you can swim" gives 你, then 能 for
      // one word.
      return GrammarReading{1, std::string(*modal), true};
    }
    // "do you like" reads two words as 你; the auxiliary itself leaves no Chinese, only the
    // question flag.
    if (In(kDo, word) && QuestionStart(at) && SaidBy(kSubjects, next))
      return GrammarReading{2, std::string(*SaidBy(kSubjects, next)), true, true};
    // Outside such a question "do" is dropped only as an auxiliary before a verb; otherwise it is
    // a verb of its own and gets no reading here.
    if (In(kDo, word) && IsVerb(at + 1) && !In(kBe, next)) return GrammarReading{1, "", true};
    // "have eaten" drops "have", while "have a car" falls through so that the verb keeps its
    // meaning. "been" is listed because IsPastForm leaves out the forms of "be".
    if (In(kHave, word) &&
        (IsPastForm(next) || In(std::array<std::string_view, 4>{"been", "already", "just", "ever"}, next)))
      return GrammarReading{1, ""};
    // Be returns a reading in every case, so no later rule sees these words.
    if (In(kBe, word)) return Be(at);
    if (word == "too") {
      // "too much", "too many": 太多, not 太 before the words' own 很多.
      if (next == "much" || next == "many") return GrammarReading{2, "太多"};
      // "too cold" and "too quickly" take 太; at the end of the run, as in "me too", the next word
      // is empty and 也 is chosen.
      const bool degree = AdjectiveDegreeOf(next) != AdjectiveDegree::kNone || next.ends_with("ly");
      return GrammarReading{1, degree ? "太" : "也"};
    }
    // "at nine": 九点.
    if (word == "at" && In(kNumbers, next)) return GrammarReading{2, sense_.render(next) + "点"};
    // A "no" that ends its run is an answer, not "no" before a noun, and is left unread.
    if (word == "no" && !next.empty()) return GrammarReading{1, "没有"};
    if (const auto subject = SaidBy(kSubjects, word)) return GrammarReading{1, std::string(*subject), true};
    return std::nullopt;
  }

 private:
  std::optional<GrammarReading> FixedAt(std::size_t at) const {
    for (const Fixed& fixed : kFixed) {
      // Counts the slots matched so far. Stopping at an empty slot or after all four means the run
      // fits; stopping at a filled one means a mismatch.
      std::size_t count = 0;
      while (count < fixed.words.size() && !fixed.words[count].empty() && At(at + count) == fixed.words[count]) ++count;
      if (count < fixed.words.size() && !fixed.words[count].empty()) continue;
      // Moves on instead of giving up, so later rows and then the other rules of Read still get
      // their turn.
      if (fixed.needsVerb && !IsVerb(at + count)) continue;
      return GrammarReading{count, std::string(fixed.chinese), fixed.verbFollows, fixed.question};
    }
    return std::nullopt;
  }

  // "is" as Chinese says it: nothing before a place or an adverb, 很 before
  // an adjective (none before a comparative), 正在 before "-ing", 被 before
  // a participle, otherwise 是. At a question's start its subject comes first.
  std::optional<GrammarReading> Be(std::size_t at) const {
    // Index of the first word not yet read; after - at is the number of words taken. "is he cold"
    // moves it to 2, giving 他很 for two words with "cold" left over.
    std::size_t after = at + 1;
    std::string said;
    bool question = false;
    if (QuestionStart(at) && SaidBy(kSubjects, At(after))) {
      said = *SaidBy(kSubjects, At(after++));
      question = true;
    }
    if (At(after) == "not") {
      said += "不";
      ++after;
    }
    const std::string_view next = At(after);
    // Counts up to but not including the word that decided the case, which is still to be read.
    const auto reading = [&](std::string_view chinese, bool verbFollows = false) {
      return GrammarReading{after - at, said + std::string(chinese), verbFollows, question};
    };
    const AdjectiveDegree degree = AdjectiveDegreeOf(next);
    // Must come before the "-ing" rule, which would take "going" for an action in progress. "is
    // going to rain" reads three words as 要 and leaves the verb.
    if (next == "going" && At(after + 1) == "to" && IsVerb(after + 2))
      return GrammarReading{after + 2 - at, said + "要", true, question};
    // "is getting colder and colder": 越来越冷.
    if ((next == "getting" || next == "becoming") &&
        AdjectiveDegreeOf(At(after + 1)) == AdjectiveDegree::kComparative) {
      const std::string_view adjective = At(after + 1);
      // The repeated adjective must be the same word: "is getting colder and colder" takes five
      // words, "is getting colder" three.
      const bool twice = At(after + 2) == "and" && At(after + 3) == adjective;
      return GrammarReading{after + (twice ? 4 : 2) - at, said + "越来越" + sense_.render(adjective), false, question};
    }
    // Adjectives go before participles, since "broken" and "closed" are both: "is broken" gets 很,
    // not 被. After "not", 不 already stands in the place of 很.
    if (degree == AdjectiveDegree::kPlain) return reading(said.ends_with("不") ? "" : "很");
    if (degree == AdjectiveDegree::kComparative || In(kAfterBeSaysItself, next)) return reading("");
    if (IsParticipleIng(next) && IsVerb(after)) return reading("正在", true);
    // The verb test is needed because IsPastForm accepts longer words that merely end in "ed",
    // such as "hundred".
    if (IsPastForm(next) && IsVerb(after)) return reading("被", true);
    // Also reached when "be" is the last word of the run and nothing follows to decide by.
    return reading("是");
  }

  std::span<const std::string> words_;
  const WordSense& sense_;
};

}  // namespace

// A position at or past the end gives no reading, as no rule matches an empty word.
std::optional<GrammarReading> GrammarAt(std::span<const std::string> words, std::size_t at, const WordSense& sense) {
  return Reader(words, sense).Read(at);
}

// Judges the word alone, so true does not promise that GrammarAt finds a reading: "a" counts
// because of "a lot of". "at" and "no" give false although Read has rules for them.
bool LeadsGrammar(std::string_view word) {
  if (In(kBe, word) || In(kHave, word) || In(kDo, word) || SaidBy(kModals, word) || SaidBy(kSubjects, word))
    return true;
  return std::any_of(std::begin(kFixed), std::end(kFixed), [word](const Fixed& f) { return f.words[0] == word; }) ||
         word == "to" || word == "too";
}

std::optional<std::string_view> ExpansionOf(std::string_view word) {
  for (const Contraction& contraction : kContractions)
    if (contraction.word == word) return contraction.expansion;
  return std::nullopt;
}

}  // namespace lorvane::service
