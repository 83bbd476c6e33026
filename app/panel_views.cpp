#include "app/panel_views.h"

#include <shellapi.h>

#include "app/background.h"
#include "app/settings.h"
#include "app/window_alpha.h"
#include "resources/resource_ids.h"

namespace lorvane {

PanelViews::PanelViews(const PanelControls& controls, BackgroundPicture& background)
    : ui_(controls), background_(background) {}

void PanelViews::ShowSettingsPanel() {
  ui_.settingsPanel.Move(0, 0);
  ui_.mainPanel.SetVisible(false);
  ui_.settingsPanel.SetArt(IDR_BACKGROUND);
  ui_.settingsPanel.SetVisible(true);
  SetWindowAlpha(ui_.window, kOpaqueAlpha);
}

void PanelViews::ShowMainPanel() {
  ui_.settingsPanel.SetVisible(false);
  ui_.mainPanel.SetVisible(true);
}

void PanelViews::ToggleAboutView() {
  if (ui_.aboutPicture.Visible()) {
    ui_.aboutPicture.SetVisible(false);
    ui_.aboutText.SetVisible(false);
    background_.ShowFile(ReadWideSetting(kBackgroundValue));
  } else {
    ui_.aboutPicture.SetVisible(true);
    ui_.aboutText.SetVisible(true);
    background_.ShowDefault();
  }
}

void PanelViews::OpenContact() { ShellExecuteA(ui_.window, "open", kContactUri, nullptr, nullptr, SW_SHOWNORMAL); }

}  // namespace lorvane
