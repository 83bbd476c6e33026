// The image button's portable half: image placement, the image each draw
// state shows, and the draw state following the window messages.
#include "toolkit/button_face.h"

#include <gtest/gtest.h>

#include <vector>

namespace lorvane {
namespace {

// The tighter side sets the scale and the other is cut to a whole number: 41x3 in 40x40 gives 3 *
// 40 / 41 = 2.93, so 2, and 3x200 gives a width of 0.6, so 0.
TEST(FitSize, ShrinksToTheBoxKeepingTheAspectAndNeverEnlarges) {
  struct Case {
    int iw, ih, bw, bh;
    FittedSize expected;
  };
  const Case cases[] = {
      {100, 50, 40, 40, {40, 20}}, {30, 60, 40, 40, {20, 40}}, {20, 10, 40, 40, {20, 10}},
      {25, 25, 40, 40, {25, 25}},  {41, 3, 40, 40, {40, 2}},   {3, 200, 40, 40, {0, 40}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitSize(c.iw, c.ih, c.bw, c.bh), c.expected) << c.iw << "x" << c.ih;
}

// Half the leftover goes on each side and fractions are dropped: a 25-pixel image in 40 leaves 15,
// so it starts at 7.
TEST(PlaceImage, CentresTheFittedImageInA40By40Control) {
  struct Case {
    float iw, ih;
    PlacedImage expected;
  };
  const Case cases[] = {
      {100, 50, {0, 10, 40, 20}},
      {30, 60, {10, 0, 20, 40}},
      {20, 10, {10, 15, 20, 10}},
      {25, 25, {7, 7, 25, 25}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceImage(kBackFitCentred, c.iw, c.ih, 40, 40), c.expected) << c.iw;
}

TEST(PlaceImage, StretchesOrKeepsTheOwnSizeEvenWhenLarger) {
  EXPECT_EQ(PlaceImage(kBackStretch, 100, 50, 39, 20), (PlacedImage{0, 0, 39, 20}));
  EXPECT_EQ(PlaceImage(kBackOwnSize, 100, 50, 39, 20), (PlacedImage{0, 0, 100, 50}));
  // Mode 7 gets the same placement as kBackOwnSize: the image's own 28x20 at the origin.
  EXPECT_EQ(PlaceImage(7, 28, 20, 39, 20), (PlacedImage{0, 0, 28, 20}));
}

TEST(StateImage, FallsBackToTheNormalImage) {
  // Each image is numbered one above its state, so state 2 must yield 3; a 0 stands for an image
  // that is not set.
  const StateImages all{1, 2, 3, 4};
  const StateImages normalOnly{1, 0, 0, 0};
  for (int state = 0; state <= 3; ++state) {
    EXPECT_EQ(StateImage(all, state), static_cast<std::uintptr_t>(state + 1));
    EXPECT_EQ(StateImage(normalOnly, state), 1u);
  }
  // A state outside 0..3 gets the normal image. The fallback goes no further than that: with the
  // normal image at 0, the result is 0 although state 1 has an image.
  EXPECT_EQ(StateImage(all, 9), 1u);
  EXPECT_EQ(StateImage(StateImages{0, 2, 0, 0}, kStateDisabled), 0u);
}

// One row per message of the button's window procedure.
TEST(DrawStateMachine, FollowsEveryMessageRow) {
  using M = ButtonMessage;
  struct Row {
    const char* what;
    ButtonStatus before;
    M message;
    std::uintptr_t argument;
    ButtonStatus after;
    bool savedFirst, repaint, trackLeave;
    long result;
  };
  // States run 0 normal, 1 hovered, 2 pressed, 3 disabled. LeftButtonUp goes from 2 to 1 and from
  // 1 to 0, whereas SetState 0 ends on 1 with focus and on 0 without. KillFocus takes a hovered
  // button to 0 but leaves a pressed one at 2.
  const Row rows[] = {
      {"paint", {1, false}, M::Paint, 0, {1, false}, false, false, false, 0},
      {"erase", {0, false}, M::EraseBackground, 0, {0, false}, false, false, false, 1},
      {"ncpaint", {0, false}, M::NcPaint, 0, {0, false}, false, false, false, 0},
      {"enter", {0, false}, M::MouseMove, 0, {1, false}, true, true, true, 0},
      {"move while hovered", {1, false}, M::MouseMove, 0, {1, false}, true, false, false, 0},
      {"move while pressed", {2, true}, M::MouseMove, 0, {2, true}, true, false, false, 0},
      {"leave", {1, false}, M::MouseLeave, 0, {0, false}, true, true, false, 0},
      {"leave while normal", {0, false}, M::MouseLeave, 0, {0, false}, true, true, false, 0},
      {"down", {1, false}, M::LeftButtonDown, 0, {2, false}, true, true, false, 0},
      {"up after press", {2, true}, M::LeftButtonUp, 0, {1, true}, true, true, false, 0},
      {"up when hovered", {1, true}, M::LeftButtonUp, 0, {0, true}, true, true, false, 0},
      {"setstate 1", {1, false}, M::SetState, 1, {2, false}, true, true, false, 0},
      {"setstate 0 focused", {2, true}, M::SetState, 0, {1, true}, true, true, false, 0},
      {"setstate 0 unfocused", {2, false}, M::SetState, 0, {0, false}, true, true, false, 0},
      {"setstate unchanged", {0, false}, M::SetState, 0, {0, false}, true, true, false, 0},
      {"focus while pressed", {2, false}, M::SetFocus, 0, {1, true}, false, true, false, 0},
      {"focus while normal", {0, false}, M::SetFocus, 0, {0, true}, false, false, false, 0},
      {"unfocus while hovered", {1, true}, M::KillFocus, 0, {0, false}, false, true, false, 0},
      {"unfocus while pressed", {2, true}, M::KillFocus, 0, {2, false}, false, false, false, 0},
      {"disable", {1, false}, M::Enable, 0, {3, false}, true, true, false, 0},
      {"enable", {3, false}, M::Enable, 1, {0, false}, true, true, false, 0},
      {"other", {1, true}, M::Other, 0, {1, true}, true, false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DrawStateMachine machine(row.before);
    const DrawStep step = machine.Feed(row.message, row.argument);
    EXPECT_EQ(machine.status(), row.after);
    EXPECT_EQ(step.savedFirst, row.savedFirst);
    EXPECT_EQ(step.repaint, row.repaint);
    EXPECT_EQ(step.trackLeave, row.trackLeave);
    EXPECT_EQ(step.paint, row.message == M::Paint);
    // The result is compared just for rows without savedFirst; the 0 in the other rows is a
    // filler.
    if (!step.savedFirst) {
      EXPECT_EQ(step.result, row.result);
    }
    // A focus change alone does not count: "focus while normal" alters focused but must not set
    // storeState, and "setstate unchanged" repaints without storing.
    EXPECT_EQ(step.storeState, row.after.state != row.before.state);
  }
}

// A click on a standard push button, as its own procedure drives it: the
// focus arrives and BM_SETSTATE comes inside the button-down and -up.
TEST(DrawStateMachine, AClickEndsOnTheNormalFace) {
  using M = ButtonMessage;
  DrawStateMachine machine;
  std::vector<int> states;
  for (auto [message, argument] : {std::pair{M::MouseMove, 0u},
                                   {M::SetFocus, 0u},
                                   {M::SetState, 1u},
                                   {M::LeftButtonDown, 0u},
                                   {M::SetState, 0u},
                                   {M::LeftButtonUp, 0u}}) {
    machine.Feed(message, argument);
    // Repeats are folded, so six messages leave four entries. The move gives 1, SetState 1 gives 2
    // and button-down keeps it; SetState 0 returns to 1 because the focus arrived earlier, and
    // button-up takes that to 0.
    if (states.empty() || states.back() != machine.status().state) states.push_back(machine.status().state);
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_TRUE(machine.status().focused);
}

}  // namespace
}  // namespace lorvane
