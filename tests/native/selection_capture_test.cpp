/*
 * Checks how selected text is captured by sending Ctrl+C and putting the user's clipboard back,
 * from the small rules it rests on up to CaptureSelection itself. FakeClipboard and FakeSystem do
 * not know each other: a test joins them through system.copy, which changes the clipboard when the
 * sent keys take effect. Time in the capture tests is a counter that only Pause moves, and Pause
 * also runs the events that have fallen due, so delays alone set the order of copies and key
 * presses. The CaptureWorker test differs in that it runs a real thread and steers it with a
 * condition variable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "translate/bitmap_bytes.h"
#include "translate/capture_worker.h"
#include "translate/clipboard_snapshot.h"
#include "translate/integrity_level.h"
#include "translate/selection_capture.h"
#include "translate/selection_gesture.h"
#include "translate/terminal_windows.h"
#include "translate/user_input_watch.h"

namespace lorvane {
namespace {

namespace cf = clipboard_format;

// A gesture needs two things in either order: a release far enough from the press, and the answer
// that the press landed on text. Whichever call comes second reports it, and reports it once.
TEST(SelectionGesture, OnlyAReleaseADragDistanceFromAPressOnTextCounts) {
  using T = PressTarget;
  static constexpr DragDistance kDefault{4, 4};
  // One event fed to SelectionGesture. Fields that a kind does not use keep their defaults.
  struct Step {
    enum { Press, Answer, Release } kind;
    ScreenPoint at{};
    T target = T::Text;
    // Rows that give 1 or 2 count on Press numbering the presses of a new SelectionGesture from 1.
    unsigned press = 0;  // of an answer: 0 for the latest press
    int afterMs = 10;    // after the step before
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // Only the result of the last step is compared. In the row with the answer given twice the
    // first answer ends the gesture, and false is expected of the second.
    bool lastStepEndsAGesture;
    // Reaching the distance in one direction is enough, and the limit itself counts: with 10 a
    // move of 9 px is a click and one of 10 px a drag.
    DragDistance distance = kDefault;
  };
  const auto press = [](int x, int y) { return Step{Step::Press, {x, y}}; };
  const auto answer = [](T target, unsigned number = 0, int afterMs = 10) {
    return Step{Step::Answer, {}, target, number, afterMs};
  };
  const auto release = [](int x, int y) { return Step{Step::Release, {x, y}}; };
  const Case cases[] = {
      {"click", {press(40, 50), answer(T::Text), release(40, 50)}, false},
      {"released 1 px away", {press(40, 50), answer(T::Text), release(41, 50)}, false},
      {"released 2 px away", {press(40, 50), answer(T::Text), release(40, 48)}, false},
      {"released 3 px away in x and in y", {press(40, 50), answer(T::Text), release(43, 53)}, false},
      {"released 4 px away in x", {press(40, 50), answer(T::Text), release(44, 50)}, true},
      {"released 4 px away in y, upwards", {press(40, 50), answer(T::Text), release(40, 46)}, true},
      {"a 40 px drag", {press(40, 50), answer(T::Text), release(80, 50)}, true},
      {"the system's drag distance", {press(40, 50), answer(T::Text), release(49, 50)}, false, {10, 10}},
      {"the system's drag distance, reached", {press(40, 50), answer(T::Text), release(50, 50)}, true, {10, 10}},
      {"pressed on a title bar, a border, a scroll bar", {press(40, 50), answer(T::Other), release(140, 50)}, false},
      {"released before the answer", {press(40, 50), release(140, 50)}, false},
      {"the answer after the release", {press(40, 50), release(140, 50), answer(T::Text, 0, 50)}, true},
      {"... too late", {press(40, 50), release(140, 50), answer(T::Text, 0, kLateAnswerMs + 1)}, false},
      {"... and not on text", {press(40, 50), release(140, 50), answer(T::Other)}, false},
      {"... for a click", {press(40, 50), release(40, 50), answer(T::Text)}, false},
      {"... twice", {press(40, 50), release(140, 50), answer(T::Text), answer(T::Text)}, false},
      {"an answer for an earlier press", {press(40, 50), press(40, 50), answer(T::Text, 1), release(140, 50)}, false},
      {"an earlier press's answer after the release",
       {press(40, 50), press(40, 50), release(140, 50), answer(T::Text, 1)},
       false},
      {"the answer for the latest press", {press(1, 1), press(40, 50), answer(T::Text, 2), release(140, 50)}, true},
      {"a release with no press", {release(140, 50)}, false},
      {"a second release of one press", {press(40, 50), answer(T::Text), release(80, 50), release(90, 50)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so that press numbers start over and no half-finished gesture
    // carries on.
    SelectionGesture gesture;
    unsigned latest = 0;
    std::int64_t now = 0;
    bool ended = false;
    for (const Step& step : c.steps) {
      // Times add up over the steps. In the row that comes too late the press is at 10, the
      // release at 20 and the answer at 20 + kLateAnswerMs + 1, one millisecond past the limit
      // counted from the release.
      now += step.afterMs;
      switch (step.kind) {
        case Step::Press:
          latest = gesture.Press(step.at, c.distance);
          // A press cannot end a gesture, so a result left by an earlier step is cleared.
          ended = false;
          break;
        // A case's 0 is replaced by the number Press returned last. An older number must be
        // ignored, or the answer for one press would vouch for another.
        case Step::Answer: ended = gesture.Landed(step.press ? step.press : latest, step.target, now); break;
        case Step::Release: ended = gesture.Release(step.at, now); break;
      }
    }
    EXPECT_EQ(ended, c.lastStepEndsAGesture);
  }
}

TEST(SelectionGesture, OnlyTheClientAreaOfAnOrdinaryWindowIsText) {
  // Win32 hit-test codes for places outside the client area. They decide before the class names
  // do: Edit in Notepad is text for a client hit and not for kVerticalScroll.
  constexpr long kCaption = 2, kVerticalScroll = 7, kLeftBorder = 10, kMenu = 5;
  struct Case {
    long hit;
    const char* windowClass;
    // The control's own class does not settle the matter: SysListView32 is the desktop under
    // Progman or WorkerW, and a folder's file list under CabinetWClass.
    const char* topLevelClass;
    PressTarget target;
  };
  using T = PressTarget;
  const Case cases[] = {
      {kHitClient, "Edit", "Notepad", T::Text},
      {kHitClient, "Chrome_RenderWidgetHostHWND", "Chrome_WidgetWin_1", T::Text},
      {kCaption, "Notepad", "Notepad", T::Other},
      {kVerticalScroll, "Edit", "Notepad", T::Other},
      {kLeftBorder, "Notepad", "Notepad", T::Other},
      {kMenu, "Notepad", "Notepad", T::Other},
      {kHitClient, "ScrollBar", "WordPadClass", T::Other},
      {kHitClient, "#32768", "#32768", T::Other},
      {kHitClient, "msctls_trackbar32", "SoundSettings", T::Other},
      {kHitClient, "SysListView32", "Progman", T::Other},  // the desktop's icons
      {kHitClient, "SysListView32", "WorkerW", T::Other},
      {kHitClient, "MSTaskListWClass", "Shell_TrayWnd", T::Other},
      {kHitClient, "SysListView32", "CabinetWClass", T::Text},  // a folder's files: a box-select is a gesture too
      {0, "Edit", "Notepad", T::Other},                         // HTNOWHERE
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.windowClass) + " in " + c.topLevelClass + ", hit " + std::to_string(c.hit));
    EXPECT_EQ(ClassifyPress(c.hit, c.windowClass, c.topLevelClass), c.target);
  }
}

// Either the window class or the program name is enough. Some classes are shared, as
// Chrome_WidgetWin_1 is by Tabby, Hyper and a browser, and there only the program can tell them
// apart.
TEST(TerminalWindows, EveryTerminalUsersHaveIsKnownByClassOrProgram) {
  struct Case {
    const char* what;
    const char* windowClass;
    const char* program;
    bool terminal;
  };
  const Case cases[] = {
      {"Windows console", "ConsoleWindowClass", "conhost.exe", true},
      {"Windows Terminal", "CASCADIA_HOSTING_WINDOW_CLASS", "WindowsTerminal.exe", true},
      {"Windows Terminal, program alone", "Other", "WindowsTerminal.exe", true},
      {"OpenConsole", "Other", "OpenConsole.exe", true},
      {"Git Bash", "mintty", "mintty.exe", true},
      {"PuTTY", "PuTTY", "putty.exe", true},
      {"KiTTY", "KiTTY", "kitty.exe", true},
      {"KiTTY portable", "Other", "kitty_portable.exe", true},
      {"ConEmu", "VirtualConsoleClass", "ConEmu64.exe", true},
      {"ConEmu 32-bit, program alone", "Other", "ConEmu.exe", true},
      {"Cmder", "Other", "Cmder.exe", true},
      {"Wine's console", "WineConsoleClass", "wineconsole.exe", true},
      {"MobaXterm", "TMobaXtermForm", "MobaXterm.exe", true},
      {"MobaXterm personal edition", "Other", "MobaXterm_Personal_23.2.exe", true},
      {"WezTerm", "org.wezfurlong.wezterm", "wezterm-gui.exe", true},
      {"WezTerm, program alone", "Window Class", "wezterm-gui.exe", true},
      {"Xshell", "Xshell::MainFrame_0", "Xshell.exe", true},
      {"SecureCRT", "VanDyke", "SecureCRT.exe", true},
      {"Tabby", "Chrome_WidgetWin_1", "Tabby.exe", true},
      {"Hyper", "Chrome_WidgetWin_1", "Hyper.exe", true},
      {"Alacritty", "Window Class", "alacritty.exe", true},
      {"letter case of the program", "Window Class", "ALACRITTY.EXE", true},
      {"Notepad", "Notepad", "notepad.exe", false},
      {"a browser, same class as Tabby", "Chrome_WidgetWin_1", "chrome.exe", false},
      {"a program whose name starts like one", "Window Class", "alacritty-helper.exe", false},
      {"no program name", "Chrome_WidgetWin_1", "", false},
      {"class names are exact", "puttyx", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsTerminalWindow(c.windowClass, c.program), c.terminal);
  }
  // Every entry of the table is named by a case above, so none goes untried.
  const auto names = [](const TerminalWindow& entry, const Case& c) {
    std::string program(c.program);
    // The table's program names are compared in lower case, so an entry written with a capital
    // would match no case and fail the loop below. The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (char& ch : program) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    switch (entry.by) {
      // Class names are compared as they stand, with no change of letter case.
      case TerminalWindow::By::WindowClass: return entry.name == c.windowClass;
      case TerminalWindow::By::ProgramName: return entry.name == program;
      case TerminalWindow::By::ProgramNamePrefix: return program.starts_with(entry.name);
    }
    // Reached only by a value of By outside the three above; it keeps the lambda returning on
    // every path.
    return false;
  };
  // Works in the opposite direction to the loop above: a new table entry fails here until a case
  // names it.
  for (const TerminalWindow& entry : TerminalWindows()) {
    SCOPED_TRACE(std::string(entry.name));
    // Only rows that expect a terminal count, so a counterexample cannot pass for the trial of an
    // entry.
    EXPECT_TRUE(std::ranges::any_of(cases, [&](const Case& c) { return c.terminal && names(entry, c); }));
  }
}

TEST(UserInputWatch, KnowsKeysThatMayCopyFromOtherKeys) {
  // Virtual-key codes. Those for Ctrl and Shift are the left-hand keys, not the side-neutral
  // VK_CONTROL and VK_SHIFT.
  constexpr unsigned kCtrl = 0xA2, kShift = 0xA0, kC = 'C', kA = 'A', kInsert = 0x2D, kDelete = 0x2E, kX = 'X';
  struct Key {
    unsigned vk;
    bool down;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;  // one a millisecond, from 1
    // Expected times of the last key and of the last one that may have copied, 0 for none. Letting
    // a key go does not count: for Ctrl+C both stay at 2 although C and Ctrl go up at 3 and 4. A
    // later plain letter moves anyMs to 4 and leaves copyMs at 2.
    std::int64_t anyMs, copyMs;
  };
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"a letter", {{kA, true}, {kA, false}}, 1, 0},
      {"C alone", {{kC, true}}, 1, 0},
      {"Ctrl+C", {{kCtrl, true}, {kC, true}, {kC, false}, {kCtrl, false}}, 2, 2},
      {"Ctrl+Insert", {{kCtrl, true}, {kInsert, true}}, 2, 2},
      {"Ctrl+X", {{kCtrl, true}, {kX, true}}, 2, 2},
      {"Shift+Delete", {{kShift, true}, {kDelete, true}}, 2, 2},
      {"Delete alone", {{kDelete, true}}, 1, 0},
      {"C after Ctrl was let go", {{kCtrl, true}, {kCtrl, false}, {kC, true}}, 3, 0},
      {"a letter after Ctrl+C", {{kCtrl, true}, {kC, true}, {kCtrl, false}, {kA, true}}, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserInputWatch watch;
    // Without this the watch would note none of the keys, as the next test shows.
    watch.SetWatched(true);
    std::int64_t now = 0;
    // The clock is raised before the call, so the first key is at 1 and 0 remains free to mean
    // nothing noted.
    for (const Key& key : c.keys) watch.Key(key.vk, key.down, ++now);
    const UserInput last = watch.Last();
    EXPECT_TRUE(last.watched);
    EXPECT_EQ(last.anyMs, c.anyMs);
    EXPECT_EQ(last.copyMs, c.copyMs);
  }
}

TEST(UserInputWatch, NotesNothingWhileNotWatchedAndAButtonMayCopy) {
  UserInputWatch watch;
  watch.Key(0xA2, true, 1);
  watch.Key('C', true, 2);
  // Neither the keys nor the button before SetWatched may leave a time behind.
  watch.Button(3);
  EXPECT_EQ(watch.Last().anyMs, 0);
  EXPECT_FALSE(watch.Last().watched);
  watch.SetWatched(true);
  // C is a plain key here, because the watch never saw Ctrl go down while it was watching.
  watch.Key('C', true, 4);
  EXPECT_EQ(watch.Last().copyMs, 0) << "Ctrl went down unwatched: not known as held";
  watch.Button(5);
  // keyMs and anyMs have to stay apart: a button moves anyMs and copyMs, while keyMs keeps the
  // last key.
  EXPECT_EQ(watch.Last().keyMs, 4) << "a button is no key";
  EXPECT_EQ(watch.Last().anyMs, 5);
  EXPECT_EQ(watch.Last().copyMs, 5);
}

TEST(CaptureWorker, RunsOneCaptureAtATimeOnItsThreadAndDropsRequestsMeanwhile) {
  // Guards started, mayEnd, runs and ranOn while both threads are at work.
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, mayEnd = false;
  int runs = 0;
  std::thread::id ranOn;
  // The job stays inside its run until mayEnd is set, which gives the test a certain moment at
  // which a capture is running. The worker is declared after everything the job refers to, so it
  // is destroyed before those objects.
  CaptureWorker worker([&] {
    std::unique_lock lock(mutex);
    ++runs;
    ranOn = std::this_thread::get_id();
    started = true;
    changed.notify_all();
    // The wait gives the mutex back, without which the test could never set mayEnd.
    changed.wait(lock, [&] { return mayEnd; });
  });
  ASSERT_TRUE(worker.Request());
  // The worker's thread may or may not have picked the request up by now; the answer has to be
  // false either way.
  EXPECT_FALSE(worker.Request()) << "asked for, not yet running";
  {
    std::unique_lock lock(mutex);
    // With the condition the wait also ends when the job started and notified before this line was
    // reached.
    changed.wait(lock, [&] { return started; });
  }
  EXPECT_FALSE(worker.Request()) << "running";
  EXPECT_TRUE(worker.Busy());
  {
    std::lock_guard lock(mutex);
    mayEnd = true;
  }
  changed.notify_all();
  // Returns once the job has ended, so runs and ranOn can be read below without the lock.
  worker.WaitIdle();
  EXPECT_FALSE(worker.Busy());
  EXPECT_EQ(runs, 1);
  EXPECT_NE(ranOn, std::this_thread::get_id());

  // mayEnd is still true, so this second run passes straight through. The count of 2 afterwards
  // shows that the refused requests were dropped and not saved up.
  EXPECT_TRUE(worker.Request()) << "idle again";
  worker.WaitIdle();
  EXPECT_EQ(runs, 2);
}

// The format number alone decides. Registered formats begin at 0xC000, so 0xBFFF is refused and
// 0xC000 is copied as a block of memory, while predefined formats are judged one by one.
TEST(ClipboardFormats, OnlyDataWithoutHandlesInsideIsCopied) {
  struct Case {
    unsigned format;
    FormatStorage storage;
  };
  using S = FormatStorage;
  const Case cases[] = {
      {1, S::MemoryBlock},       {2, S::Bitmap},           {3, S::NotCopyable},       // CF_METAFILEPICT
      {8, S::MemoryBlock},       {9, S::NotCopyable},      {13, S::MemoryBlock},      // CF_PALETTE
      {14, S::EnhancedMetafile}, {15, S::MemoryBlock},     {17, S::MemoryBlock},      // CF_HDROP, CF_DIBV5
      {18, S::NotCopyable},      {0x80, S::NotCopyable},   {0x81, S::NotCopyable},    // owner display, CF_DSPTEXT
      {0x8E, S::NotCopyable},    {0x200, S::NotCopyable},  {0x2FF, S::NotCopyable},   // private range
      {0x300, S::NotCopyable},   {0x3FF, S::NotCopyable},  {0xBFFF, S::NotCopyable},  // GDI-object range
      {0xC000, S::MemoryBlock},  {0xFFFF, S::MemoryBlock}, {0, S::NotCopyable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(StorageOf(c.format), c.storage);
  }
}

ClipboardBytes Bytes(const std::string& text) { return ClipboardBytes(text.begin(), text.end()); }
// The closing NUL belongs to the data, as CF_TEXT has it, and so counts towards its size.
ClipboardBytes Text(const std::string& text) { return Bytes(text + '\0'); }
// CF_UNICODETEXT: UTF-16LE units and the NUL unit.
ClipboardBytes Utf16(std::u16string_view text) {
  ClipboardBytes bytes;
  // Low byte first: the unit for w, 0x0077, becomes 0x77 and then 0x00.
  for (char16_t unit : text)
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// The system clipboard's rules: one opener, a new sequence number per
// content, writes only while open after an empty. A private format and
// registered names are kept as the system would.
class FakeClipboard final : public Clipboard {
 public:
  using Content = std::vector<std::pair<unsigned, ClipboardBytes>>;

  bool Open() override {
    // Logged before the outcome is known, so counting open counts attempts, while close stands for
    // a clipboard that really was opened.
    log.push_back("open");
    if (failedOpensLeft > 0) {
      --failedOpensLeft;
      return false;
    }
    // Opening it a second time without closing fails the test itself and is not just answered with
    // false. Code that is handed an open clipboard must therefore not open it again.
    EXPECT_FALSE(open_);
    open_ = true;
    return true;
  }
  void Close() override {
    EXPECT_TRUE(open_);
    open_ = false;
    log.push_back("close");
  }
  std::uint32_t SequenceNumber() const override { return sequence_; }
  std::vector<unsigned> Formats() override {
    EXPECT_TRUE(open_);
    std::vector<unsigned> formats;
    for (const auto& [format, data] : content) formats.push_back(format);
    return formats;
  }
  ClipboardRead Read(unsigned format, std::size_t maxBytes, ClipboardBytes& out) override {
    EXPECT_TRUE(open_);
    // The format is still listed by Formats but yields no data, like one whose owner fails to
    // render it.
    if (unavailable.count(format)) return ClipboardRead::Unavailable;
    for (const auto& [f, data] : content) {
      if (f != format) continue;
      // Exactly maxBytes is still accepted. out is written only when the answer is Copied.
      if (data.size() > maxBytes) return ClipboardRead::TooLarge;
      out = data;
      return ClipboardRead::Copied;
    }
    return ClipboardRead::Unavailable;
  }
  bool Empty() override {
    EXPECT_TRUE(open_);
    log.push_back("empty");
    // Emptying goes through Replace and so moves the sequence number on. Write does not, so a
    // restore counts as one change however many formats it writes.
    Replace({});
    return true;
  }
  bool Write(unsigned format, const ClipboardBytes& data) override {
    EXPECT_TRUE(open_);
    // Appended without looking for the same format, so one written twice shows up as two entries
    // and a test can count them.
    content.emplace_back(format, data);
    return true;
  }
  unsigned RegisterFormat(const std::string& name) override {
    // emplace leaves a known name alone, so asking again gives the same number. New names get
    // 0xC100, 0xC101 and so on, which lie in the registered range that StorageOf treats as memory
    // blocks.
    auto [at, added] = registered_.emplace(name, 0xC100u + static_cast<unsigned>(registered_.size()));
    return at->second;
  }

  // Another program's copy.
  void Replace(Content next) {
    // Does not look at open_, so a test can change the content at any moment, even while the code
    // under test or the fixture has the clipboard open.
    content = std::move(next);
    ++sequence_;
  }
  // What is left after the two history markers are dropped, in the same order, so that it can be
  // compared with the user's content. It is not const because RegisterFormat may have to add a
  // name.
  Content WithoutMarkers() {
    Content kept;
    for (const auto& entry : content)
      if (entry.first != RegisterFormat(kHistoryMarkingFormats[0]) &&
          entry.first != RegisterFormat(kHistoryMarkingFormats[1]))
        kept.push_back(entry);
    return kept;
  }
  std::optional<ClipboardBytes> DataOf(unsigned format) const {
    for (const auto& [f, data] : content)
      if (f == format) return data;
    return std::nullopt;
  }

  // A list and not a map: the order of the formats is part of what has to be restored.
  Content content;
  std::set<unsigned> unavailable;
  // The next so many calls of Open fail, as while another program holds the clipboard.
  int failedOpensLeft = 0;
  std::vector<std::string> log;

 private:
  bool open_ = false;
  std::uint32_t sequence_ = 1;
  std::map<std::string, unsigned> registered_;
};

TEST(OpenedClipboard, RetriesAWhileAndClosesOnlyWhatItOpened) {
  FakeClipboard clipboard;
  std::vector<int> pauses;
  const auto pause = [&pauses](int ms) { pauses.push_back(ms); };
  {
    // Three failures and a success on the fourth attempt make three pauses. The inner block ends
    // the object's life, so its close is in the log by the time it is checked.
    clipboard.failedOpensLeft = 3;
    OpenedClipboard open(clipboard, pause, {.attempts = 5, .pauseMs = 20});
    EXPECT_TRUE(open);
  }
  EXPECT_EQ(pauses, (std::vector<int>{20, 20, 20}));
  EXPECT_EQ(clipboard.log.back(), "close");

  clipboard.log.clear();
  pauses.clear();
  {
    // As many failures as attempts: the clipboard is never opened, so it must not be closed
    // either.
    clipboard.failedOpensLeft = 5;
    OpenedClipboard open(clipboard, pause, {.attempts = 5, .pauseMs = 20});
    EXPECT_FALSE(open);
  }
  EXPECT_EQ(std::ranges::count(clipboard.log, "open"), 5);
  EXPECT_EQ(std::ranges::count(clipboard.log, "close"), 0);
  // Four pauses for five attempts, since waiting after the last one would gain nothing.
  EXPECT_EQ(pauses.size(), 4u);
}

class Snapshot : public ::testing::Test {
 protected:
  // Take and PutBack expect an open clipboard and leave it open. Without this the fake's own
  // checks would fail.
  void SetUp() override { clipboard.Open(); }
  void TearDown() override { clipboard.Close(); }
  unsigned Marker(int i) { return clipboard.RegisterFormat(kHistoryMarkingFormats[i]); }
  FakeClipboard clipboard;
};

TEST_F(Snapshot, PutsBackEveryCopyableFormatMarkedForNoHistory) {
  const FakeClipboard::Content user = {{13, Utf16(u"ut")},   {1, Text("text")},           {0xC123, Bytes("private")},
                                       {15, Bytes("files")}, {2, Bytes("bitmap as DIB")}, {14, Bytes("EMF")}};
  clipboard.Replace(user);
  // A metafile picture goes in among the others and a private-range handle at the end. Neither can
  // be copied, so the rest must come back complete and in its old order without them.
  clipboard.content.insert(clipboard.content.begin() + 2, {3, Bytes("metafile handle")});
  clipboard.content.push_back({0x200, Bytes("private handle")});
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);

  // Stands in for the copy that the capture causes between saving and restoring.
  clipboard.Replace({{1, Text("copied selection")}});
  ASSERT_TRUE(snapshot->PutBack(clipboard));
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
  // Each marker must be present with exactly four zero bytes.
  for (int i : {0, 1}) EXPECT_EQ(clipboard.DataOf(Marker(i)), ClipboardBytes(4, 0));
}

TEST_F(Snapshot, MarkersAlreadyThereAreNotDoubled) {
  // The marker is a registered format with plain data, so the snapshot saves it like the user's
  // own. PutBack then has to notice it before adding the markers, or the count below would be 2.
  clipboard.Replace({{1, Text("a")}, {Marker(0), ClipboardBytes(4, 0)}});
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);
  snapshot->PutBack(clipboard);
  EXPECT_EQ(std::ranges::count_if(clipboard.content, [&](const auto& e) { return e.first == Marker(0); }), 1);
}

TEST_F(Snapshot, AnEmptyClipboardComesBackEmpty) {
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  // Nothing to save is still a snapshot. nullopt is kept for a failure, and the capture would be
  // given up on it.
  ASSERT_TRUE(snapshot);
  clipboard.Replace({{1, Text("copied")}});
  snapshot->PutBack(clipboard);
  EXPECT_TRUE(clipboard.WithoutMarkers().empty());
}

TEST_F(Snapshot, MoreThanTheCapInAllIsNotSaved) {
  // Neither format is over the cap alone, but 600 + 500 makes 1100: a cap of 1100 just fits and
  // one of 1099 does not.
  clipboard.Replace({{1, ClipboardBytes(600)}, {0xC001, ClipboardBytes(500)}});
  EXPECT_TRUE(ClipboardSnapshot::Take(clipboard, 1100));
  EXPECT_FALSE(ClipboardSnapshot::Take(clipboard, 1099));
}

TEST_F(Snapshot, AFormatItsOwnerCannotRenderIsLeftOut) {
  clipboard.Replace({{1, Text("a")}, {0xC001, Bytes("delayed")}});
  // Only this format is lost; the snapshot still succeeds with the other one.
  clipboard.unavailable = {0xC001};
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);
  // An ASSERT, so that the next line does not index into an empty list.
  ASSERT_EQ(snapshot->saved().size(), 1u);
  EXPECT_EQ(snapshot->saved()[0].format, 1u);
}

// The window in front, the keyboard and a clock that only pauses move.
// Ctrl+C runs the foreground program's copy, if it has one, copyDelayMs later.
class FakeSystem final : public CaptureSystem {
 public:
  void Pause(int ms) override {
    // Equal pauses in a row are counted together: 300, 20, 20 is kept as {300, 1} and {20, 2}.
    if (pauses.empty() || pauses.back().first != ms) pauses.emplace_back(ms, 0);
    ++pauses.back().second;
    // The clock makes its whole step before anything runs, so an event sees the end of the pause
    // and not its own due time: one due at 305 runs at 320 in a pause of 20 from 300.
    now += ms;
    while (!due.empty() && now >= due.front().first) {
      // Taken out of the list before it is called, because an event may schedule another and so
      // move the elements of due.
      auto event = std::move(due.front().second);
      due.erase(due.begin());
      event();
    }
  }
  // Runs event once the clock has moved delayMs on.
  void Schedule(int delayMs, std::function<void()> event) {
    due.emplace_back(now + delayMs, std::move(event));
    // Keeps the earliest event in front, which is all that Pause looks at. The sort is not a
    // stable one, so events that must follow each other need different times.
    std::ranges::sort(due, {}, &std::pair<std::int64_t, std::function<void()>>::first);
  }
  std::int64_t NowMs() override { return now; }
  Program ForegroundProgram() override { return {foregroundClass, foregroundProgram, foregroundAbove}; }
  bool ShortcutModifierDown() override { return modifierDown; }
  void SendCopyKeys() override {
    log.push_back("Ctrl+C");
    ctrlCAt = now;
    // The copy is looked up when it lands and not when the keys are sent. An empty one is a
    // program that had nothing to copy: the log shows the moment, and the clipboard does not
    // change.
    const auto copyNow = [this] {
      log.push_back("copy at " + std::to_string(now - ctrlCAt));
      if (copy) copy();
    };
    // With no delay the copy lands before SendCopyKeys returns. Scheduling it for 0 ms would hold
    // it back until the next pause.
    if (copyDelayMs == 0)
      copyNow();
    else
      Schedule(copyDelayMs, copyNow);
  }
  bool ForegroundOwnsClipboard() override { return foregroundCopies; }
  UserInput LastUserInput() override { return userInput; }
  // A press of the user's, delayMs from now: a key that may copy, or another.
  enum class Press { Key, CopyKeys, Button };
  void UserPresses(int delayMs, Press press) {
    Schedule(delayMs, [this, press] {
      // Sets the same times as UserInputWatch does: a plain key sets keyMs and anyMs, a button
      // anyMs and copyMs, and keys that may copy all three.
      if (press != Press::Button) userInput.keyMs = now;
      userInput.anyMs = now;
      if (press != Press::Key) userInput.copyMs = now;
    });
  }

  std::string foregroundClass = "Edit";
  std::string foregroundProgram = "notepad.exe";
  bool foregroundAbove = false;
  // Watched, and no press noted yet.
  UserInput userInput{true, 0, 0, 0};
  bool modifierDown = false;
  // The answer to whether the program in front made the last change; a test that lets another
  // program copy has to clear it.
  bool foregroundCopies = true;
  int copyDelayMs = 0;
  std::function<void()> copy;
  std::vector<std::string> log;
  std::vector<std::pair<int, int>> pauses;  // runs of equal pauses: length, count
  std::int64_t now = 0;

 private:
  std::vector<std::pair<std::int64_t, std::function<void()>>> due;
  std::int64_t ctrlCAt = 0;
};

class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    clipboard.Replace(user);
    // Both text formats arrive in one change, so the clipboard's sequence number moves by one.
    system.copy = [this] { clipboard.Replace({{1, Text("word")}, {13, Utf16(u"word")}}); };
  }
  // Exactly one; a second Ctrl+C would make this false as well.
  bool CtrlCSent() const { return std::ranges::count(system.log, "Ctrl+C") == 1; }

  // Holds a text and a registered format, so putting back only the text would not be enough.
  const FakeClipboard::Content user = {{1, Text("secret")}, {0xC010, Bytes("rich")}};
  FakeClipboard clipboard;
  FakeSystem system;
};

TEST_F(Capture, TakesTheCopiedTextAndPutsTheUsersClipboardBack) {
  std::vector<std::string> shown;
  EXPECT_EQ(CaptureSelection(clipboard, system, [&](const std::string& text) { shown.push_back(text); }), "word");
  EXPECT_EQ(shown, (std::vector<std::string>{"word"}));
  EXPECT_EQ(system.log, (std::vector<std::string>{"Ctrl+C", "copy at 0"}));
  ASSERT_FALSE(system.pauses.empty());
  // The first pause must be the settling one, made once, before the keys are sent.
  EXPECT_EQ(system.pauses.front(), (std::pair{kCopySettleMs, 1}));
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
  // Every opening is matched by a close on the way out. No attempt fails here, so the two counts
  // can be compared directly.
  EXPECT_EQ(std::ranges::count(clipboard.log, "open"), std::ranges::count(clipboard.log, "close"));
}

TEST_F(Capture, ACopyWithoutTextGivesAnEmptyTextAndStillRestores) {
  system.copy = [this] { clipboard.Replace({{2, Bytes("picture")}}); };
  // An empty string says that a copy came but held no text; nullopt says that none came.
  EXPECT_EQ(CaptureSelection(clipboard, system), "");
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
}

TEST_F(Capture, NothingCopiedTakesNothingAndLeavesTheClipboardAlone) {
  system.copy = nullptr;
  EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
  EXPECT_TRUE(CtrlCSent());
  // The clock starts at 0, so it shows the settling time and the full wait for a copy.
  EXPECT_GE(system.now, kCopySettleMs + kCopyWaitMs) << "the copy was waited for";
  EXPECT_EQ(clipboard.content, user);  // never emptied, no markers
  EXPECT_EQ(std::ranges::count(clipboard.log, "empty"), 0);
}

TEST_F(Capture, RefusesCtrlCWhereItWouldInterruptOrBecomeAnotherShortcut) {
  struct Case {
    const char* windowClass;
    const char* program;
    bool modifierDown;
  };
  // The first three rows are terminals, known by class, by program and by both; the last is an
  // ordinary editor while a modifier key is held down.
  const Case cases[] = {{"ConsoleWindowClass", "conhost.exe", false},
                        {"Chrome_WidgetWin_1", "Tabby.exe", false},
                        {"KiTTY", "kitty.exe", false},
                        {"Edit", "notepad.exe", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowClass);
    system.log.clear();
    clipboard.log.clear();
    system.foregroundClass = c.windowClass;
    system.foregroundProgram = c.program;
    system.modifierDown = c.modifierDown;
    EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
    EXPECT_FALSE(CtrlCSent());
    // The refusal has to come before the clipboard is opened, so that not even a save is tried.
    EXPECT_TRUE(clipboard.log.empty());
  }
}

// Above means strictly higher: high against medium is, high against high is not. A denied token
// counts as above, whereas a level that could not be read for another reason does not, so the
// capture is still tried.
TEST(Integrity, AWindowAboveUsIsOneOfAHigherLevelOrOneWhoseTokenIsDenied) {
  using K = IntegrityReading::Kind;
  const struct {
    const char* what;
    IntegrityReading front;
    std::uint32_t own;
    bool above;
  } cases[] = {
      {"an ordinary program", {K::Level, kMediumIntegrity}, kMediumIntegrity, false},
      {"run as administrator", {K::Level, kHighIntegrity}, kMediumIntegrity, true},
      {"a system program", {K::Level, kSystemIntegrity}, kMediumIntegrity, true},
      {"a sandboxed browser", {K::Level, kLowIntegrity}, kMediumIntegrity, false},
      {"its token denied", {K::Denied, 0}, kMediumIntegrity, true},
      {"nothing to read", {K::Unknown, 0}, kMediumIntegrity, false},
      {"both as administrator", {K::Level, kHighIntegrity}, kHighIntegrity, false},
      {"we run as administrator", {K::Level, kMediumIntegrity}, kHighIntegrity, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunsAboveUs(c.front, c.own), c.above);
  }
}

TEST_F(Capture, AWindowAboveUsSendsNoCtrlCAndSaysWhy) {
  // The second class is also a terminal's, and the notice is expected there too: being above us
  // must be reported even where the terminal rule alone would have refused.
  for (const char* windowClass : {"Edit", "ConsoleWindowClass"}) {
    SCOPED_TRACE(windowClass);
    system.log.clear();
    clipboard.log.clear();
    system.foregroundClass = windowClass;
    system.foregroundAbove = true;
    int told = 0;
    EXPECT_EQ(CaptureSelection(clipboard, system, {}, {}, [&] { ++told; }), std::nullopt);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(CtrlCSent());
    EXPECT_TRUE(clipboard.log.empty());
    // The clock is not set back between the two passes, so this limit covers them together.
    EXPECT_LT(system.now, kCopySettleMs + kCopyWaitMs) << "no copy was waited for";
  }
  // The same fixture as an ordinary window: the capture works again and the notice stays silent.
  system.foregroundClass = "Edit";
  system.foregroundAbove = false;
  int told = 0;
  EXPECT_EQ(CaptureSelection(clipboard, system, {}, {}, [&] { ++told; }), "word");
  EXPECT_EQ(told, 0);
}

TEST_F(Capture, AKeyOfTheUsersBeforeTheCtrlCCouldGoSendsNone) {
  using P = FakeSystem::Press;
  for (const P press : {P::Key, P::CopyKeys, P::Button}) {
    SCOPED_TRACE(static_cast<int>(press));
    // Starts the clock, the log and the user's presses afresh. That also drops the copy from
    // SetUp, which is why it is set again.
    system = FakeSystem();
    system.copy = [this] { clipboard.Replace({{1, Text("word")}, {13, Utf16(u"word")}}); };
    clipboard.log.clear();
    // Falls due within the settling pause, so the press is noted before the capture decides
    // whether to send its keys.
    system.UserPresses(kCopySettleMs / 2, press);
    // A click (a second drag, say) is no key that Ctrl would turn into a shortcut.
    const bool sent = press == P::Button;
    EXPECT_EQ(CaptureSelection(clipboard, system).has_value(), sent);
    EXPECT_EQ(CtrlCSent(), sent);
    // Without Ctrl+C there is no reason to save, so the clipboard must not have been opened.
    EXPECT_EQ(clipboard.log.empty(), !sent);
  }
}

TEST_F(Capture, AClipboardThatStaysBusySendsNoCtrlC) {
  // Far more failures than the capture has attempts. What cannot be saved could not be put back
  // either, so no copy may be provoked.
  clipboard.failedOpensLeft = 1000;
  EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
  EXPECT_FALSE(CtrlCSent());
  EXPECT_EQ(clipboard.content, user);
}

TEST_F(Capture, ABrieflyBusyClipboardIsWaitedFor) {
  // The first two failures meet the save, the three set by the copy meet the reading of the new
  // text. Both have to be retried for the word to arrive.
  clipboard.failedOpensLeft = 2;
  system.copy = [this] {
    clipboard.Replace({{13, Utf16(u"word")}});
    clipboard.failedOpensLeft = 3;  // the copying program still holds it
  };
  EXPECT_EQ(CaptureSelection(clipboard, system), "word");
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
}

TEST_F(Capture, ASaveThatDidNotFinishInTimeGivesTheCaptureUp) {
  // As the program's save answers when an owner's render holds it up.
  EXPECT_EQ(CaptureSelection(clipboard, system, {}, [] { return std::optional<ClipboardSnapshot>{}; }), std::nullopt);
  // The save function passed in takes the place of the capture's own, and its empty answer must
  // stop everything before the keys go.
  EXPECT_FALSE(CtrlCSent());
  EXPECT_EQ(clipboard.content, user);
  EXPECT_TRUE(clipboard.log.empty()) << "the clipboard was opened";
}

TEST_F(Capture, AClipboardTooLargeToSaveIsNotTouched) {
  // One byte over the cap. Without a snapshot the old content would be lost, so Ctrl+C must not go
  // out.
  clipboard.Replace({{0xC010, ClipboardBytes(kSnapshotByteCap + 1)}});
  EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
  EXPECT_FALSE(CtrlCSent());
}

TEST_F(Capture, WaitsForALateCopyAndUndoesOneThatLandsAfterTheRestore) {
  struct Case {
    int copyDelayMs;
    // The last delay still shown is one poll short of the full wait. The two longer ones land
    // after the capture has given up but while it still watches, so no text is returned and the
    // clipboard is put back all the same.
    bool shown;  // came within the wait
  };
  const Case cases[] = {{0, true},
                        {10, true},
                        {150, true},
                        {400, true},
                        {900, true},
                        {kCopyWaitMs - kCopyPollMs, true},
                        {kCopyWaitMs + 50, false},
                        {kCopyWaitMs + kLateCopyWatchMs - 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copyDelayMs);
    // Also clears the markers that the restore of the previous case left behind.
    clipboard.Replace(user);
    system.copyDelayMs = c.copyDelayMs;
    system.log.clear();
    std::optional<std::string> shown;
    const auto text = CaptureSelection(clipboard, system, [&](const std::string& t) { shown = t; });
    EXPECT_EQ(text.has_value(), c.shown);
    EXPECT_EQ(shown.has_value(), c.shown);
    if (c.shown) {
      EXPECT_EQ(*shown, "word");
    }
    // The copy ran before CaptureSelection returned, which means that the capture goes on pausing
    // after it gave up.
    EXPECT_EQ(std::ranges::count_if(system.log, [](const std::string& e) { return e.starts_with("copy at"); }), 1)
        << "the copy landed during the capture";
    EXPECT_EQ(clipboard.WithoutMarkers(), user);
  }
}

// Which later change of the clipboard is undone: only one that nothing but
// our Ctrl+C can have caused. Times are from the capture's start; its keys
// go at kCopySettleMs, and the copy they cause lands copyDelayMs after.
TEST_F(Capture, UndoesOnlyWhatItsOwnCtrlCCaused) {
  // Times count from 0 because each case gets a new FakeSystem. kGaveUp is when the wait for the
  // copy ends, and kNone, being negative, cannot be mistaken for a time.
  constexpr int kKeys = kCopySettleMs, kGaveUp = kKeys + kCopyWaitMs, kNone = -1;
  using P = FakeSystem::Press;
  struct Case {
    const char* what;
    int copyDelayMs;  // our copy
    int userAtMs;     // a press of the user's
    // Once our copy has been taken, any press before a further change is enough to leave that
    // change alone. While ours is still awaited only a press that may copy does so: with ours due
    // at 400 and a press at 300, Ctrl+C or a click keeps the new content and a plain key does not.
    FakeSystem::Press press;
    int againAtMs;      // the clipboard changes once more
    // A change by another program is never ours, so it stays even when its text is the same.
    bool againByFront;  // by the program in front, not another one
    const char* againText;
    // Without knowledge of the user's keys a late change might be theirs, so it is left in place.
    // The first, awaited copy is still taken and shown.
    bool watched;               // the user's keys are known
    bool shown;                 // the capture took "word"
    // Independent of shown: a copy that came too late to be taken can still be undone.
    bool endsWithUsersContent;  // else with the last change
  };
  const Case cases[] = {
      {"the window in front copies the same text again", 0, kNone, P::Key, kKeys + 300, true, "word", true, true, true},
      {"... another text", 0, kNone, P::Key, kKeys + 300, true, "other", true, true, false},
      {"... after the watch", 0, kNone, P::Key, kKeys + kLateCopyWatchMs + 50, true, "word", true, true, false},
      {"... while the user's keys are unknown", 0, kNone, P::Key, kKeys + 300, true, "word", false, true, false},
      {"the user's real Ctrl+C, 0.3 s late", 0, kKeys + 300, P::CopyKeys, kKeys + 310, true, "word", true, true, false},
      {"the user's real Ctrl+C, 0.6 s late", 0, kKeys + 600, P::CopyKeys, kKeys + 610, true, "word", true, true, false},
      {"the user's real Ctrl+C, 1.2 s late", 0, kKeys + 1200, P::CopyKeys, kKeys + 1210, true, "word", true, true,
       false},
      {"a key of the user's, then a copy in front", 0, kKeys + 300, P::Key, kKeys + 400, true, "word", true, true,
       false},
      {"a copy in another program", 0, kNone, P::Key, kKeys + 300, false, "word", true, true, false},
      {"our copy after the wait gave up", kCopyWaitMs + 50, kNone, P::Key, kNone, true, "", true, false, true},
      {"... while the user's keys are unknown", kCopyWaitMs + 50, kNone, P::Key, kNone, true, "", false, false, false},
      {"... just after the user's Ctrl+C", kCopyWaitMs + 50, kGaveUp + 20, P::CopyKeys, kNone, true, "", true, false,
       false},
      {"the user's Ctrl+C while ours is awaited", 400, kKeys + 300, P::CopyKeys, kNone, true, "", true, true, false},
      {"a key of the user's while ours is awaited", 400, kKeys + 300, P::Key, kNone, true, "", true, true, true},
      {"a click of the user's while ours is awaited", 400, kKeys + 300, P::Button, kNone, true, "", true, true, false},
      {"a click, then a copy in front", 0, kKeys + 300, P::Button, kKeys + 400, true, "word", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clipboard.Replace(user);
    // Sets the clock back to 0, which the times in the table rely on, and removes events left over
    // from the case before.
    system = FakeSystem();
    system.userInput.watched = c.watched;
    system.copyDelayMs = c.copyDelayMs;
    system.copy = [this] {
      // The copy belongs to the program in front, so ownership is set together with the content.
      system.foregroundCopies = true;
      clipboard.Replace({{1, Text("word")}, {13, Utf16(u"word")}});
    };
    const std::string againText = c.againText;
    // Both formats, as in our own copy, so that word copied again is the same to the byte and only
    // its cause can tell the two apart. Widening character by character is enough for these ASCII
    // texts.
    const FakeClipboard::Content again = {{1, Text(againText)},
                                          {13, Utf16(std::u16string(againText.begin(), againText.end()))}};
    if (c.userAtMs != kNone) system.UserPresses(c.userAtMs, c.press);
    // The event refers to c and again, which live until the end of this round; the long pause
    // below runs it before then.
    if (c.againAtMs != kNone)
      system.Schedule(c.againAtMs, [&] {
        // Set before the content changes, so that the new owner is already known when the change
        // is noticed.
        system.foregroundCopies = c.againByFront;
        clipboard.Replace(again);
      });
    // Returns only after its watch for late changes, so many of the scheduled events have run
    // inside this call.
    const std::optional<std::string> text = CaptureSelection(clipboard, system);
    EXPECT_EQ(text.has_value(), c.shown);
    system.Pause(kCopyWaitMs + kLateCopyWatchMs);  // lets every change land
    if (c.endsWithUsersContent) {
      EXPECT_EQ(clipboard.WithoutMarkers(), user);
    } else {
      EXPECT_NE(clipboard.WithoutMarkers(), user);
    }
  }
}

TEST_F(Snapshot, FormatsNotReadWithinTheRenderBudgetAreGivenUp) {
  clipboard.Replace({{1, Text("a")}, {0xC001, Bytes("slow")}, {0xC002, Bytes("late")}});
  int reads = 0;
  // Asked before a read, the budget says yes for 0 and 1 and no at 2, so the third format is given
  // up. What was read until then still makes a snapshot.
  const auto snapshot = ClipboardSnapshot::Take(clipboard, kSnapshotByteCap, [&] { return reads++ < 2; });
  ASSERT_TRUE(snapshot);
  ASSERT_EQ(snapshot->saved().size(), 2u);
  EXPECT_EQ(snapshot->saved()[1].format, 0xC001u);
}

// A packed bitmap is a 40-byte header and 4 bytes a pixel. 65536 x 16384 is 2^30 pixels and so
// 2^32 bytes, which 32 bits would turn into 0 and let through; even 2147483647 squared times 4
// stays just below 2^64.
TEST(PackedDibBytes, TheSizeIsWorkedOutIn64BitsAndCheckedAgainstTheCap) {
  struct Case {
    std::int32_t width, height;
    bool accepted;
  };
  const Case cases[] = {
      {1920, 1080, true},    {1, 1, true},    {7680, 4320, false},  // 132 MB
      {65536, 16384, false},                                        // 4 GiB: 0 in 32 bits
      {32768, 32768, false},                                        // 4 GiB: 0 in 32 bits
      {0, 10, false},        {10, -1, false}, {2147483647, 2147483647, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const auto bytes = PackedDibBytes(c.width, c.height, kSnapshotByteCap);
    EXPECT_EQ(bytes.has_value(), c.accepted);
    if (bytes) {
      // The sides are widened before they are multiplied, so that the expected value cannot
      // overflow either. 1920 x 1080 gives 40 + 8294400 = 8294440.
      EXPECT_EQ(*bytes, 40u + 4u * static_cast<std::uint64_t>(c.width) * static_cast<std::uint64_t>(c.height));
    }
  }
  // The cap itself is allowed: 1024 x 1024 needs 4194344 bytes with the header, and one byte less
  // is refused.
  EXPECT_TRUE(PackedDibBytes(1024, 1024, 40 + 4 * 1024 * 1024));
  EXPECT_FALSE(PackedDibBytes(1024, 1024, 40 + 4 * 1024 * 1024 - 1));
}

}  // namespace
}  // namespace lorvane
