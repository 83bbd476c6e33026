/*
 * Builds the English of a Chinese sentence word by word, keeping the Chinese order save where a
 * rule moves or merges words. One Reader serves one sentence: its constructor finds clause limits
 * and other positions, then Read walks the tokens from left to right. Each step applies the first
 * rule that fits, adds English pieces to a list and returns the token to read next. Marks left by
 * one step, such as a plural due, change what a later one says. Joining comes last, because
 * spacing and the choice of "a" or "an" depend on neighbouring pieces.
 */
#include "service/chinese_sentence.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "service/chinese_numbers.h"
#include "service/chinese_tokens.h"
#include "service/chinese_sense_choices.h"
#include "service/chinese_to_english.h"
#include "service/english_word_forms.h"
#include "service/function_words.h"

namespace lorvane::service {
namespace {

using Kind = SentencePiece::Kind;

struct Possessive {
  std::string_view pronoun;
  std::string_view before;  // 我的书 "my book"
  std::string_view alone;   // 是我的 "is mine"
};
constexpr Possessive kPossessives[] = {
    {"我", "my", "mine"},        {"你", "your", "yours"},     {"您", "your", "yours"},
    {"他", "his", "his"},        {"她", "her", "hers"},       {"它", "its", "its"},
    {"我们", "our", "ours"},     {"咱们", "our", "ours"},     {"你们", "your", "yours"},
    {"他们", "their", "theirs"}, {"她们", "their", "theirs"}, {"它们", "their", "theirs"},
    {"自己", "own", "own"},      {"谁", "whose", "whose"},    {"大家", "everyone's", "everyone's"},
};

// Pronouns after a verb or preposition, as objects: 帮我 "help me".
constexpr std::string_view kObjectPronouns[][2] = {
    {"我", "me"}, {"他", "him"}, {"她", "her"}, {"我们", "us"}, {"他们", "them"}, {"她们", "them"}, {"咱们", "us"},
};
// Wider than the table above: 你, 您 and 它 have one English form for subject and object and need no
// replacement there, but must still be known as receivers in 给你一本书.
constexpr std::string_view kObjectPronounsOnly[] = {"我",   "你",   "您",   "他",   "她",  "它",
                                                    "我们", "你们", "他们", "她们", "咱们"};
constexpr std::string_view kAspectParticles[] = {"了", "过", "着"};
// Words of quantity after which a noun is plural: 很多问题 "many problems".
constexpr std::string_view kManyWords[] = {"很多", "许多", "一些", "这些", "那些", "几个",
                                           "有些", "所有", "各种", "好多", "不少", "多"};
// Words that close 在 ... as "before" or "after": 在周五之前 "before Friday".
constexpr std::string_view kBeforeAfter[][2] = {
    {"之前", "before"}, {"以前", "before"}, {"之后", "after"}, {"以后", "after"}};
// Adverbs between a subject and its verb: 我们都有 "we all have".
constexpr std::string_view kAdverbs[] = {"都",   "也",   "还",   "就", "才", "已经", "只", "又",
                                         "常常", "经常", "一直", "不", "没", "总是", "再"};
// Words after which a pronoun is an object.
constexpr std::string_view kBeforeObjects[] = {"给", "让", "对", "跟", "和", "帮", "把", "被", "叫", "请", "告诉",
                                               "问", "教", "找", "等", "送", "像", "比", "为", "向", "陪", "谢谢"};
// Verbs a whole clause follows: 知道他 ... is "know he ...", not "know him".
constexpr std::string_view kClauseVerbs[] = {"知道", "觉得", "认为", "说", "想",   "希望", "听说",   "发现",
                                             "以为", "相信", "记得", "忘", "看见", "看到", "不知道", "担心"};
// People and places so close to a pronoun that 的 goes unsaid: 我妈妈 "my mom".
constexpr std::string_view kCloseNouns[] = {"妈妈", "爸爸", "父亲", "母亲", "哥哥", "姐姐",   "弟弟",   "妹妹", "家",
                                            "朋友", "老师", "老婆", "老公", "丈夫", "妻子",   "儿子",   "女儿", "孩子",
                                            "同事", "老板", "家人", "爷爷", "奶奶", "男朋友", "女朋友", "公司", "学校"};
// What a verb can do, said after 不: 找不到 "cannot find".
constexpr std::string_view kPotentialEnds[] = {"到", "了",   "着",   "动", "完", "起",  "见",
                                               "开", "出去", "出来", "下", "懂", "清楚"};
// The same kind of ending with 不 joined on, for when both come as one token. Each must begin with
// 不, whose three bytes ReadAt cuts off to get the ending: 不到 becomes 到.
constexpr std::string_view kNegatedEnds[] = {"不到", "不了", "不着", "不动", "不完",
                                             "不起", "不见", "不开", "不下", "不懂"};

template <std::size_t N>
bool In(const std::string_view (&list)[N], std::string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

constexpr std::string_view kDemonstratives[][2] = {
    {"这", "this"}, {"那", "that"}, {"哪", "which"}, {"每", "every"}, {"某", "some"}, {"几", "a few"},
};

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// Sunday comes first so that 一 to 六 index the list with their own value, and 日 or 天 is 0.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Words after which a year is no time "in" it: 从1989年 "from 1989".
constexpr std::string_view kBeforeBareYear[] = {"从", "到", "至", "自", "是", "的", "于", "在", "比", "自从", "直到"};

// Only as fine as the forms of "be" and "have" need: 你 counts as Plural, since "you" takes "are"
// whether it means one person or many.
enum class Person { First, Plural, Third };

// One piece of the output. An article is added before the word after it is known, so its text is
// settled in Joined.
struct Out {
  std::string text;
  bool word = true;      // spaced from its neighbours
  bool article = false;  // "a", to be "an" before a vowel
};

class Reader {
 public:
  // The gloss cache is sized from the member tokens_, which is declared and so filled before it;
  // the parameter has been moved from by then.
  Reader(const Dictionary& dictionary, std::vector<SentenceToken> tokens)
      : dictionary_(dictionary), tokens_(std::move(tokens)), glosses_(tokens_.size()) {
    // Must be set before the loops below: IsVerb there finds glosses that are kept for good, and
    // FindGloss chooses computing senses by this flag.
    computing_ =
        std::any_of(tokens_.begin(), tokens_.end(), [](const SentenceToken& t) { return IsComputingCue(t.text); });
    question_ = std::any_of(tokens_.begin(), tokens_.end(), [](const SentenceToken& t) {
      return t.kind == Kind::Kept && t.text.find('?') != std::string::npos;
    });
    // The rules look across a clause from many of its words: what they look
    // for is found once here, so that a long clause reads in linear time.
    const std::size_t n = tokens_.size();
    clauseBegin_.resize(n);
    pastParticles_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      clauseBegin_[i] = ClauseStart(i) ? i : clauseBegin_[i - 1];
      // For 见 了 他 the entry of 他 takes over that of 了, which is 1, so the word before index 1, 见,
      // is the one judged. No entry reaches back over a clause start.
      pastParticles_[i] = !ClauseStart(i) && In(kAspectParticles, tokens_[i - 1].text) ? pastParticles_[i - 1] : i;
      if (tokens_[i].text == "又") you_.push_back(i);
      if (tokens_[i].text == "从") from_.push_back(i);
    }
    // One entry more than there are tokens, so that a rule standing on the last token may ask
    // about the position after it and get n.
    clauseEnd_.resize(n + 1, n);
    stopAfterZai_.resize(n + 1, n);
    // Runs backwards because each entry may copy the one after it. The test comes before the
    // decrement, so the unsigned index stops at 0.
    for (std::size_t i = n; i-- > 0;) {
      // Any kept text ends a clause here, while ClauseStart asks for a stop such as a comma. After
      // a kept "(" the clause's beginning therefore still lies before it.
      clauseEnd_[i] = tokens_[i].kind == Kind::Kept ? i : clauseEnd_[i + 1];
      const bool closing = std::any_of(std::begin(kBeforeAfter), std::end(kBeforeAfter),
                                       [this, i](const auto& pair) { return tokens_[i].text == pair[0]; });
      stopAfterZai_[i] = tokens_[i].kind == Kind::Kept || IsVerb(i) || closing ? i : stopAfterZai_[i + 1];
    }
  }

  std::string Read() {
    // ReadAt must return an index greater than the one it got, or this loop would not end. A rule
    // that covers several tokens returns the first one after them.
    for (std::size_t i = 0; i < tokens_.size();) i = ReadAt(i);
    return Joined();
  }

 private:
  struct Gloss {
    std::string text;
    bool verb = false;
    bool grammar = false;  // a particle or function word
  };

  // In these three tests an index past the end answers no, so rules can look ahead without
  // checking the length.
  bool Is(std::size_t i, std::string_view text) const { return i < tokens_.size() && tokens_[i].text == text; }
  bool IsWord(std::size_t i) const { return i < tokens_.size() && tokens_[i].kind == Kind::Word && !tokens_[i].number; }
  bool IsNumber(std::size_t i) const { return i < tokens_.size() && tokens_[i].number.has_value(); }
  // Judges kept text by its last character that is no space: ", " starts a new clause, while a
  // lone space or "(" does not.
  bool ClauseStart(std::size_t i) const {
    if (i == 0) return true;
    const SentenceToken& before = tokens_[i - 1];
    return before.kind == Kind::Kept && before.text.find_last_not_of(' ') != std::string::npos &&
           std::string_view(",.;:!?").find(before.text[before.text.find_last_not_of(' ')]) != std::string_view::npos;
  }

  // Each token's gloss is found once: the rules ask about neighbours often.
  const Gloss& GlossOf(std::size_t i) const {
    // The cache is not resized after construction, so references handed out stay valid while other
    // glosses are found.
    if (!glosses_[i]) glosses_[i] = FindGloss(i);
    return *glosses_[i];
  }
  // Sources are asked from the most special to the most general: computing senses, sentence
  // senses, function words, then the dictionary. The first answer wins, so a word in an earlier
  // table does not reach the later ones.
  Gloss FindGloss(std::size_t i) const {
    const SentenceToken& t = tokens_[i];
    if (t.kind == Kind::Unknown) return {t.text + std::string(kUnknownMark)};
    if (t.kind != Kind::Word) return {t.text};
    std::optional<std::string_view> chosen;
    if (computing_) chosen = ComputingSenseOf(t.text);
    if (!chosen) chosen = SentenceSenseOf(t.text);
    if (chosen) {
      if (chosen->starts_with("to ")) return {std::string(chosen->substr(3)), true};
      return {std::string(*chosen)};
    }
    if (const auto grammar = SentenceGlossOf(t.text)) return {std::string(*grammar), false, true};
    const std::vector<std::string_view> senses = dictionary_.SensesOf(t.text);
    // Numerals joined into a number too large to read: no headword, so as written.
    if (senses.empty()) return {t.text};
    const PhraseSense sense = PhraseSenseOf(senses);
    return {sense.gloss, sense.verb};
  }
  // 很多, 许多, or 很 before 多.
  bool IsMany(std::size_t i) const {
    return IsWord(i) && (In(kManyWords, tokens_[i].text) || (tokens_[i].text == "很" && Is(i + 1, "多")));
  }
  bool IsVerb(std::size_t i) const { return IsWord(i) && GlossOf(i).verb; }
  // A wide test: whatever has a gloss and is no verb, function word or measure word passes, even
  // an adverb such as 已经 "already".
  bool IsNoun(std::size_t i) const {
    if (!IsWord(i) || MeasureWordOf(tokens_[i].text)) return false;
    const Gloss& g = GlossOf(i);
    return !g.verb && !g.grammar && !g.text.empty();
  }

  // Steps back over adverbs to the word before them. For 我们都有 it passes 都, knows 我们 by its ending
  // 们 and answers Plural. Nothing means that the clause opens here; whatever else stands before
  // counts as Third.
  std::optional<Person> SubjectBefore(std::size_t i) const {
    while (i > 0 && !ClauseStart(i) && In(kAdverbs, tokens_[i - 1].text)) --i;
    if (i == 0 || ClauseStart(i)) return std::nullopt;
    const std::string_view before = tokens_[i - 1].text;
    if (before == "我") return Person::First;
    if (before == "你" || before == "您" || before == "大家" || before.ends_with("们")) return Person::Plural;
    return Person::Third;
  }
  // Where 有 says "there is": at the start of a clause or after a place (冰箱里).
  bool PlaceBefore(std::size_t i) const {
    return ClauseStart(i) || Is(i - 1, "里") || Is(i - 1, "上") || Is(i - 1, "中") || Is(i - 1, "外");
  }
  std::string_view Be(std::size_t i) const {
    const auto person = SubjectBefore(i);
    return person == Person::First ? "am" : person == Person::Plural ? "are" : "is";
  }
  // "has" needs a third-person word before it. A clause without a subject gets "have", while Be
  // falls back on "is".
  std::string_view Have(std::size_t i) const {
    const auto person = SubjectBefore(i);
    return person && *person == Person::Third ? "has" : "have";
  }

  // An empty piece would still bring a space in Joined, so a measure word that English leaves
  // unsaid is dropped here.
  void Say(std::string text) {
    if (!text.empty()) out_.push_back({std::move(text), true, false});
  }

  // The order of the rules is part of their meaning: special readings must return before the plain
  // gloss at the end is reached. A rule that does not fit must add nothing to the output before it
  // gives way to the next.
  std::size_t ReadAt(std::size_t i) {
    const SentenceToken& t = tokens_[i];
    if (t.kind == Kind::Kept) {
      out_.push_back({t.text, false, false});
      return i + 1;
    }
    if (t.number) return ReadNumber(i, false);
    if (t.kind != Kind::Word) {
      Say(GlossOf(i).text);
      return i + 1;
    }
    const std::string_view w = t.text;
    if (w == "第" && IsNumber(i + 1)) return ReadNumber(i + 1, true);
    for (const auto& [word, english] : kDemonstratives) {
      if (w != word) continue;
      // The number is left for the next step: 这三本书 says "these" here, and ReadNumber then adds
      // "three" and marks the plural for "books".
      if ((word == "这" || word == "那") && IsNumber(i + 1) && *tokens_[i + 1].number != 1) {
        Say(word == "这" ? "these" : "those");
        return i + 1;
      }
      if (IsWord(i + 1) && MeasureWordOf(tokens_[i + 1].text)) {
        Say(word == "几" && question_ ? "how many" : std::string(english));
        Say(std::string(*MeasureWordOf(tokens_[i + 1].text)));
        pluralNext_ = word == "几";
        return i + 2;
      }
    }
    if (const std::size_t next = ReadWeekday(i); next != i) return next;
    if (w == "上" || w == "下") {
      const std::size_t at = Is(i + 1, "个") ? i + 2 : i + 1;
      if (IsWord(at) && (TimeWordOf(tokens_[at].text) || DayName(at))) {
        Say(w == "上" ? "last" : "next");
        // Tried before the time word, or 下 周 三 would say "next week" and leave 三 as a plain
        // number. This way it gives "next Wednesday".
        if (const std::size_t next = ReadWeekday(at); next != at) return next;
        Say(std::string(TimeWordOf(tokens_[at].text) ? *TimeWordOf(tokens_[at].text) : GlossOf(at).text));
        return at + 1;
      }
    }
    if (w == "还" && (Is(i + 1, "没有") || Is(i + 1, "没")) && IsVerb(i + 2)) {
      Say("not yet");
      return i + 2;
    }
    // What follows decides: 他没吃 is "did not eat", as 吃 is a verb, and 他没有钱 is "has no money", the
    // subject choosing "has". With 里 before it, 没有牛奶 becomes "there is no milk".
    if (w == "没有" || w == "没") {
      if (IsVerb(i + 1))
        Say("did not");
      else if (IsNoun(i + 1) || IsNumber(i + 1))
        Say(PlaceBefore(i) ? "there is no" : std::string(Have(i)) + " no");
      else
        Say("not");
      return i + 1;
    }
    if (w == "进行" && IsVerb(i + 1)) return i + 1;
    if (w == "想" && IsVerb(i + 1)) {
      Say("want to");
      return i + 1;
    }
    for (const Possessive& p : kPossessives)
      if (w == p.pronoun && Is(i + 1, "的")) {
        // 是我的 has nothing after 的 and gives "mine"; in 我的书 a word follows, which gives "my".
        const bool alone = i + 2 >= tokens_.size() || tokens_[i + 2].kind == Kind::Kept;
        Say(std::string(alone ? p.alone : p.before));
        return i + 2;
      }
    if (w == "正在" || w == "正") {
      if (IsVerb(i + 1)) {
        Say(std::string(Be(i)));
        // In 我正在看书, Be has given "am" and ObjectSense turns 看 into "read" because of 书, so the
        // whole is "am reading". The verb is used up here, so the step returns past it.
        Say(IngFormOf(ObjectSense(i + 1).value_or(GlossOf(i + 1).text)));
        return i + 2;
      }
      if (w == "正在") {
        Say("now");
        return i + 1;
      }
    }
    if (w == "请" && ClauseStart(i)) {
      Say("please");
      return i + 1;
    }
    if (w == "不是") {
      Say(std::string(Be(i)) + " not");
      return i + 1;
    }
    // 去上班: the verb says "go" already.
    if (w == "去" && IsVerb(i + 1) && GlossOf(i + 1).text.starts_with("go ")) return i + 1;
    // 半个小时 "half an hour".
    if (w == "半个" || (w == "半" && IsWord(i + 1) && MeasureWordOf(tokens_[i + 1].text) &&
                        MeasureWordOf(tokens_[i + 1].text)->empty())) {
      Say("half");
      out_.push_back({"a", true, true});
      return w == "半个" ? i + 1 : i + 2;
    }
    if (w == "是") {
      Say(std::string(Be(i)));
      return i + 1;
    }
    if (w == "有" && !PlaceBefore(i)) {
      Say(std::string(Have(i)));
      return i + 1;
    }
    if (w == "有" && (IsNoun(i + 1) || IsNumber(i + 1) || IsMany(i + 1))) {
      Say((IsNumber(i + 1) && *tokens_[i + 1].number != 1) || IsMany(i + 1) ? "there are" : "there is");
      return i + 1;
    }
    // In 在周五之前 the first stop after 在 is 之前, so "before" is said now and the position of 之前 is
    // kept for the step that skips it. A verb or kept text in between would be the stop instead
    // and leave 在 to the later rules.
    if (w == "在")
      if (const std::size_t at = stopAfterZai_[i + 1]; at < ClauseEnd(i) && !IsVerb(at))
        for (const auto& [closing, english] : kBeforeAfter)
          if (tokens_[at].text == closing) {
            Say(std::string(english));
            closingSkipped_ = at;
            return i + 1;
          }
    if (i == closingSkipped_) return i + 1;
    // 到 after a verb, or after 从 ..., says where to: 推迟到四点 "postpone to four".
    if (w == "到" && i > 0 && !ClauseStart(i) && (IsVerb(i - 1) || AnyBetween(from_, ClauseBegin(i), i))) {
      Say("to");
      return i + 1;
    }
    // ReadNumber sees 在 or 于 before the year and leaves out its own "in", so 在1989年 gets just one.
    if ((w == "在" || w == "于") && IsYear(i + 1)) {
      Say("in");
      return ReadNumber(i + 1, false);
    }
    for (const Possessive& p : kPossessives)
      if (w == p.pronoun && p.pronoun != "自己" && p.pronoun != "谁" && p.pronoun != "大家" && IsWord(i + 1) &&
          In(kCloseNouns, tokens_[i + 1].text)) {
        Say(std::string(p.before));
        return i + 1;
      }
    // The word before, past the particles of aspect: 见到了他 "see him".
    const std::size_t before = pastParticles_[i];
    // 帮我 qualifies by the list, 认识他 by the verb before the pronoun. At the start of a clause
    // neither applies and the pronoun keeps its subject form.
    if (before > 0 && !ClauseStart(before) &&
        (In(kBeforeObjects, tokens_[before - 1].text) ||
         // After a verb, a pronoun that a verb or adverb follows is the
         // next clause's subject: 下雨我们就不去 "rain, we then not go".
         (IsVerb(before - 1) && !In(kClauseVerbs, tokens_[before - 1].text) && !IsVerb(i + 1) &&
          !(IsWord(i + 1) && In(kAdverbs, tokens_[i + 1].text)))))
      for (const auto& [pronoun, object] : kObjectPronouns)
        if (w == pronoun) {
          Say(std::string(object));
          return i + 1;
        }
    // 给我一本书 "give me a book"; 说得对 "right".
    if (w == "给" && IsWord(i + 1) && In(kObjectPronounsOnly, tokens_[i + 1].text) &&
        (IsNumber(i + 2) || IsNoun(i + 2))) {
      Say("give");
      return i + 1;
    }
    if (w == "对" && (i + 1 == tokens_.size() || tokens_[i + 1].kind == Kind::Kept)) {
      Say("right");
      return i + 1;
    }
    if (w == "又") {
      // 又 X 又 Y: both X and Y.
      const bool first = AnyBetween(you_, i + 1, ClauseEnd(i));
      const bool second = AnyBetween(you_, ClauseBegin(i), i);
      if (first || second) {
        Say(first && !second ? "both" : "and");
        return i + 1;
      }
    }
    // A copy, since the rules below change the text while the cached gloss must stay as found.
    Gloss gloss = GlossOf(i);
    if (gloss.verb) {
      // 想一想 "think a bit".
      if (Is(i + 1, "一") && Is(i + 2, std::string(w))) {
        Say(gloss.text + " a bit");
        return i + 3;
      }
      if (const auto withObject = ObjectSense(i)) gloss.text = *withObject;
      const bool negatedEnd = IsWord(i + 1) && In(kNegatedEnds, tokens_[i + 1].text);
      if (negatedEnd || (Is(i + 1, "不") && IsWord(i + 2) && In(kPotentialEnds, tokens_[i + 2].text))) {
        // 找 with 不到 leaves the ending 到; the pair 找 and 到 gives "to find", and the result is
        // "cannot find". A pair without a row keeps the gloss the verb already has. The step
        // covers two tokens when 不 is joined to the ending and three when it stands apart.
        const std::string_view end = negatedEnd ? std::string_view(tokens_[i + 1].text).substr(3) : tokens_[i + 2].text;
        const auto result = SenseWithObject(w, end);
        if (result) gloss.text = result->substr(3);
        Say("cannot " + gloss.text + (end.starts_with("出") ? " out" : ""));
        return negatedEnd ? i + 2 : i + 3;
      }
    }
    if (pluralNext_ && !gloss.verb && (!gloss.grammar || TimeWordOf(w))) gloss.text = PluralOf(gloss.text);
    // 学生们 "students".
    if (Is(i + 1, "们") && !gloss.verb && !gloss.grammar) gloss.text = PluralOf(gloss.text);
    // Written for each word that gets this far, a verb included, so a plural that is due reaches
    // just the next such word.
    pluralNext_ = In(kManyWords, w);
    Say(std::move(gloss.text));
    return i + 1;
  }

  std::size_t ClauseBegin(std::size_t i) const { return clauseBegin_[i]; }
  // The clause's closing punctuation, or the end.
  std::size_t ClauseEnd(std::size_t i) const { return clauseEnd_[i]; }
  // Whether one of the positions (in order) lies in [from, to).
  static bool AnyBetween(const std::vector<std::size_t>& positions, std::size_t from, std::size_t to) {
    // This is the first position not before from. Later ones are larger, so testing it alone is
    // enough; the constructor fills the lists in ascending order, which the search relies on.
    const auto found = std::lower_bound(positions.begin(), positions.end(), from);
    return found != positions.end() && *found < to;
  }
  // The verb's sense before the object it takes later in its clause: 看一本
  // 有意思的书 "read".
  std::optional<std::string> ObjectSense(std::size_t i) const {
    for (std::size_t at = i + 1, end = ClauseEnd(i); at < end; ++at) {
      // The pair is tried before the check for a verb, because an ending such as 懂 is a verb
      // itself: 听 懂 would otherwise stop there and miss "understand".
      if (const auto sense = SenseWithObject(tokens_[i].text, tokens_[at].text))
        return std::string(sense->substr(sense->starts_with("to ") ? 3 : 0));
      if (IsVerb(at)) break;
    }
    return std::nullopt;
  }

  // 星期三, 周 一, 下周 一: the day of the week (with "last" or "next"), or i
  // for none.
  std::optional<std::size_t> DayName(std::size_t i) const {
    if (!IsWord(i)) return std::nullopt;
    const std::string_view w = tokens_[i].text;
    for (const std::string_view week : {"星期", "周", "礼拜"}) {
      if (!w.starts_with(week)) continue;
      const std::string_view day = w.substr(week.size());
      if (day == "日" || day == "天") return 0;
      // 星期三 leaves 三, value 3, which is "Wednesday". The check for an empty rest keeps 周 alone, a
      // plain "week", from naming a day.
      if (const auto n = NumberValue(day); n && *n >= 1 && *n <= 6 && !day.empty()) return *n;
    }
    return std::nullopt;
  }
  std::size_t ReadWeekday(std::size_t i) {
    if (!IsWord(i)) return i;
    const std::string_view w = tokens_[i].text;
    if (const auto day = DayName(i)) {
      Say(std::string(kWeekdays[*day]));
      return i + 1;
    }
    constexpr std::string_view kWeeks[][2] = {{"周", ""},         {"星期", ""},     {"礼拜", ""},
                                              {"上周", "last"},   {"下周", "next"}, {"上星期", "last"},
                                              {"下星期", "next"}, {"本周", "this"}, {"这周", "this"}};
    for (const auto& [week, when] : kWeeks) {
      if (w != week || i + 1 >= tokens_.size()) continue;
      const SentenceToken& day = tokens_[i + 1];
      std::optional<std::size_t> index;
      // Here the day is a token of its own: 下周 and 三 say "next" and "Wednesday". The number has to
      // be a Chinese numeral without units; one in ASCII digits after 周 is not taken for a day.
      if (day.number && !day.units && *day.number >= 1 && *day.number <= 6 && day.kind == Kind::Word)
        index = *day.number;
      if (day.text == "日" || day.text == "天") index = 0;
      if (!index) continue;
      Say(std::string(when));
      Say(std::string(kWeekdays[*index]));
      return i + 2;
    }
    return i;
  }

  // 1989年 is a year, but 两千年, written with a unit, and 500年, below the range, are read as spans of
  // time.
  bool IsYear(std::size_t i) const {
    return IsNumber(i) && !tokens_[i].units && Is(i + 1, "年") && *tokens_[i].number >= 1000 &&
           *tokens_[i].number <= 2999;
  }

  std::string NumberText(const SentenceToken& t) const {
    if (t.kind == Kind::Digits && !t.units) return t.text;
    return CardinalText(*t.number);
  }

  // Chinese numerals read digit by digit (一四), as decimals are written.
  static bool OneByOne(const SentenceToken& t) { return t.kind == Kind::Word && !t.units; }
  // The digits after a decimal point, its zeros kept: 零五 "05".
  static std::string DecimalDigits(const SentenceToken& t) {
    if (t.kind == Kind::Digits) return t.text;
    const std::string digits = std::to_string(*t.number);
    const std::size_t written = t.text.size() / 3;  // each numeral is three bytes of UTF-8
    // For 零五 the value 5 has one digit but two numerals were written, so one zero is put back. The
    // comparison keeps the unsigned subtraction from wrapping.
    return std::string(written > digits.size() ? written - digits.size() : 0, '0') + digits;
  }

  std::size_t ReadNumber(std::size_t i, bool ordinal) {
    const SentenceToken& t = tokens_[i];
    const std::uint64_t v = *t.number;
    std::size_t next = i + 1;
    if (ordinal) {
      // 第三本书 passes over the silent 本 and gives "third" before the noun. 次 has a gloss, so it is
      // not skipped here and reaches the next test.
      if (IsWord(next) && MeasureWordOf(tokens_[next].text) && MeasureWordOf(tokens_[next].text)->empty()) ++next;
      if (Is(next, "次")) {
        Say("the " + OrdinalText(v) + " time");
        return next + 1;
      }
      Say(OrdinalText(v));
      // 第3行 "third line".
      if (IsWord(next) && MeasureWordOf(tokens_[next].text) && !MeasureWordOf(tokens_[next].text)->empty()) {
        Say(std::string(*MeasureWordOf(tokens_[next].text)));
        ++next;
      }
      return next;
    }
    if ((Is(next, "点") || Is(next, "点钟")) && v <= 24 && !Is(i + 2, "多")) {
      if (Is(next, "点") && Is(next + 1, "半")) {
        Say(std::to_string(v) + ":30");
        return next + 2;
      }
      // Tells minutes from decimals. 三点四十 gives 3:40, and 三点五分 gives 3:05 thanks to its 分. 三点五
      // fails for being below ten and 三点一四 for being read digit by digit; they go on to become 3.5
      // and 3.14.
      if (Is(next, "点") && IsNumber(next + 1) && *tokens_[next + 1].number < 60 &&
          (Is(next + 2, "分") || (*tokens_[next + 1].number >= 10 && !OneByOne(tokens_[next + 1])))) {
        const std::uint64_t m = *tokens_[next + 1].number;
        Say(std::to_string(v) + (m < 10 ? ":0" : ":") + std::to_string(m));
        return Is(next + 2, "分") ? next + 3 : next + 2;
      }
      if (!IsNumber(next + 1)) {
        Say(NumberText(t) + " o'clock");
        return next + 1;
      }
    }
    // 三点五 3.5: the digits after 点 are read one by one.
    if (Is(next, "点") && IsNumber(next + 1) && !tokens_[next + 1].units) {
      Say(std::to_string(v) + "." + DecimalDigits(tokens_[next + 1]));
      pluralNext_ = true;
      return next + 2;
    }
    if (IsYear(i)) {
      const bool bare = i > 0 && std::find(std::begin(kBeforeBareYear), std::end(kBeforeBareYear),
                                           tokens_[i - 1].text) != std::end(kBeforeBareYear);
      Say((bare ? "" : "in ") + t.text);
      // Say has just added this piece, which is not empty, so back() is the year. Numerals are
      // replaced by digits here: 一九八九 becomes 1989.
      if (t.kind != Kind::Digits) out_.back().text = (bare ? "" : "in ") + std::to_string(v);
      return next + 1;
    }
    if (Is(next, "年")) {
      Say(NumberText(t) + (v == 1 ? " year" : " years"));
      return next + 1;
    }
    // 月 must come right after the number: 三月 is "March", but in 三个月 the 个 stands between and the
    // counting rules below apply.
    if (Is(next, "月") && v >= 1 && v <= 12) {
      Say(std::string(kMonths[v - 1]));
      return next + 1;
    }
    if (Is(next, "日") || Is(next, "号")) {
      // Looks at what was said last, not at the token before: 三月五日 gives "March" and then "5",
      // while 五号 by itself gives "the fifth".
      const bool afterMonth =
          !out_.empty() && std::find(kMonths.begin(), kMonths.end(), out_.back().text) != kMonths.end();
      Say(afterMonth ? std::to_string(v) : "the " + OrdinalText(v));
      return next + 1;
    }
    if (Is(next, "岁")) {
      Say(NumberText(t) + (v == 1 ? " year old" : " years old"));
      return next + 1;
    }
    bool moreThan = false;
    if (Is(next, "多") && (IsNoun(next + 1) || (IsWord(next + 1) && MeasureWordOf(tokens_[next + 1].text)))) {
      moreThan = true;
      ++next;
    }
    std::optional<std::string_view> measure;
    if (IsWord(next) && (measure = MeasureWordOf(tokens_[next].text))) {
      // 五块钱, 一百多块: money, in yuan.
      if (tokens_[next].text == "块" &&
          (Is(next + 1, "钱") || next + 1 == tokens_.size() || tokens_[next + 1].kind == Kind::Kept)) {
        measure = "yuan";
        if (Is(next + 1, "钱")) ++next;
      }
      ++next;
    }
    // Above, 多 stood before the measure word, as in 三十多个人; here it stands after it: 三个多小时 gives
    // "more than three hours".
    if (!moreThan && measure && Is(next, "多") && IsNoun(next + 1)) {
      moreThan = true;
      ++next;
    }
    const bool many = v != 1 || moreThan;
    if (moreThan) Say("more than");
    // 一本书 takes "a" and 一杯 becomes "a cup of". 一层 stays "one floor", as its gloss is neither
    // silent nor ends in "of"; a 1 in digits stays a digit; and 一个 with no word after it says
    // "one".
    const bool article = v == 1 && !moreThan && t.kind == Kind::Word && measure &&
                         (measure->empty() || measure->ends_with(" of")) && (IsWord(next) || !measure->empty());
    if (article)
      out_.push_back({"a", true, true});
    else
      Say(NumberText(t));
    // With 三杯 the plural goes to the measure word, so this returns before one is marked for the
    // noun.
    if (measure && !measure->empty()) {
      Say(many ? PluralOf(*measure) : std::string(*measure));
      return next;
    }
    pluralNext_ = many;
    return next;
  }

  std::string Joined() const {
    std::string english;
    bool spaceDue = false;
    for (std::size_t k = 0; k < out_.size(); ++k) {
      const Out& o = out_[k];
      std::string text = o.text;
      if (o.article) {
        // Kept text between the article and its word is passed over. With no word left to go with,
        // the article becomes "one".
        const auto after = std::find_if(out_.begin() + static_cast<std::ptrdiff_t>(k) + 1, out_.end(),
                                        [](const Out& x) { return x.word; });
        text = after == out_.end() ? "one" : std::string(ArticleBefore(after->text));
      }
      if (o.word) {
        if (spaceDue) english += ' ';
        english += text;
        spaceDue = true;
        continue;
      }
      // Latin text after a word is spaced from it; a word after a stop or
      // after Latin text likewise.
      const char first = text.empty() ? ' ' : text.front();
      // A comma joins the word before it without a space, while Latin letters, digits and "(" get
      // one. The cast is needed because isalnum is undefined for negative char values, which bytes
      // of UTF-8 can be.
      if (spaceDue && (std::isalnum(static_cast<unsigned char>(first)) || first == '(')) english += ' ';
      english += text;
      const char last = text.empty() ? ' ' : text.back();
      // After ", " the last character is the space already there, so no second one is added; after
      // "(" none is due either.
      spaceDue = std::isalnum(static_cast<unsigned char>(last)) ||
                 std::string_view(",.;:!?)").find(last) != std::string_view::npos;
    }
    return english;
  }

  // Held by reference, so the dictionary must outlive the Reader, which below lasts for a single
  // expression.
  const Dictionary& dictionary_;
  std::vector<SentenceToken> tokens_;
  std::vector<Out> out_;
  bool computing_ = false;
  bool question_ = false;
  mutable std::vector<std::optional<Gloss>> glosses_;
  bool pluralNext_ = false;
  // Starts at the greatest value, which equals no token's index, so nothing is skipped until a 在
  // has set it.
  std::size_t closingSkipped_ = static_cast<std::size_t>(-1);  // the 之前 read with its 在
  std::vector<std::size_t> clauseBegin_, clauseEnd_;
  std::vector<std::size_t> pastParticles_;  // the word before, back past 了 过 着
  std::vector<std::size_t> stopAfterZai_;   // the first verb, 之前 ... or clause end at or after each word
  std::vector<std::size_t> you_, from_;     // where 又 and 从 stand
};

}  // namespace

// Makes a new Reader for each call, so no flag, plural due or cached gloss passes from one
// sentence to the next.
std::string RenderChineseSentence(const Dictionary& dictionary, const std::vector<SentencePiece>& pieces) {
  return Reader(dictionary, SentenceTokens(pieces)).Read();
}

}  // namespace lorvane::service
