/*
 * Applies the choices made in the settings panel and stores them. A handler reads its check box or
 * path, makes the change take effect and records it as a setting. The start-with-Windows handler
 * also reports the outcome through the inform_ callback, which MessageBoxInform can build.
 */
#include "app/settings_panel.h"

#include <string>
#include <utility>

#include "app/background.h"
#include "app/run_entry.h"
#include "app/settings.h"
#include "app/start_with_windows.h"
#include "app/startup.h"
#include "toolkit/program_dir.h"
#include "toolkit/wide_text.h"

namespace lorvane {

InformUser MessageBoxInform(HWND owner) {
  return [owner](const char* text) {
    wchar_t title[256] = {};
    GetWindowTextW(owner, title, static_cast<int>(std::size(title)));
    MessageBoxW(owner, DesignText(text).c_str(), title, MB_OK | MB_ICONINFORMATION);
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
    // The setting follows the Run entry: it changes only after the write or delete succeeded.
    if (WriteRunEntry(RunEntryData(ProgramDirectory(), ProgramFileName()))) {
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
  // The setting is stored inverted: no value means the bars show, "1" means they are hidden.
  if (show)
    DeleteSetting(kSpectrumOffValue);
  else
    WriteSetting(kSpectrumOffValue, "1");
  for (Label* bar : bars_) bar->SetVisible(show);
}

void SettingsPanel::OnFileDropped(const std::wstring& path) {
  const unsigned drop = ++latestDrop_;
  background_.ShowFile(path);
  // The wait dispatches messages, so a second drop can run this handler inside the first. The
  // inner call then saves its path, while the outer one holds 1, finds latestDrop_ at 2 and saves
  // nothing.
  WaitPumping(kDropSettleMs);
  if (drop == latestDrop_) WriteWideSetting(kBackgroundValue, path);
}

}  // namespace lorvane
