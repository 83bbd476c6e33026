#include "app/settings_panel.h"

#include <string>
#include <utility>

#include "app/background.h"
#include "app/run_entry.h"
#include "app/settings.h"
#include "app/start_with_windows.h"
#include "app/startup.h"
#include "toolkit/program_dir.h"

namespace lorvane {

namespace {

std::string ExeFileName() {
  char path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  const std::string full(path, length);
  const std::size_t slash = full.find_last_of("\\/");
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace

InformUser MessageBoxInform(HWND owner) {
  return [owner](const char* text) {
    char title[256] = {};
    GetWindowTextA(owner, title, sizeof(title));
    MessageBoxA(owner, text, title, MB_OK | MB_ICONINFORMATION);
  };
}

SettingsPanel::SettingsPanel(CheckBox& startWithWindows, CheckBox& showSpectrum, std::array<Label*, kBarCount> bars,
                             BackgroundPicture& background, InformUser inform)
    : startWithWindows_(startWithWindows),
      showSpectrum_(showSpectrum),
      bars_(bars),
      background_(background),
      inform_(std::move(inform)) {}

void SettingsPanel::ToggleStartWithWindows() {
  if (startWithWindows_.Checked()) {
    if (WriteRunEntry(RunEntryData(ProgramDirectory(), ExeFileName()))) {
      inform_(kStartupSetMessage);
      WriteSetting(kStartupValue, "1");
    } else {
      inform_(kStartupSetFailedMessage);
    }
  } else {
    if (DeleteRunEntry()) {
      inform_(kStartupDeletedMessage);
      DeleteSetting(kStartupValue);
    } else {
      inform_(kStartupDeleteFailedMessage);
    }
  }
}

void SettingsPanel::ToggleSpectrum() {
  const bool show = showSpectrum_.Checked();
  if (show)
    DeleteSetting(kSpectrumOffValue);
  else
    WriteSetting(kSpectrumOffValue, "1");
  for (Label* bar : bars_) bar->SetVisible(show);
}

void SettingsPanel::OnFileDropped(const std::wstring& path) {
  const unsigned drop = ++latestDrop_;
  background_.ShowFile(path);
  WaitPumping(kDropSettleMs);
  if (drop == latestDrop_) WriteWideSetting(kBackgroundValue, path);
}

}  // namespace lorvane
