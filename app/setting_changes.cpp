#include "app/setting_changes.h"

#include <string>
#include <utility>

#include "app/background.h"
#include "app/run_entry.h"
#include "app/settings.h"
#include "app/start_with_windows.h"
#include "toolkit/program_dir.h"
#include "toolkit/wide_text.h"

namespace lorvane {

InformUser MessageBoxInform(HWND owner) {
  // The owner is captured by value and its title read at each call; a title over 255 characters is
  // cut.
  return [owner](const char* text) {
    wchar_t title[256] = {};
    GetWindowTextW(owner, title, static_cast<int>(std::size(title)));
    MessageBoxW(owner, DesignText(text).c_str(), title, MB_OK | MB_ICONINFORMATION);
  };
}

SettingChanges::SettingChanges(CheckBox& startWithWindows, CheckBox& showSpectrum, std::array<Label*, kBarCount> bars,
                               BackgroundPicture& background, InformUser inform, UiTasks& tasks)
    : startWithWindows_(startWithWindows),
      showSpectrum_(showSpectrum),
      bars_(bars),
      background_(background),
      inform_(std::move(inform)),
      storeDrop_(tasks) {}

void SettingChanges::ToggleStartWithWindows() {
  RegistryRunEntries entries;
  const std::wstring exe = ProgramPath();
  switch (startWithWindows_.Checked() ? TickStartWithWindows(entries, exe) : UntickStartWithWindows(entries, exe)) {
    case StartupChange::Set:
      inform_(kStartupSetMessage);
      WriteSetting(kStartupValue, "1");
      break;
    case StartupChange::SetFailed: inform_(kStartupSetFailedMessage); break;
    case StartupChange::PathTooLong:
      // Nothing was written: the box says so again.
      inform_(kStartupPathTooLongMessage);
      startWithWindows_.SetChecked(false);
      break;
    case StartupChange::Deleted:
      inform_(kStartupDeletedMessage);
      DeleteSetting(kStartupValue);
      break;
    case StartupChange::DeleteFailed: inform_(kStartupDeleteFailedMessage); break;
    case StartupChange::MachineEntryKept:
      // Windows still starts the gadget: the box says so again.
      inform_(kStartupMachineEntryKeptMessage);
      startWithWindows_.SetChecked(true);
      break;
  }
}

bool SettingChanges::StartsWithWindows() {
  RegistryRunEntries entries;
  return lorvane::StartsWithWindows(entries, ProgramPath());
}

void SettingChanges::ToggleSpectrum() {
  const bool show = showSpectrum_.Checked();
  // The stored flag means "off", so showing deletes it: a missing value reads as empty text, which
  // IsFlagSet takes as unset.
  if (show)
    DeleteSetting(kSpectrumOffValue);
  else
    WriteSetting(kSpectrumOffValue, "1");
  for (Label* bar : bars_) bar->SetVisible(show);
}

void SettingChanges::OnFileDropped(const std::wstring& path) {
  background_.ShowFile(path);
  // Replaces the store of an earlier drop still waiting.
  storeDrop_.RunAfter(kDropSettleMs, [path] { WriteWideSetting(kBackgroundValue, path); });
}

}  // namespace lorvane
