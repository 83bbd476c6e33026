#include "service/english_lemmas.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace lorvane::service {
namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Suffix rules as data: strip `suffix`, then append `restore`. Rules marked
// `stem` take the stem through the dropped-"e" and doubled-consonant rules.
// Rules marked `inflection` give forms that are rarely words of their own
// ("hopes", "cities", "used"): their base comes before the word itself.
struct SuffixRule {
  std::string_view suffix;
  std::string_view restore;
  bool stem = false;
  bool inflection = false;
};
constexpr SuffixRule kRules[] = {
    {"'s", "", false, true},
    {"s'", "s", false, true},
    {"ies", "y", false, true},
    {"selves", "self", false, true},
    {"ied", "y", false, true},
    {"s", "", false, true},
    {"es", "", false, true},
    {"ed", "", true, true},
    {"ying", "ie"},
    {"ier", "y"},
    {"iest", "y"},
    {"ily", "y"},
    {"ically", "ic"},
    {"lly", "ll"},
    {"ly", "le"},
    {"ly", ""},
    {"ing", "", true},
    {"er", "", true},
    {"est", "", true},
};
constexpr std::size_t kShortestStem = 2;

// "-es" is an ending of its own only after a hissing sound or "o" (boxes,
// watches, goes); elsewhere the "e" belongs to the word (hopes, hates).
bool TakesEs(std::string_view stem) {
  for (const std::string_view end : {"s", "x", "z", "ch", "sh", "o"})
    if (stem.ends_with(end)) return true;
  return false;
}

// A stem of one syllable ending consonant-vowel-consonant ("hop" of
// "hoped"): English doubles that consonant before an ending ("hopped"), so
// the word lost an "e" instead ("hope"). So do stems no English word ends
// with ("liv", "danc", "argu").
bool LostAnE(std::string_view stem) {
  const char last = stem.back();
  if (last == 'v' || last == 'c' || last == 'u' || last == 'z') return true;
  if (stem.size() < 2 || IsVowel(last) || last == 'w' || last == 'x' || last == 'y') return false;
  const std::size_t vowels = static_cast<std::size_t>(std::count_if(stem.begin(), stem.end(), IsVowel));
  return vowels == 1 && IsVowel(stem[stem.size() - 2]);
}

// Common irregular forms the suffix rules cannot reach: verbs' forms first,
// then those of nouns and adjectives.
struct Irregular {
  std::string_view form;
  std::string_view base;
};
constexpr Irregular kIrregularVerbs[] = {
    {"am", "be"},
    {"is", "be"},
    {"are", "be"},
    {"was", "be"},
    {"were", "be"},
    {"been", "be"},
    {"being", "be"},
    {"has", "have"},
    {"had", "have"},
    {"does", "do"},
    {"did", "do"},
    {"done", "do"},
    {"went", "go"},
    {"gone", "go"},
    {"ran", "run"},
    {"saw", "see"},
    {"seen", "see"},
    {"ate", "eat"},
    {"eaten", "eat"},
    {"came", "come"},
    {"took", "take"},
    {"taken", "take"},
    {"made", "make"},
    {"said", "say"},
    {"got", "get"},
    {"gotten", "get"},
    {"knew", "know"},
    {"known", "know"},
    {"thought", "think"},
    {"gave", "give"},
    {"given", "give"},
    {"found", "find"},
    {"told", "tell"},
    {"felt", "feel"},
    {"left", "leave"},
    {"met", "meet"},
    {"sent", "send"},
    {"spent", "spend"},
    {"built", "build"},
    {"lent", "lend"},
    {"bought", "buy"},
    {"brought", "bring"},
    {"caught", "catch"},
    {"taught", "teach"},
    {"fought", "fight"},
    {"sought", "seek"},
    {"kept", "keep"},
    {"slept", "sleep"},
    {"swept", "sweep"},
    {"wept", "weep"},
    {"meant", "mean"},
    {"dealt", "deal"},
    {"heard", "hear"},
    {"held", "hold"},
    {"stood", "stand"},
    {"understood", "understand"},
    {"sold", "sell"},
    {"paid", "pay"},
    {"laid", "lay"},
    {"lain", "lie"},
    {"lay", "lie"},
    {"led", "lead"},
    {"fed", "feed"},
    {"fled", "flee"},
    {"bled", "bleed"},
    {"read", "read"},
    {"wrote", "write"},
    {"written", "write"},
    {"rode", "ride"},
    {"ridden", "ride"},
    {"drove", "drive"},
    {"driven", "drive"},
    {"rose", "rise"},
    {"risen", "rise"},
    {"spoke", "speak"},
    {"spoken", "speak"},
    {"broke", "break"},
    {"broken", "break"},
    {"chose", "choose"},
    {"chosen", "choose"},
    {"froze", "freeze"},
    {"frozen", "freeze"},
    {"stole", "steal"},
    {"stolen", "steal"},
    {"woke", "wake"},
    {"woken", "wake"},
    {"wore", "wear"},
    {"worn", "wear"},
    {"tore", "tear"},
    {"torn", "tear"},
    {"bore", "bear"},
    {"born", "bear"},
    {"swore", "swear"},
    {"began", "begin"},
    {"begun", "begin"},
    {"drank", "drink"},
    {"drunk", "drink"},
    {"sang", "sing"},
    {"sung", "sing"},
    {"swam", "swim"},
    {"swum", "swim"},
    {"rang", "ring"},
    {"rung", "ring"},
    {"sank", "sink"},
    {"sunk", "sink"},
    {"shrank", "shrink"},
    {"stank", "stink"},
    {"flew", "fly"},
    {"flown", "fly"},
    {"grew", "grow"},
    {"grown", "grow"},
    {"threw", "throw"},
    {"thrown", "throw"},
    {"blew", "blow"},
    {"blown", "blow"},
    {"drew", "draw"},
    {"drawn", "draw"},
    {"showed", "show"},
    {"shown", "show"},
    {"fell", "fall"},
    {"fallen", "fall"},
    {"forgot", "forget"},
    {"forgotten", "forget"},
    {"forgave", "forgive"},
    {"forgiven", "forgive"},
    {"hid", "hide"},
    {"hidden", "hide"},
    {"bit", "bite"},
    {"bitten", "bite"},
    {"shook", "shake"},
    {"shaken", "shake"},
    {"stuck", "stick"},
    {"struck", "strike"},
    {"hung", "hang"},
    {"dug", "dig"},
    {"won", "win"},
    {"spun", "spin"},
    {"shot", "shoot"},
    {"lost", "lose"},
    {"sat", "sit"},
    {"spat", "spit"},
    {"lit", "light"},
    {"slid", "slide"},
    {"became", "become"},
    {"overcame", "overcome"},
    {"beat", "beat"},
    {"beaten", "beat"},
    {"bent", "bend"},
    {"bound", "bind"},
    {"wound", "wind"},
    {"ground", "grind"},
    {"fit", "fit"},
};
constexpr Irregular kIrregularOthers[] = {
    {"men", "man"},
    {"women", "woman"},
    {"children", "child"},
    {"people", "person"},
    {"feet", "foot"},
    {"teeth", "tooth"},
    {"geese", "goose"},
    {"mice", "mouse"},
    {"lice", "louse"},
    {"oxen", "ox"},
    // Nouns in "-f" or "-fe" whose plural is "-ves"; other "-ves" words are
    // "-ve" words with an "s" (serves, saves, gives).
    {"leaves", "leaf"},
    {"wolves", "wolf"},
    {"knives", "knife"},
    {"lives", "life"},
    {"wives", "wife"},
    {"halves", "half"},
    {"shelves", "shelf"},
    {"thieves", "thief"},
    {"loaves", "loaf"},
    {"calves", "calf"},
    {"elves", "elf"},
    {"scarves", "scarf"},
    {"hooves", "hoof"},
    {"data", "datum"},
    {"better", "good"},
    {"best", "good"},
    {"worse", "bad"},
    {"worst", "bad"},
    {"more", "many"},
    {"most", "many"},
    {"less", "little"},
    {"least", "little"},
    {"further", "far"},
    {"farther", "far"},
    {"furthest", "far"},
    {"farthest", "far"},
    {"elder", "old"},
    {"eldest", "old"},
};

