/*
 * Finds the English for Chinese words that need special treatment in a sentence by searching fixed
 * tables. Each table answers one question: the sense in running text, the sense beside an object
 * or among computing words, and what to say after a number or after 上 and 下. The tables do not
 * know of each other, so the caller decides the order in which to ask and when a computing sense
 * applies. A word that a table lacks gives nothing, or false for a cue, and the caller goes on to
 * its next source.
 */
#include "service/chinese_sense_choices.h"

#include <algorithm>
#include <iterator>

namespace lorvane::service {
namespace {

struct Sense {
  std::string_view word;
  // A leading "to " is what marks the word as a verb for the sentence reader, which cuts those
  // three characters off. 忘 "to forget" is thus a verb there, while 忘了 "forgot" is not.
  std::string_view gloss;
};

// Common words whose first usable dictionary sense is rare, dated or
// misleading inside a sentence.
constexpr Sense kSentenceSenses[] = {
    {"北京", "Beijing"},
    {"上海", "Shanghai"},
    {"天津", "Tianjin"},
    {"重庆", "Chongqing"},
    {"话", "words"},
    {"副", "deputy"},
    {"情况", "situation"},
    {"一般", "ordinary"},
    {"生活", "life"},
    {"省", "province"},
    {"因", "because"},
    {"元", "yuan"},
    {"作为", "as"},
    {"达", "to reach"},
    {"约", "about"},
    {"活动", "activity"},
    {"怎么", "how"},
    {"为什么", "why"},
    {"军", "army"},
    {"管理", "to manage"},
    {"方面", "aspect"},
    {"市场", "market"},
    {"组织", "organization"},
    {"称", "to call"},
    {"属", "to belong to"},
    {"带", "to bring"},
    {"进", "to enter"},
    {"先", "first"},
    {"应", "should"},
    {"占", "to occupy"},
    {"人民代表", "people's representative"},
    {"大会", "assembly"},
    {"以上", "above"},
    {"处", "place"},
    {"发现", "to discover"},
    {"点", "point"},
    {"机关", "agency"},
    {"包括", "to include"},
    {"张", "sheet"},
    {"教育", "education"},
    {"总", "total"},
    {"回", "to return"},
    {"者", "person"},
    {"段", "section"},
    {"则", "then"},
    {"认为", "to think"},
    {"较", "relatively"},
    {"像", "to be like"},
    {"领导", "leader"},
    {"第", "No."},
    {"相", "each other"},
    {"经", "through"},
    {"干", "to do"},
    {"城", "city"},
    {"革命", "revolution"},
    {"次", "time"},
    {"些", "some"},
    {"过程", "process"},
    {"一直", "always"},
    {"不会", "will not"},
    {"百科", "encyclopedia"},
    {"分别", "respectively"},
    {"一声", "a sound"},
    {"一起", "together"},
    {"最大", "biggest"},
    {"形式", "form"},
    {"心中", "in one's heart"},
    {"朝", "toward"},
    {"先生", "Mr."},
    {"水平", "level"},
    {"先进", "advanced"},
    {"自治区", "autonomous region"},
    {"甚", "very"},
    {"重", "heavy"},
    {"型", "type"},
    {"利用", "to use"},
    {"派", "to send"},
    {"气", "air"},
    {"共", "altogether"},
    {"找", "to look for"},
    {"均", "all"},
    {"有关", "related"},
    {"种", "kind"},
    {"字", "character"},
    {"行", "OK"},
    {"不要", "don't"},
    {"不知", "not know"},
    {"不知道", "not know"},
    {"一次", "once"},
    {"产品", "product"},
    {"生", "to be born"},
    {"作用", "effect"},
    {"有些", "some"},
    {"那么", "so"},
    {"这么", "so"},
    {"还有", "also"},
    {"特别", "especially"},
    {"机构", "organization"},
    {"东西", "thing"},
    {"事情", "thing"},
    {"一点", "a bit"},
    {"过去", "past"},
    {"不过", "but"},
    {"分", "minute"},
    {"连", "even"},
    {"喝", "to drink"},
    {"钱", "money"},
    {"请", "to ask"},
    {"走", "to walk"},
    {"吃", "to eat"},
    {"睡觉", "to sleep"},
    {"饭", "meal"},
    {"菜", "dish"},
    {"车", "car"},
    {"票", "ticket"},
    {"房间", "room"},
    {"电话", "phone"},
    {"手机", "mobile phone"},
    {"公司", "company"},
    {"老板", "boss"},
    {"同事", "colleague"},

    {"开会", "to have a meeting"},
    {"上班", "to go to work"},
    {"下班", "to get off work"},
    {"加班", "to work overtime"},
    {"飞机", "plane"},
    {"火车", "train"},
    {"地铁", "subway"},
    {"酒店", "hotel"},
    {"机场", "airport"},
    {"护照", "passport"},
    {"行李", "luggage"},
    {"洗", "to wash"},
    {"衣服", "clothes"},
    {"做饭", "to cook"},
    {"打扫", "to clean"},
    {"帮", "to help"},
    {"帮忙", "to help"},
    {"告诉", "to tell"},
    {"记得", "to remember"},
    {"忘", "to forget"},
    {"忘了", "forgot"},
    {"文件", "document"},
    {"保存", "to save"},
    {"打开", "to open"},
    {"关", "to close"},
    {"关上", "to close"},
    {"找到", "to find"},
    {"出发", "to set off"},
    {"到达", "to arrive"},
    {"等", "to wait"},
    {"等等", "and so on"},
    {"已经", "already"},
    {"刚", "just"},
    {"刚才", "just now"},
    {"马上", "at once"},
    {"一会儿", "a moment"},
    {"晚上", "evening"},
    {"早上", "morning"},
    {"中午", "noon"},
    {"明天", "tomorrow"},
    {"昨天", "yesterday"},
    {"周末", "weekend"},
    {"小时", "hour"},
    {"分钟", "minute"},
    {"需要", "to need"},
    {"可以", "can"},
    {"应该", "should"},
    {"必须", "must"},
    {"想", "to think"},
    {"要", "to want"},
    {"觉得", "to think"},
    {"知道", "to know"},
    {"认识", "to know"},
    {"懂", "to understand"},
    {"打电话", "to make a phone call"},
    {"发送", "to send"},
    {"收到", "to receive"},
    {"回复", "to reply"},
    {"问题", "problem"},
    {"错误", "error"},
    {"检查", "to check"},
    {"修", "to fix"},
    {"修改", "to change"},
    {"坏", "broken"},
    {"新", "new"},
    {"旧", "old"},
    {"快", "fast"},
    {"慢", "slow"},
    {"贵", "expensive"},
    {"便宜", "cheap"},
    {"累", "tired"},
    {"饿", "hungry"},
    {"渴", "thirsty"},
    {"对不起", "sorry"},
    {"谢谢", "thank you"},
    {"没关系", "it doesn't matter"},
    {"一样", "same"},
    {"别人", "other people"},
    {"家", "home"},
    {"楼", "floor"},
    {"门", "door"},
    {"窗户", "window"},
    {"桌子", "table"},
    {"椅子", "chair"},
    {"床", "bed"},
    {"厨房", "kitchen"},
    {"孩子", "child"},
    {"妈妈", "mom"},
    {"爸爸", "dad"},
    {"朋友", "friend"},
    {"离", "from"},
    {"比", "than"},
    {"快点", "hurry up"},
    {"慢点", "slow down"},
    {"送", "to send"},
    {"拿", "to take"},
    {"放", "to put"},
    {"只有", "only"},
    {"把门", "door"},
    {"什么", "what"},
    {"哪里", "where"},
    {"想要", "to want"},
    {"有没有", "to have"},
    {"那个", "that"},
    {"发给", "to send to"},
    {"多少", "how much"},
    {"订", "to book"},
    {"报告", "report"},
    {"司机", "driver"},
    {"地方", "place"},
    {"项目", "project"},
    {"牛奶", "milk"},
    {"发", "to send"},
};

// A verb and a word that changes its English. 看 before 电影 gives "to watch" for 看 alone; 电影 is
// still read as a word of its own.
struct Collocation {
  std::string_view verb;
  // Not just nouns: 到, 见 and 懂 stand here as result endings, so that 找不到, once its 不 is taken out,
  // finds "to find".
  std::string_view object;
  // Has to begin with "to ": for a verb with a result ending the reader cuts three characters off
  // without looking.
  std::string_view gloss;
};
constexpr Collocation kCollocations[] = {
    {"看", "书", "to read"},       {"看", "报", "to read"},       {"看", "报纸", "to read"},
    {"看", "小说", "to read"},     {"看", "杂志", "to read"},     {"看", "新闻", "to read"},
    {"看", "电视", "to watch"},    {"看", "电影", "to watch"},    {"看", "比赛", "to watch"},
    {"看", "节目", "to watch"},    {"看", "视频", "to watch"},    {"看", "医生", "to see"},
    {"坐", "火车", "to take"},     {"坐", "飞机", "to take"},     {"坐", "地铁", "to take"},
    {"坐", "公共汽车", "to take"}, {"坐", "公交车", "to take"},   {"坐", "出租车", "to take"},
    {"坐", "车", "to take"},       {"坐", "船", "to take"},       {"开", "车", "to drive"},
    {"开", "会", "to have"},       {"开", "门", "to open"},       {"开", "灯", "to turn on"},
    {"关", "灯", "to turn off"},   {"打", "球", "to play"},       {"打", "篮球", "to play"},
    {"打", "电话", "to make"},     {"做", "饭", "to cook"},       {"做", "作业", "to do"},
    {"找", "到", "to find"},       {"看", "见", "to see"},        {"听", "见", "to hear"},
    {"听", "懂", "to understand"}, {"看", "懂", "to understand"}, {"写", "信", "to write"},
    {"发", "邮件", "to send"},     {"交", "报告", "to hand in"},
};

// One of these anywhere switches the whole sentence to computing senses. 行 and 大小 have such a
// sense below but are no cues, so a sentence with 行 and no cue keeps its "OK".
constexpr std::string_view kComputingCues[] = {
    "电脑", "计算机",   "软件",   "程序", "文件", "系统", "代码",   "数据", "数据库", "服务器", "网络", "网站",
    "网页", "浏览器",   "用户",   "密码", "登录", "下载", "上传",   "安装", "点击",   "屏幕",   "键盘", "鼠标",
    "字符", "编译",     "进程",   "内存", "硬盘", "磁盘", "文件夹", "目录", "窗口",   "菜单",   "按钮", "界面",
    "应用", "应用程序", "版本",   "更新", "升级", "备份", "复制",   "粘贴", "删除",   "保存",   "打印", "文本",
    "编辑", "格式",     "代码行", "脚本", "函数", "变量", "参数",   "线程", "端口",   "命令",   "日志", "邮件",
};

// The reader asks here before kSentenceSenses, so a row here hides the one there once a cue is
// found: 行 is "line" beside 文件. A cue without a row, such as 电脑, goes on to the ordinary sources.
constexpr Sense kComputingSenses[] = {
    {"行", "line"},        {"进程", "process"},   {"文件", "file"},      {"大小", "size"},     {"程序", "program"},
    {"运行", "to run"},    {"窗口", "window"},    {"命令", "command"},   {"打开", "to open"},  {"关闭", "to close"},
    {"保存", "to save"},   {"删除", "to delete"}, {"复制", "to copy"},   {"目录", "folder"},   {"列", "column"},
    {"表", "table"},       {"内存", "memory"},    {"线程", "thread"},    {"服务", "service"},  {"打印", "to print"},
    {"界面", "interface"}, {"应用", "app"},       {"字段", "field"},     {"页", "page"},       {"机", "computer"},
    {"存储", "storage"},   {"输入", "to enter"},  {"输出", "output"},    {"格式", "format"},   {"更新", "to update"},
    {"版本", "version"},   {"链接", "link"},      {"登录", "to log in"}, {"密码", "password"}, {"点击", "to click"},
    {"按钮", "button"},    {"启动", "to start"},  {"日志", "log"},       {"对象", "object"},   {"类", "class"},
};

// An empty gloss is not the same as a missing row: in 三本书 the 本 is recognised and passed over in
// silence, while an unlisted word is read as a word of its own. A row also keeps the word from
// counting as a noun in the reader's rules, so adding one can change how 有 or 没有 before it is
// read.
constexpr Sense kMeasureWords[] = {
    {"个", ""},          {"本", ""},        {"张", ""},       {"只", ""},        {"条", ""},        {"件", ""},
    {"位", ""},          {"辆", ""},        {"台", ""},       {"部", ""},        {"双", "pair of"}, {"把", ""},
    {"支", ""},          {"家", ""},        {"座", ""},       {"种", "kind of"}, {"封", ""},        {"份", ""},
    {"间", ""},          {"片", ""},        {"首", ""},       {"幅", ""},        {"棵", ""},        {"头", ""},
    {"匹", ""},          {"套", "set of"},  {"节", ""},       {"名", ""},        {"所", ""},        {"项", ""},
    {"篇", ""},          {"门", ""},        {"颗", ""},       {"根", ""},        {"块", ""},        {"杯", "cup of"},
    {"瓶", "bottle of"}, {"碗", "bowl of"}, {"盒", "box of"}, {"包", "pack of"}, {"元", "yuan"},    {"块钱", "yuan"},
    {"次", "time"},      {"遍", "time"},    {"回", "time"},   {"层", "floor"},   {"行", "line"},
};

// 个月 and 个星期 serve a 个 that stays joined to its noun; a 个 that is a token of its own is skipped by
// the reader before it asks. The reader also uses this table to let a function word that names a
// time take a plural.
constexpr Sense kTimeWords[] = {
    {"周", "week"}, {"星期", "week"},   {"礼拜", "week"},     {"月", "month"},     {"个月", "month"},
    {"次", "time"}, {"回", "time"},     {"学期", "semester"}, {"周末", "weekend"}, {"季度", "quarter"},
    {"站", "stop"}, {"个星期", "week"}, {"一次", "time"},
};

// The table is taken by reference so that it stays an array with a known end; by value it would
// decay to a pointer and std::end would not compile. The first matching row wins, so a second row
// for the same word has no effect.
std::optional<std::string_view> Lookup(const auto& table, std::string_view word) {
  const auto found =
      std::find_if(std::begin(table), std::end(table), [word](const Sense& s) { return s.word == word; });
  if (found == std::end(table)) return std::nullopt;
  // The view points at a string literal, so it outlives the word that was asked for.
  return found->gloss;
}

}  // namespace

std::optional<std::string_view> SentenceSenseOf(std::string_view word) { return Lookup(kSentenceSenses, word); }

// 看 with 书 gives "to read" and with 医生 "to see"; without a row for the pair the verb keeps its own
// gloss. The two need not be neighbours in the sentence, as the caller tries the later words of
// the clause one by one.
std::optional<std::string_view> SenseWithObject(std::string_view verb, std::string_view object) {
  for (const Collocation& c : kCollocations)
    if (c.verb == verb && c.object == object) return c.gloss;
  return std::nullopt;
}

// Compares whole tokens, so a longer word that merely contains a cue does not count: 文件夹 has its
// own entry beside 文件.
bool IsComputingCue(std::string_view word) {
  return std::find(std::begin(kComputingCues), std::end(kComputingCues), word) != std::end(kComputingCues);
}

// Does not check that the sentence is about computers. The caller has to find a cue first, or 行
// would be "line" everywhere.
std::optional<std::string_view> ComputingSenseOf(std::string_view word) { return Lookup(kComputingSenses, word); }

std::optional<std::string_view> MeasureWordOf(std::string_view word) { return Lookup(kMeasureWords, word); }

// Takes the word without its 上 or 下: for 下个月 cut into 下 and 个月, the caller passes 个月 and gets
// "month".
std::optional<std::string_view> TimeWordOf(std::string_view word) { return Lookup(kTimeWords, word); }

}  // namespace lorvane::service
