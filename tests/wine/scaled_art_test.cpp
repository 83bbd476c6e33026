// Pictures and icons at the display's scale: the embedded art drawn for each
// scale, a user's own picture enlarged with a smooth filter, and the tray
// icon at the small-icon size of its DPI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/gadget.h"
#include "app/pin_switch.h"
#include "app/tray_icon.h"
#include "resources/resource_ids.h"
#include "tests/wine/test_support.h"
#include "toolkit/embedded.h"
#include "toolkit/picture.h"
#include "toolkit/wide_text.h"
#include "toolkit/window_dpi.h"

namespace lorvane {
namespace {

constexpr int kArtIds[] = {IDR_BACKGROUND,    IDR_CLOSE_NORMAL,    IDR_CLOSE_HOVER, IDR_CLOSE_PRESSED, IDR_KNOB,
                           IDR_KNOB_LEFT,     IDR_KNOB_RIGHT,      IDR_TRACK,       IDR_LOGO,          IDR_ICON_NOTE,
                           IDR_ICON_KEYBOARD, IDR_ICON_MENU,       IDR_ICON_INFO,   IDR_ICON_BACK,     IDR_ABOUT,
                           IDR_TITLE_STRIP,   IDR_POPUP_TRANSLATE, IDR_POPUP_DRAG};

TEST(EmbeddedArt, At96DpiTheBytesAreThe100PercentFile) {
  for (const int id : kArtIds) {
    const auto art = EmbeddedArt(id, 96);
    const auto file = EmbeddedFile(id);
    ASSERT_FALSE(file.empty()) << id;
    EXPECT_EQ(art.data(), file.data()) << id;
    EXPECT_EQ(art.size(), file.size()) << id;
  }
}

// Every picture exists at every scale and is drawn at that scale's size, not
// a copy of the 100 % one.
TEST(EmbeddedArt, EachDpiGetsThePictureDrawnForItsScale) {
  struct Case {
    unsigned dpi;
    int percent;
  };
  const Case cases[] = {{97, 125}, {120, 125}, {144, 150}, {168, 175}, {192, 200}, {288, 200}};
  for (const int id : kArtIds) {
    const Picture base = Picture::FromBytes(EmbeddedFile(id));
    ASSERT_FALSE(base.empty()) << id;
    for (const Case& c : cases) {
      const Picture scaled = Picture::FromBytes(EmbeddedArt(id, c.dpi));
      ASSERT_FALSE(scaled.empty()) << id << " at " << c.dpi;
      EXPECT_LE(std::abs(scaled.width() * 100 - base.width() * c.percent), 100) << id << " at " << c.dpi;
      EXPECT_LE(std::abs(scaled.height() * 100 - base.height() * c.percent), 100) << id << " at " << c.dpi;
    }
  }
}

TEST(EmbeddedArt, AnIdWithoutScaledCopiesGivesItsOwnBytes) {
  const auto file = EmbeddedFile(IDI_TRAY);  // an ICON, no RCDATA: nothing at all
  EXPECT_TRUE(file.empty());
  EXPECT_TRUE(EmbeddedArt(IDI_TRAY, 144).empty());
}

// A 32 bpp BMP, black on the left half and white on the right.
std::vector<std::uint8_t> TwoTonePicture(int width, int height) {
  std::vector<std::uint8_t> bytes = testing_support::MakeBmp(width, height, 0xFF000000u);
  const std::size_t pixels = bytes.size() - static_cast<std::size_t>(width) * height * 4;
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x)
      std::memset(bytes.data() + pixels + (static_cast<std::size_t>(y) * width + x) * 4, 0xFF, 4);
  return bytes;
}

// Top-down 0xAARRGGBB pixels of a decoded picture.
const std::uint32_t* PixelsOf(const Picture& picture) {
  DIBSECTION section{};
  if (GetObjectW(picture.bitmap(), sizeof(section), &section) != sizeof(section)) return nullptr;
  return static_cast<const std::uint32_t*>(section.dsBm.bmBits);
}

TEST(UserPictureAtDpi, IsEnlargedSmoothlyWithOpaqueEdges) {
  const auto bytes = TwoTonePicture(40, 20);
  const Picture scaled = Picture::FromBytesAtDpi(bytes, 144, 1000, 1000);
  ASSERT_EQ(scaled.width(), 60);
  ASSERT_EQ(scaled.height(), 30);
  const std::uint32_t* pixels = PixelsOf(scaled);
  ASSERT_NE(pixels, nullptr);
  // The filter reads mirrored pixels past the edges, not transparent ones.
  for (const int at : {0, 59, 29 * 60, 29 * 60 + 59}) EXPECT_EQ(pixels[at] >> 24, 0xFFu) << at;
  // Smooth: the step from black to white passes through greys.
  bool grey = false;
  for (int x = 0; x < 60; ++x) {
    const std::uint32_t green = (pixels[15 * 60 + x] >> 8) & 0xFF;
    grey = grey || (green > 0x20 && green < 0xE0);
  }
  EXPECT_TRUE(grey);
}

TEST(UserPictureAtDpi, KeepsTheScaledCornerAndIsUnchangedAt96) {
  const auto bytes = TwoTonePicture(400, 300);
  const Picture kept = Picture::FromBytesAtDpi(bytes, 144, 377, 257);
  EXPECT_EQ(kept.width(), 377);
  EXPECT_EQ(kept.height(), 257);

  const Picture at96 = Picture::FromBytesAtDpi(bytes, 96, 251, 171);
  const Picture plain = Picture::FromBytes(bytes, 251, 171);
  ASSERT_EQ(at96.width(), 251);
  ASSERT_EQ(at96.height(), 171);
  ASSERT_EQ(plain.width(), 251);
  EXPECT_EQ(std::memcmp(PixelsOf(at96), PixelsOf(plain), 251 * 171 * 4), 0);
}

// The sizes the tray's icon file holds, from its RT_GROUP_ICON directory.
std::vector<int> TrayIconSizes() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDI_TRAY), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
  if (!group) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, group)));
  std::vector<int> sizes(static_cast<std::size_t>(bytes[4] | (bytes[5] << 8)));
  for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = bytes[6 + i * 14] == 0 ? 256 : bytes[6 + i * 14];
  return sizes;
}

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  const UniqueBitmap colour(info.hbmColor);
  const UniqueBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  GetObjectW(mask.get(), sizeof(bitmap), &bitmap);
  return bitmap.bmWidth;
}

