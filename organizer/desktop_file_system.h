// The organizer's file system on Windows: wide file functions throughout, so
// names the ANSI code page cannot hold (Korean, emoji) are moved too.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "organizer/desktop_organizer.h"
#include "organizer/desktop_sweep.h"

namespace lorvane {

class DesktopFileSystem final : public OrganizerFileSystem {
 public:
  void CreateFolder(const std::wstring& path) override;
  void WriteHiddenFile(const std::wstring& path, std::string_view bytes) override;
  void MarkSystemFolder(const std::wstring& path) override;
  std::vector<FolderEntry> List(const std::wstring& folder) override;
  MoveOutcome Move(const std::wstring& from, const std::wstring& to) override;
  void NotifyShell() override;
};

// The current user's desktop folder as the shell reports it, without a
// trailing backslash; empty when the shell cannot tell.
std::wstring UserDesktopFolder();

// The organizer of the tray menu: its confirmation box is owned by owner;
// desktop overrides the user's desktop folder (tests run on a folder of their own).
std::unique_ptr<DesktopOrganizer> MakeDesktopOrganizer(HWND owner, std::wstring desktop = {});

}  // namespace lorvane
