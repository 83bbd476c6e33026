// Any request body, and any text as the query of a well-formed one, through
// the service's whole request path (form parser, direction, segmenter, lemma
// lookup, reply forms). Every answer is an error starting "error:" or a reply
// the gadget's own parser reads, whose value holds nothing that would break
// its fixed parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "service/chinese_to_english.h"
#include "service/dictionary.h"
#include "service/translation_service.h"
#include "service/utf8_text.h"
#include "translate/reply_parsing.h"

namespace {

// Real-looking entries and glosses holding what a reply must never carry raw.
constexpr std::string_view kDictionary =
    "你好\thello/hi\n"
    "你\tyou\n"
    "好\tgood/well\n"
    "中国\tChina\n"
    "中\tmiddle/\"centre\"\n"
    "国\tcountry/state\\nation\n"
    "书\tbook/<p>letter</p>\n"
    "狗\tdog/hound\x01\n"
    "跑\tto run/<\\/p>\n"
    "爱\tto love\r\n"
    // Words the sentence rules turn on: numbers, measure words, times,
    // negation, aspect, 在 ... 之前, 又 ... 又, 从 ... 到.
    "在\tto be at\n又\tagain\n了\t(completed action marker)\n着\t(aspect particle)\n个\t(classifier)\n"
    "十\tten\n三\tthree\n万\tten thousand\n点\tpoint\n分\tminute\n第\t(ordinal prefix)\n从\tfrom\n"
    "到\tto reach\n之前\tbefore\n是\tto be\n有\tto have\n不\tnot\n没有\tnot have\n看\tto look\n块\tpiece\n"
    "正在\tin the process of\n的\tof\n们\t(plural marker)\n星期\tweek\n年\tyear\n";

const lorvane::service::Dictionary& TheDictionary() {
  static const auto dictionary = lorvane::service::Dictionary::FromText(kDictionary);
  return dictionary;
}

std::string PercentEncoded(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  }
  return out;
}

void Check(const lorvane::service::ServiceReply& reply) {
  const std::string_view body = reply.body;
  if (reply.status != 200) {
    if (!body.starts_with("error:")) std::abort();
    return;
  }
  if (!lorvane::ExtractTranslation(body)) std::abort();    // a reply the gadget cannot read
  if (body.find("<p>") != std::string_view::npos) return;  // the paragraph form
  const auto value = lorvane::FirstDstValue(body);
  if (!value) std::abort();
  for (unsigned char c : *value)
    if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& dictionary = TheDictionary();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The segmenter alone, on any valid UTF-8 (the request path checks that first).
  if (lorvane::service::IsValidUtf8(input)) (void)lorvane::service::ChineseToEnglish(dictionary, input);

  // The input as the body itself.
  Check(lorvane::service::AnswerTranslation(dictionary, input));

  // The input as the query of the gadget's own body, each direction.
  if (size == 0) return 0;
  constexpr std::string_view kDirections[] = {"", "&from=auto&to=auto", "&from=zh&to=en", "&from=en&to=zh"};
  const std::string body = "ie=utf-8&source=txt&query=" + PercentEncoded(input.substr(1)) + "&t=1700000000555" +
                           std::string(kDirections[data[0] % 4]);
  Check(lorvane::service::AnswerTranslation(dictionary, body));
  return 0;
}
