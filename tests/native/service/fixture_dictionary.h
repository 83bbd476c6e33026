// A dictionary small enough to read in a test, in the index's own format.
#pragma once
#include "service/dictionary.h"

namespace lorvane::service::testing_support {

inline constexpr char kFixtureIndex[] =
    "中\tmiddle; centre\n"
    "中国\tChina\n"
    "你好\thello; hi\n"
    "世界\tworld\n"
    "北京\tBeijing, capital of China\n"
    "狗\tdog\n"
    "犬\t(literary) dog\n"
    "猫\tcat\n"
    "爱\tto love; to be fond of/affection\t52000\n"
    "爱情\tromance\n"
    "宠\tto love; to pamper\t900\n"
    "跑\tto run; to escape\n"
    "说\tto speak; to say/theory\n"
    "怪\t\"odd\" <P>thing\\u0041\\ end/ /second\n"
    "no tab on this line\n";

inline const Dictionary& FixtureDictionary() {
  static const Dictionary dictionary = Dictionary::FromText(kFixtureIndex);
  return dictionary;
}

}  // namespace lorvane::service::testing_support
