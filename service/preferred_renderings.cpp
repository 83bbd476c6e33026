#include "service/preferred_renderings.h"

#include <algorithm>
#include <iterator>

namespace lorvane::service {
namespace {

constexpr PreferredRendering kPreferred[] = {
    // Software.
    {"file", "文件"},
    {"folder", "文件夹"},
    {"save", "保存"},
    {"delete", "删除"},
    {"open", "打开"},
    {"close", "关闭"},
    {"copy", "复制"},
    {"paste", "粘贴"},
    {"cut", "剪切"},
    {"undo", "撤销"},
    {"setting", "设定"},
    {"option", "选项"},
    {"print", "打印"},
    {"printer", "打印机"},
    {"search", "搜索"},
    {"download", "下载"},
    {"upload", "上传"},
    {"install", "安装"},
    {"uninstall", "卸载"},
    {"update", "更新"},
    {"restart", "重启"},
    {"edit", "编辑"},
    {"insert", "插入"},
    {"cancel", "取消"},
    {"refresh", "刷新"},
    {"format", "格式化"},
    {"compress", "压缩"},
    {"backup", "备份"},
    {"icon", "图标"},
    {"desktop", "桌面"},
    {"browser", "浏览器"},
    {"password", "密码"},
    {"screen", "屏幕"},
    {"window", "窗口"},
    {"menu", "菜单"},
    {"button", "按钮"},
    {"mouse", "鼠标"},
    {"keyboard", "键盘"},
    {"disk", "磁盘"},
    {"directory", "目录"},
    {"software", "软件"},
    {"program", "程序"},
    {"email", "电子邮件"},
    {"link", "链接"},
    {"website", "网站"},
    {"clipboard", "剪贴板"},
    {"quit", "退出"},
    {"scan", "扫描"},
    {"replace", "替换"},
    // Everyday words.
    {"hot", "热"},
};

}  // namespace

std::optional<std::string_view> PreferredRenderingOf(std::string_view lowerCaseWord) {
  const auto found = std::find_if(std::begin(kPreferred), std::end(kPreferred),
                                  [lowerCaseWord](const PreferredRendering& p) { return p.english == lowerCaseWord; });
  if (found == std::end(kPreferred)) return std::nullopt;
  return found->chinese;
}

std::span<const PreferredRendering> PreferredRenderings() { return kPreferred; }

}  // namespace lorvane::service
