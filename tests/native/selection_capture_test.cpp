/*
 * Runs the capture code against two in-memory fakes, so no real clipboard, keyboard or window is
 * needed. FakeSystem's copy keys run a callback that replaces FakeClipboard's content and raises
 * its sequence number, much as a foreground program's copy would. Both fakes keep logs, from which
 * the tests read order, retries and whether opens and closes match. The Snapshot tests hold the
 * clipboard open throughout, while the Capture tests start with it closed because CaptureSelection
 * opens it itself. Expectations inside FakeClipboard fail whichever test reads, writes or closes
 * it while it is not open.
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

#include "translate/capture_worker.h"
#include "translate/clipboard_snapshot.h"
#include "translate/selection_capture.h"
#include "translate/selection_gesture.h"

namespace lorvane {
namespace {

namespace cf = clipboard_format;

// There is no distance threshold: (40, 50) to (41, 50) already counts, and so does a move in y
// alone.
TEST(SelectionGesture, OnlyAReleaseAwayFromThePressCounts) {
  struct Step {
    bool press;
    ScreenPoint at;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool lastReleaseCounts;
  };
  const Case cases[] = {
      {"click", {{true, {40, 50}}, {false, {40, 50}}}, false},
      {"double-click without movement",
       {{true, {40, 50}}, {false, {40, 50}}, {true, {40, 50}}, {false, {40, 50}}},
       false},
      {"one pixel in x", {{true, {40, 50}}, {false, {41, 50}}}, true},
      {"one pixel in y", {{true, {40, 50}}, {false, {40, 49}}}, true},
      {"drag back to the press point", {{true, {40, 50}}, {false, {40, 50}}}, false},
      {"the latest press decides", {{true, {1, 1}}, {true, {40, 50}}, {false, {40, 50}}}, false},
      {"release with no press seen, away from (0, 0)", {{false, {7, 0}}}, true},
      {"release with no press seen, at (0, 0)", {{false, {0, 0}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new gesture for each case, since the press point outlives a release. The last two cases
    // depend on an untouched gesture comparing against (0, 0).
    SelectionGesture gesture;
    bool counted = false;
    for (const Step& step : c.steps) {
      if (step.press)
        gesture.Press(step.at);
      else
        counted = gesture.Release(step.at);
    }
    EXPECT_EQ(counted, c.lastReleaseCounts);
  }
}

// The capture blocks until the test sets mayEnd, so the running state lasts as long as the checks
// need and no sleep is involved.
TEST(CaptureWorker, RunsOneCaptureAtATimeOnItsThreadAndDropsRequestsMeanwhile) {
  // Declared before the worker and so destroyed after it, because the capture holds references to
  // all of these.
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, mayEnd = false;
  int runs = 0;
  std::thread::id ranOn;
  CaptureWorker worker([&] {
    std::unique_lock lock(mutex);
    ++runs;
    ranOn = std::this_thread::get_id();
    started = true;
    changed.notify_all();
    // Waiting gives up the mutex, which lets the test thread see started and set mayEnd.
    changed.wait(lock, [&] { return mayEnd; });
  });
  ASSERT_TRUE(worker.Request());
  // The worker's thread may or may not have picked up the first request by now; the second is
  // refused either way.
  EXPECT_FALSE(worker.Request()) << "asked for, not yet running";
  {
    std::unique_lock lock(mutex);
    // The predicate also covers a capture that signalled before this wait began.
    changed.wait(lock, [&] { return started; });
  }
  EXPECT_FALSE(worker.Request()) << "running";
  EXPECT_TRUE(worker.Busy());
  {
    std::lock_guard lock(mutex);
    mayEnd = true;
  }
  changed.notify_all();
  // Once this returns the capture is over, so runs and ranOn are read below without the mutex.
  worker.WaitIdle();
  EXPECT_FALSE(worker.Busy());
  // One run for three requests: the two refused ones were dropped, not queued for later.
  EXPECT_EQ(runs, 1);
  EXPECT_NE(ranOn, std::this_thread::get_id());

  // mayEnd is still true, so this second capture ends without another signal.
  EXPECT_TRUE(worker.Request()) << "idle again";
  worker.WaitIdle();
  EXPECT_EQ(runs, 2);
}

// A byte copy of data that holds a handle would copy the handle's value and not the object behind
// it, so such formats must be refused. Both ends of each refused range are listed, and 0xBFFF and
// 0xC000 sit on either side of the line where registered formats begin.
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
// Adds the NUL that ends clipboard text, so "word" becomes five bytes.
ClipboardBytes Text(const std::string& text) { return Bytes(text + '\0'); }
// CF_UNICODETEXT: UTF-16LE units and the NUL unit.
ClipboardBytes Utf16(std::u16string_view text) {
  ClipboardBytes bytes;
  // Low byte first: u'w' is 0x0077 and becomes 0x77, 0x00.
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

  // Logs the attempt before deciding whether it fails, so the number of "open" entries is the
  // number of tries, not of successes.
  bool Open() override {
    log.push_back("open");
    if (failedOpensLeft > 0) {
      --failedOpensLeft;
      return false;
    }
    EXPECT_FALSE(open_);
    open_ = true;
    return true;
  }
  void Close() override {
    // Catches a caller that closes after a failed open, or closes twice.
    EXPECT_TRUE(open_);
    open_ = false;
    log.push_back("close");
  }
  // Unlike the calls that touch content, this one may be made while the clipboard is closed.
  std::uint32_t SequenceNumber() const override { return sequence_; }
  std::vector<unsigned> Formats() override {
    EXPECT_TRUE(open_);
    std::vector<unsigned> formats;
    for (const auto& [format, data] : content) formats.push_back(format);
    return formats;
  }
  // Leaves out unchanged unless it returns Copied. Data of exactly maxBytes still fits.
  ClipboardRead Read(unsigned format, std::size_t maxBytes, ClipboardBytes& out) override {
    EXPECT_TRUE(open_);
    if (unavailable.count(format)) return ClipboardRead::Unavailable;
    for (const auto& [f, data] : content) {
      if (f != format) continue;
      if (data.size() > maxBytes) return ClipboardRead::TooLarge;
      out = data;
      return ClipboardRead::Copied;
    }
    return ClipboardRead::Unavailable;
  }
  bool Empty() override {
    EXPECT_TRUE(open_);
    log.push_back("empty");
    // Emptying raises the sequence number through Replace; the writes that follow do not raise it
    // again.
    Replace({});
    return true;
  }
  bool Write(unsigned format, const ClipboardBytes& data) override {
    EXPECT_TRUE(open_);
    // Appends without looking for the same format, so a format written twice is visible as two
    // entries.
    content.emplace_back(format, data);
    return true;
  }
  unsigned RegisterFormat(const std::string& name) override {
    // A known name keeps its number. New ones count up from 0xC100, within the registered range,
    // as size() is taken before the entry goes in.
    auto [at, added] = registered_.emplace(name, 0xC100u + static_cast<unsigned>(registered_.size()));
    return at->second;
  }

  // Another program's copy.
  void Replace(Content next) {
    // Ignores open_ and logs nothing, so an "empty" entry in the log comes only from a call to
    // Empty.
    content = std::move(next);
    ++sequence_;
  }
  // Keeps the order of the remaining entries, so comparing the result with the user's content
  // checks order as well.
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

  Content content;
  // Formats still lists these, but Read cannot deliver them, as when an owner promised data and
  // fails to render it.
  std::set<unsigned> unavailable;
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
    // The fourth of five attempts succeeds, which makes three pauses. The inner scope ends before
    // the log is read, so that the destructor has already closed.
    clipboard.failedOpensLeft = 3;
    OpenedClipboard open(clipboard, pause, {.attempts = 5, .pauseMs = 20});
    EXPECT_TRUE(open);
  }
  EXPECT_EQ(pauses, (std::vector<int>{20, 20, 20}));
  EXPECT_EQ(clipboard.log.back(), "close");

  clipboard.log.clear();
  pauses.clear();
  {
    clipboard.failedOpensLeft = 5;
    OpenedClipboard open(clipboard, pause, {.attempts = 5, .pauseMs = 20});
    EXPECT_FALSE(open);
  }
  EXPECT_EQ(std::ranges::count(clipboard.log, "open"), 5);
  EXPECT_EQ(std::ranges::count(clipboard.log, "close"), 0);
  // Five attempts have four gaps between them; there is no pause after the last failure.
  EXPECT_EQ(pauses.size(), 4u);
}

// Take and PutBack expect a clipboard that is already open, and opening it again would fail the
// fake's check, so the fixture opens and closes around each test.
class Snapshot : public ::testing::Test {
 protected:
  void SetUp() { clipboard.Open(); }
  void TearDown() { clipboard.Close(); }
  unsigned Marker(int i) { return clipboard.RegisterFormat(kHistoryMarkingFormats[i]); }
  FakeClipboard clipboard;
};

TEST_F(Snapshot, PutsBackEveryCopyableFormatMarkedForNoHistory) {
  const FakeClipboard::Content user = {{13, Bytes("u\0t\0")}, {1, Text("text")},           {0xC123, Bytes("private")},
                                       {15, Bytes("files")},  {2, Bytes("bitmap as DIB")}, {14, Bytes("EMF")}};
  clipboard.Replace(user);
  // Placed between copyable formats, so that leaving it out must not disturb the order of its
  // neighbours.
  clipboard.content.insert(clipboard.content.begin() + 2, {3, Bytes("metafile handle")});
  clipboard.content.push_back({0x200, Bytes("private handle")});
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);

  // Different content has to be cleared away first, or the selection's text would remain beside
  // the restored formats.
  clipboard.Replace({{1, Text("copied selection")}});
  ASSERT_TRUE(snapshot->PutBack(clipboard));
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
  for (int i : {0, 1}) EXPECT_EQ(clipboard.DataOf(Marker(i)), ClipboardBytes(4, 0));
}

TEST_F(Snapshot, MarkersAlreadyThereAreNotDoubled) {
  clipboard.Replace({{1, Text("a")}, {Marker(0), ClipboardBytes(4, 0)}});
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);
  snapshot->PutBack(clipboard);
  // Counts entries instead of looking one up, because the fake would keep a second marker next to
  // the saved one.
  EXPECT_EQ(std::ranges::count_if(clipboard.content, [&](const auto& e) { return e.first == Marker(0); }), 1);
}

// A snapshot without formats is still a valid snapshot, not a failure, and putting it back has to
// remove what was copied since.
TEST_F(Snapshot, AnEmptyClipboardComesBackEmpty) {
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);
  clipboard.Replace({{1, Text("copied")}});
  snapshot->PutBack(clipboard);
  EXPECT_TRUE(clipboard.WithoutMarkers().empty());
}

TEST_F(Snapshot, MoreThanTheCapInAllIsNotSaved) {
  clipboard.Replace({{1, ClipboardBytes(600)}, {0xC001, ClipboardBytes(500)}});
  // The cap applies to the sum: 600 + 500 = 1100 just fits, while 1099 refuses although each
  // format alone would fit.
  EXPECT_TRUE(ClipboardSnapshot::Take(clipboard, 1100));
  EXPECT_FALSE(ClipboardSnapshot::Take(clipboard, 1099));
}

// A failed read drops that one format, whereas exceeding the cap gives up the whole snapshot.
TEST_F(Snapshot, AFormatItsOwnerCannotRenderIsLeftOut) {
  clipboard.Replace({{1, Text("a")}, {0xC001, Bytes("delayed")}});
  clipboard.unavailable = {0xC001};
  const auto snapshot = ClipboardSnapshot::Take(clipboard);
  ASSERT_TRUE(snapshot);
  ASSERT_EQ(snapshot->saved().size(), 1u);
  EXPECT_EQ(snapshot->saved()[0].format, 1u);
}

// The window in front and the keyboard. Ctrl+C runs the foreground
// program's copy, if it has one.
class FakeSystem final : public CaptureSystem {
 public:
  // Only records the pause, so the tests take no real time and can compare the exact waits.
  void Pause(int ms) override { log.push_back("pause " + std::to_string(ms)); }
  std::string ForegroundWindowClass() override { return foregroundClass; }
  bool ShortcutModifierDown() override { return modifierDown; }
  void SendCopyKeys() override {
    log.push_back("Ctrl+C");
    // An empty callback is a program with nothing selected: the keys are sent but the clipboard
    // does not change.
    if (copy) copy();
  }

  std::string foregroundClass = "Edit";
  bool modifierDown = false;
  std::function<void()> copy;
  std::vector<std::string> log;
};

class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    clipboard.Replace(user);
    system.copy = [this] { clipboard.Replace({{1, Text("word")}, {13, Utf16(u"word")}}); };
  }
  // Exactly one: a second Ctrl+C would make this false too.
  bool CtrlCSent() const { return std::ranges::count(system.log, "Ctrl+C") == 1; }

  const FakeClipboard::Content user = {{1, Text("secret")}, {0xC010, Bytes("rich")}};
  FakeClipboard clipboard;
  FakeSystem system;
};

TEST_F(Capture, TakesTheCopiedTextAndPutsTheUsersClipboardBack) {
  EXPECT_EQ(CaptureSelection(clipboard, system), "word");
  EXPECT_EQ(system.log, (std::vector<std::string>{"pause 100", "Ctrl+C", "pause 100"}));
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
  // No open fails in this test, so equal counts mean that every opening was closed.
  EXPECT_EQ(std::ranges::count(clipboard.log, "open"), std::ranges::count(clipboard.log, "close"));
}

// An empty text means that something was copied but held no text, which callers can tell from the
// nullopt for no copy at all.
TEST_F(Capture, ACopyWithoutTextGivesAnEmptyTextAndStillRestores) {
  system.copy = [this] { clipboard.Replace({{2, Bytes("picture")}}); };
  EXPECT_EQ(CaptureSelection(clipboard, system), "");
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
}

TEST_F(Capture, NothingCopiedTakesNothingAndLeavesTheClipboardAlone) {
  system.copy = nullptr;
  EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
  EXPECT_TRUE(CtrlCSent());
  EXPECT_EQ(clipboard.content, user);  // never emptied, no markers
  EXPECT_EQ(std::ranges::count(clipboard.log, "empty"), 0);
}

// In a console Ctrl+C interrupts the running program, and a held Shift or Alt would turn it into
// another shortcut. The last row keeps an accepted window class so that only the modifier can
// cause the refusal.
TEST_F(Capture, RefusesCtrlCWhereItWouldInterruptOrBecomeAnotherShortcut) {
  struct Case {
    const char* foreground;
    bool modifierDown;
  };
  const Case cases[] = {{"ConsoleWindowClass", false},
                        {"CASCADIA_HOSTING_WINDOW_CLASS", false},
                        {"mintty", false},
                        {"PuTTY", false},
                        {"VirtualConsoleClass", false},
                        {"WineConsoleClass", false},
                        {"Edit", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foreground);
    system.log.clear();
    clipboard.log.clear();
    system.foregroundClass = c.foreground;
    system.modifierDown = c.modifierDown;
    EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
    EXPECT_FALSE(CtrlCSent());
    // The refusal comes before the clipboard is even opened.
    EXPECT_TRUE(clipboard.log.empty());
  }
}

// Without an opening nothing can be saved, and a copy sent anyway would overwrite content that
// could not be put back.
TEST_F(Capture, AClipboardThatStaysBusySendsNoCtrlC) {
  clipboard.failedOpensLeft = 1000;
  EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
  EXPECT_FALSE(CtrlCSent());
  EXPECT_EQ(clipboard.content, user);
}

// Two failures delay the first opening and three more, set as the keys are sent, delay the next,
// so both sides of the copy have to retry. The text arrives as CF_UNICODETEXT alone.
TEST_F(Capture, ABrieflyBusyClipboardIsWaitedFor) {
  clipboard.failedOpensLeft = 2;
  system.copy = [this] {
    clipboard.Replace({{13, Utf16(u"word")}});
    clipboard.failedOpensLeft = 3;  // the copying program still holds it
  };
  EXPECT_EQ(CaptureSelection(clipboard, system), "word");
  EXPECT_EQ(clipboard.WithoutMarkers(), user);
}

TEST_F(Capture, AClipboardTooLargeToSaveIsNotTouched) {
  // A single byte over the cap is enough. The keys must not be sent, because the copy would
  // replace content that was not saved.
  clipboard.Replace({{0xC010, ClipboardBytes(kSnapshotByteCap + 1)}});
  EXPECT_EQ(CaptureSelection(clipboard, system), std::nullopt);
  EXPECT_FALSE(CtrlCSent());
}

}  // namespace
}  // namespace lorvane
