// What the translation popup does: selection capture while it exists, the
// translate picture, copying the result, moving the popup by its strips.
// The window and its controls are built elsewhere from the popup's design
// and handed in; workers reach the controls only through the UI-thread queue.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/ui_tasks.h"
#include "translate/capture_worker.h"
#include "translate/selection_hook.h"
#include "translate/timed_snapshot.h"
#include "translate/translator.h"

namespace lorvane {

// The popup's controls, by their design names.
struct TranslatePopupControls {
  HWND window;
  PictureBox& 图片框1;  // title strip: drags the popup
  PictureBox& 图片框2;  // picture beside the translate picture: drags the popup
  PictureBox& 图片框3;  // translate picture: translates the source box again
  PictureBox& 图片框4;  // result strip: drags the popup
  EditBox& 编辑框1;     // source text
  EditBox& 编辑框2;     // translation; a double-click copies all of it
  Label& 透明标签1;     // "翻译: " and the source text; drags the popup
  ComboBox& 组合框1;    // translation direction (hidden)
};

inline constexpr char kTranslateCaptionPrefix[] = "翻译: ";
// In the result box when the window in front runs as administrator and
// Windows keeps our Ctrl+C from it.
inline constexpr char kElevatedWindowMessage[] = "无法从以管理员身份运行的窗口取词";

class TranslatePopup {
 public:
  TranslatePopup(const TranslatePopupControls& controls, UiTasks& tasks, std::shared_ptr<OwnService> ownService,
                 std::function<std::string()> serviceAddress);
  ~TranslatePopup();
  TranslatePopup(const TranslatePopup&) = delete;
  TranslatePopup& operator=(const TranslatePopup&) = delete;

  // Starts the capture worker and installs the mouse hook: from now on every
  // drag gesture captures.
  bool StartCapturing();
  bool capturing() const { return hook_.installed(); }
  // A resume or an unlock: the hook is installed again, when there is one.
  void AfterWake() { hook_.AfterWake(); }
  const SelectionHook& hook() const { return hook_; }

  // Asks the capture worker for a capture, unless one is already running;
  // true when one will run.
  bool OnGesture();
  // A capture's text (UTF-8), on the user-interface thread.
  void ShowCaptured(const std::string& text);
  // Why nothing was captured from an elevated window, on the same thread.
  void ShowElevated();
  // The translate picture: the label and a new translation for the source box.
  void TranslateAgain();
  // The result box's double-click: the whole translation onto the clipboard.
  void CopyTranslation();
  // Moves the popup with the mouse until the button is released.
  void Drag();

  // Tests: waits for every capture and translation in flight.
  void WaitForWorkers();

 private:
  void Translate(const std::wstring& source);
  // On the capture worker.
  void CaptureSelectionAndShow();

  TranslatePopupControls ui_;
  UiTasks& tasks_;
  // Tasks queued for the UI thread check this before touching the controls.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  const std::weak_ptr<int> aliveWatch_{alive_};  // copied by workers, never changed
  Translator translator_;
  SelectionHook hook_;
  TimedSnapshot snapshots_;  // used by the capture worker alone
  // Last: its end waits for a capture, which uses the members above. Its
  // thread starts with capturing, as the hook's does.
  std::optional<CaptureWorker> captures_;
};

}  // namespace lorvane
