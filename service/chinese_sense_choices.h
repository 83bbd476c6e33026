// Which sense a Chinese word takes inside a sentence, where the dictionary's
// first sense misleads there (喝 "drink", not "shout"), and the words that
// frame numbers and times. Glosses of verbs begin with "to ", as the
// dictionary writes them.
#pragma once
#include <optional>
#include <string_view>

namespace lorvane::service {

// The sense a common word takes in a sentence; nothing for a word the
// dictionary's own first usable sense serves.
std::optional<std::string_view> SentenceSenseOf(std::string_view word);

// The sense a verb takes before its object where that differs from its own
// (看 书 "read", 看 电视 "watch", 坐 火车 "take").
std::optional<std::string_view> SenseWithObject(std::string_view verb, std::string_view object);

// Words that show a sentence is about computers (文件, 程序, 电脑 ...), and the
// sense a word takes there (行 "line", 进程 "process", 大小 "size").
bool IsComputingCue(std::string_view word);
std::optional<std::string_view> ComputingSenseOf(std::string_view word);

// A measure word after a number or 这, 那, 几 ...: "" when English says
// nothing for it (本, 张, 个), or what it says ("cup of" for 杯).
std::optional<std::string_view> MeasureWordOf(std::string_view word);

// A time word after 上 "last" or 下 "next" (周 "week", 次 "time"), as English
// says it then.
std::optional<std::string_view> TimeWordOf(std::string_view word);

}  // namespace lorvane::service
