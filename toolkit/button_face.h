// The portable half of the image button: which image a draw state shows,
// where an image goes inside the control, and how the draw state follows the
// window messages. No windows.h: the Win32 side feeds it and applies the
// steps it returns.
#pragma once
#include <cstdint>

namespace lorvane {

// Values of the control's draw-state property.
enum DrawState : int { kStateNormal = 0, kStateHover = 1, kStatePressed = 2, kStateDisabled = 3 };

// Image placement (the back-type property).
enum BackType : int { kBackOwnSize = 0, kBackStretch = 1, kBackFitCentred = 2 };

struct FittedSize {
  int width;
  int height;
  bool operator==(const FittedSize&) const = default;
};

// Shrinks an image to fit a box, never enlarging it, keeping its aspect ratio.
FittedSize FitSize(int imageWidth, int imageHeight, int boxWidth, int boxHeight);

struct PlacedImage {
  float x, y, width, height;
  bool operator==(const PlacedImage&) const = default;
};

// Where an image of iw × ih goes inside a control of w × h for a placement.
PlacedImage PlaceImage(int backType, float imageWidth, float imageHeight, int width, int height);

// The four image slots of a control, as they are stored (0 = none).
struct StateImages {
  std::uintptr_t normal = 0, hover = 0, pressed = 0, disabled = 0;
};

// The image a state shows: its own slot, else the normal one (0 when none).
std::uintptr_t StateImage(const StateImages& images, int state);

// The messages the image button reacts to, told apart by the Win32 side.
enum class ButtonMessage {
  Paint,
  EraseBackground,
  NcPaint,
  MouseMove,
  MouseLeave,
  LeftButtonDown,
  LeftButtonUp,
  SetState,  // BM_SETSTATE; argument: its wParam
  SetFocus,
  KillFocus,
  Enable,  // WM_ENABLE; argument: its wParam (non-zero = enabled)
  Other,
};

struct ButtonStatus {
  int state = kStateNormal;
  bool focused = false;
  bool operator==(const ButtonStatus&) const = default;
};

// What the window procedure does with one message.
struct DrawStep {
  bool savedFirst = true;   // run the saved procedure first and return its result
  long result = 0;          // the result otherwise
  bool paint = false;       // capture the background and compose the face
  bool trackLeave = false;  // ask for a leave notification
  bool storeState = false;  // the state changed or was written again
  bool storeFocus = false;
  bool repaint = false;  // compose the face straight onto the window
};

// The draw state of one control, advanced by the messages it gets. For the
// messages the saved procedure sees first, feed the status read after it ran.
class DrawStateMachine {
 public:
  explicit DrawStateMachine(ButtonStatus status = {}) : status_(status) {}
  DrawStep Feed(ButtonMessage message, std::uintptr_t argument = 0);
  const ButtonStatus& status() const { return status_; }

  // The saved procedure runs before these messages are handled.
  static bool SavedProcFirst(ButtonMessage message);

 private:
  // Stores state; repaints when it changed, or anyway when forced.
  void SetDrawState(DrawStep& step, int state, bool force);

  ButtonStatus status_;
};

}  // namespace lorvane
