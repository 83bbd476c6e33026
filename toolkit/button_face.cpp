#include "toolkit/button_face.h"

namespace lorvane {

// Limits the width first, then the height that results, so both end up within the box. A 400 × 300
// image in a 200 × 100 box becomes 200 × 150, then 133 × 100, fractions being cut off.
FittedSize FitSize(int imageWidth, int imageHeight, int boxWidth, int boxHeight) {
  FittedSize size{imageWidth, imageHeight};
  if (imageWidth > boxWidth) {
    size.width = boxWidth;
    size.height = static_cast<int>(static_cast<double>(imageHeight) * boxWidth / imageWidth);
  }
  if (size.height > boxHeight) {
    // Needs the height from the first step, so it must come before the height is replaced.
    size.width = static_cast<int>(static_cast<double>(size.width) * boxHeight / size.height);
    size.height = boxHeight;
  }
  return size;
}

PlacedImage PlaceImage(int backType, float imageWidth, float imageHeight, int width, int height) {
  switch (backType) {
    case kBackStretch: return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    case kBackFitCentred: {
      const FittedSize fitted = FitSize(static_cast<int>(imageWidth), static_cast<int>(imageHeight), width, height);
      // Whole-pixel offsets keep the image sharp.
      return {static_cast<float>((width - fitted.width) / 2),    // NOLINT(bugprone-integer-division)
              static_cast<float>((height - fitted.height) / 2),  // NOLINT(bugprone-integer-division)
              static_cast<float>(fitted.width), static_cast<float>(fitted.height)};
    }
    default: return {0, 0, imageWidth, imageHeight};
  }
}

std::uintptr_t StateImage(const StateImages& images, int state) {
  std::uintptr_t own = 0;
  switch (state) {
    case kStateHover: own = images.hover; break;
    case kStatePressed: own = images.pressed; break;
    case kStateDisabled: own = images.disabled; break;
    default: break;
  }
  return own != 0 ? own : images.normal;
}

bool DrawStateMachine::SavedProcFirst(ButtonMessage message) {
  switch (message) {
    case ButtonMessage::Paint:
    case ButtonMessage::EraseBackground:
    case ButtonMessage::NcPaint:
    case ButtonMessage::SetFocus:
    case ButtonMessage::KillFocus: return false;
    default: return true;
  }
}

// Only ever adds flags to the step. A forced call with an unchanged state asks for a repaint but
// not for a store.
void DrawStateMachine::SetDrawState(DrawStep& step, int state, bool force) {
  const bool changed = state != status_.state;
  status_.state = state;
  step.storeState = step.storeState || changed;
  step.repaint = step.repaint || changed || force;
}

DrawStep DrawStateMachine::Feed(ButtonMessage message, std::uintptr_t argument) {
  DrawStep step;
  step.savedFirst = SavedProcFirst(message);
  constexpr bool kForce = true;
  switch (message) {
    case ButtonMessage::Paint: step.paint = true; break;
    // Non-zero tells Windows that the background is done, so it is not erased before painting.
    case ButtonMessage::EraseBackground: step.result = 1; break;
    case ButtonMessage::NcPaint: break;
    case ButtonMessage::MouseMove:
      // Moving inside a hovered or pressed button costs nothing.
      if (status_.state != kStateHover && status_.state != kStatePressed) {
        // Windows reports a leave once per request, so each new entry has to ask again.
        step.trackLeave = true;
        SetDrawState(step, kStateHover, kForce);
      }
      break;
    case ButtonMessage::MouseLeave: SetDrawState(step, kStateNormal, kForce); break;
    case ButtonMessage::LeftButtonDown: SetDrawState(step, kStatePressed, kForce); break;
    case ButtonMessage::LeftButtonUp:
      // A release without a press seen before, as after the mouse has left, ends in the normal
      // state.
      SetDrawState(step, status_.state == kStatePressed ? kStateHover : kStateNormal, kForce);
      break;
    case ButtonMessage::SetState: {
      // With the press lifted, a focused button falls back to hover, not to normal.
      const int state = argument == 1 ? kStatePressed : status_.focused ? kStateHover : kStateNormal;
      // Repaints even when the state stays.
      SetDrawState(step, state, kForce);
      break;
    }
    case ButtonMessage::SetFocus:
      status_.focused = true;
      step.storeFocus = true;
      if (status_.state == kStatePressed) SetDrawState(step, kStateHover, kForce);
      break;
    case ButtonMessage::KillFocus:
      status_.focused = false;
      step.storeFocus = true;
      if (status_.state == kStateHover) SetDrawState(step, kStateNormal, kForce);
      break;
    case ButtonMessage::Enable: SetDrawState(step, argument != 0 ? kStateNormal : kStateDisabled, kForce); break;
    case ButtonMessage::Other: break;
  }
  return step;
}

}  // namespace lorvane