TEST(TrayIconImage, TheFileHoldsEverySmallIconSizeUpTo250Percent) {
  EXPECT_EQ(TrayIconSizes(), (std::vector<int>{16, 20, 24, 32, 40}));
}

TEST(TrayIconImage, SmallIconSizeFollowsTheDpi) {
  EXPECT_EQ(SmallIconSize(96), 16);
  EXPECT_EQ(SmallIconSize(120), 20);
  EXPECT_EQ(SmallIconSize(144), 24);
  EXPECT_EQ(SmallIconSize(192), 32);
}

TEST(TrayIconImage, IsLoadedAtItsDpiAndReloadedWhenItChanges) {
  const UniqueWindow owner(
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(owner);
  TrayIcon tray;
  tray.Add(owner.get(), WM_APP, IDI_TRAY, "Lorvane");
  ASSERT_NE(tray.icon(), nullptr);
  EXPECT_EQ(IconWidth(tray.icon()), SmallIconSize(WindowDpi(owner.get())));

  tray.ReloadIcon(144);
  EXPECT_EQ(IconWidth(tray.icon()), 24);
  tray.ReloadIcon(240);
  EXPECT_EQ(IconWidth(tray.icon()), SmallIconSize(240));
  tray.Remove();
}

// As Windows tells a window that moved to a monitor of another scale, with
// the size the system would suggest.
void MoveToDpi(HWND window, unsigned dpi) {
  RECT now;
  GetWindowRect(window, &now);
  RECT suggested{now.left, now.top, now.left + MulDiv(251, static_cast<int>(dpi), 96),
                 now.top + MulDiv(168, static_cast<int>(dpi), 96)};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

bool SamePixels(const Picture& shown, std::span<const std::uint8_t> file) {
  const Picture expected = Picture::FromBytes(file);
  return shown.width() == expected.width() && shown.height() == expected.height() &&
         std::memcmp(PixelsOf(shown), PixelsOf(expected),
                     static_cast<std::size_t>(expected.width()) * expected.height() * 4) == 0;
}

// After WM_DPICHANGED the panels, the knob at the end it reached and the tray
// icon all show what was drawn for the new DPI, and come back with the old one.
TEST(GadgetArtAtDpi, EveryPictureAndTheTrayIconFollowTheDpi) {
  testing_support::StartedGadget started;
  ASSERT_TRUE(started.setUp());
  // The first click slides the knob to the unpinned end, whose picture it shows.
  started.parts().pinSwitch.ToggleSwitch();
  while (started.parts().pinSwitch.slideSwitch().knobX() != SlideSwitch::kUnpinnedX)
    started.parts().pinSwitch.SlideSwitchTick();

  // The settings panel gets its picture when it is first shown.
  started.parts().panels.ShowSettingsPanel();
  started.parts().panels.ShowMainPanel();

  for (const unsigned dpi : {144u, 96u}) {
    MoveToDpi(started.handle(), dpi);
    EXPECT_TRUE(SamePixels(started.ui().背景图片.picture(), EmbeddedArt(IDR_BACKGROUND, dpi))) << dpi;
    EXPECT_TRUE(SamePixels(started.ui().设置.picture(), EmbeddedArt(IDR_BACKGROUND, dpi))) << dpi;
    EXPECT_TRUE(SamePixels(started.ui().图片框1.picture(), EmbeddedArt(IDR_KNOB_LEFT, dpi))) << dpi;
    EXPECT_EQ(IconWidth(started.parts().trayIcon.icon()), SmallIconSize(dpi));
  }
}

TEST(GadgetArtAtDpi, TheUsersPictureIsDecodedAgainAtTheNewDpi) {
  const testing_support::TempDir dir;
  testing_support::StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.parts().background.ShowFile(FromUtf8(dir.Write("mine.bmp", testing_support::MakeBmp(20, 10, 0xFF336699u))));
  started.parts().background.Settle();
  ASSERT_EQ(started.ui().背景图片.picture().width(), 20);

  MoveToDpi(started.handle(), 144);
  started.parts().background.Settle();
  EXPECT_EQ(started.ui().背景图片.picture().width(), 30);
  EXPECT_EQ(started.ui().背景图片.picture().height(), 15);
}

}  // namespace
}  // namespace lorvane
