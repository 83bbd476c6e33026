// What a change the user makes to a setting does: the check boxes 开机启动 and
// 显示频谱 (on the settings panel) and a picture file dropped on the main panel.
// Each is applied at once and stored.
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "spectrum/bar_patterns.h"
#include "toolkit/controls.h"
#include "toolkit/delayed_step.h"

namespace lorvane {

class BackgroundPicture;

// Shows a message box the user must close before the handler goes on.
using InformUser = std::function<void(const char* text)>;

inline constexpr char kStartupSetMessage[] = "设置开机启动成功";
inline constexpr char kStartupSetFailedMessage[] = "设置开机启动失败,请检查是否被安全软件拦截..";
inline constexpr char kStartupDeletedMessage[] = "删除开机启动成功";
inline constexpr char kStartupDeleteFailedMessage[] =
    "删除开机启动失败，可能被安全软件拦截,或者本来就没有设置开机启动.";
// Ticked in a folder so deep that Windows would not run the entry.
inline constexpr char kStartupPathTooLongMessage[] =
    "设置开机启动失败,程序所在的路径太长(开机启动的命令最多260个字符),请把程序放到路径短一些的文件夹再试..";
// Unticked, while the machine-wide entry of an older version stays: removing
// it needs an administrator.
inline constexpr char kStartupMachineEntryKeptMessage[] =
    "已取消本用户的开机启动，但旧版本写入的全机开机启动项需要管理员权限才能删除。"
    "请退出本程序，以管理员身份运行后再取消勾选“开机启动”。";
// How long a dropped picture shows before its path is stored.
inline constexpr int kDropSettleMs = 1000;

// A message box with the window's title (the information icon, OK).
InformUser MessageBoxInform(HWND owner);

class SettingChanges {
 public:
  // The stored drop waits on tasks, which outlives the changes.
  SettingChanges(CheckBox& startWithWindows, CheckBox& showSpectrum, std::array<Label*, kBarCount> bars,
                 BackgroundPicture& background, InformUser inform, UiTasks& tasks);

  // After a click changed 开机启动: writes the user's Run entry and marks it
  // enabled, or removes every entry naming this exe; "kj" follows only a
  // success, once the user has read the message.
  void ToggleStartWithWindows();
  // Whether either Run entry starts this exe, the user's one not disabled in
  // Task Manager: the box's state at start.
  static bool StartsWithWindows();
  // After a click changed 显示频谱: "pp" and the bars' visibility.
  void ToggleSpectrum();
  // Shows the dropped picture at once and stores its path a second later on
  // the message loop, unless another drop came meanwhile: the picture shown
  // is the one stored. Returns at once.
  void OnFileDropped(const std::wstring& path);

 private:
  CheckBox& startWithWindows_;
  CheckBox& showSpectrum_;
  std::array<Label*, kBarCount> bars_;
  BackgroundPicture& background_;
  InformUser inform_;
  DelayedStep storeDrop_;
};

}  // namespace lorvane