// An irregular verb's past or participle; the forms of "be", "have" and "do"
// are auxiliaries, read apart.
bool IsIrregularPastForm(std::string_view word) {
  for (const Irregular& irregular : kIrregularVerbs)
    if (irregular.form == word && irregular.base != "be" && irregular.base != "have" && irregular.base != "do")
      return true;
  return false;
}

}  // namespace

bool IsPastForm(std::string_view word) {
  return (word.size() > 3 && word.ends_with("ed")) || IsIrregularPastForm(word);
}

std::vector<std::string> BaseFormCandidates(std::string_view word) {
  std::vector<std::string> forms;
  const auto add = [&forms](std::string form) {
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(std::move(form));
  };
  for (const std::span<const Irregular> table :
       {std::span<const Irregular>(kIrregularVerbs), std::span<const Irregular>(kIrregularOthers)})
    for (const Irregular& irregular : table)
      if (irregular.form == word) add(std::string(irregular.base));
  bool wordAdded = false;
  for (const SuffixRule& rule : kRules) {
    if (!rule.inflection && !wordAdded) {
      add(std::string(word));
      wordAdded = true;
    }
    // "lying", "dying": the one-letter stem takes back its "ie".
    const std::size_t shortest = rule.restore == "ie" ? 1 : kShortestStem;
    if (word.size() < rule.suffix.size() + shortest || !word.ends_with(rule.suffix)) continue;
    const std::string_view stem = word.substr(0, word.size() - rule.suffix.size());
    if (rule.suffix == "s" && (stem.ends_with("s") || stem.ends_with("u") || stem.ends_with("i"))) continue;
    if (rule.suffix == "es" && !TakesEs(stem)) continue;
    if (!rule.stem) {
      add(std::string(stem) + std::string(rule.restore));
      continue;
    }
    // "stopped", "running", "bigger": the doubled last consonant belongs to
    // the ending; "called", "added": it belongs to the word, tried first.
    const bool doubled = stem.size() > kShortestStem && stem.back() == stem[stem.size() - 2] && !IsVowel(stem.back());
    if (doubled) {
      add(std::string(stem));
      add(std::string(stem.substr(0, stem.size() - 1)));
    } else if (LostAnE(stem)) {
      add(std::string(stem) + "e");
      add(std::string(stem));
    } else {
      add(std::string(stem));
      add(std::string(stem) + "e");
    }
  }
  if (!wordAdded) add(std::string(word));
  return forms;
}

}  // namespace lorvane::service
