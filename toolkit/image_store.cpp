/*
 * Keeps loaded images in a map keyed by their GDI+ pointer, each with a list of windows.
 * KeepToolkitImage files an image with no holders, NoteImageHolder adds them, and
 * ReleaseImagesHeldBy strikes a window from every list and erases entries left empty.
 */
#include "toolkit/image_store.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace lorvane {

namespace {

struct KeptImage {
  LoadedImage image;
  std::vector<HWND> holders;
};

// User-interface thread only, like every control.
std::map<Gdiplus::GpImage*, KeptImage>& Store() {
  static auto* store = new std::map<Gdiplus::GpImage*, KeptImage>();  // outlives every window
  return *store;
}

}  // namespace

Gdiplus::GpImage* KeepToolkitImage(LoadedImage image) {
  Gdiplus::GpImage* pointer = image.get();
  // The key was read beforehand, because the move empties image.
  if (pointer) Store()[pointer] = KeptImage{std::move(image), {}};
  return pointer;
}

void NoteImageHolder(Gdiplus::GpImage* image, HWND window, bool held) {
  auto found = Store().find(image);
  if (found == Store().end()) return;
  auto& holders = found->second.holders;
  if (held && std::find(holders.begin(), holders.end(), window) == holders.end()) holders.push_back(window);
  // With held false a listed window stays listed; only an image without holders goes.
  if (holders.empty()) Store().erase(found);
}

void ReleaseImagesHeldBy(HWND window) {
  auto& store = Store();
  for (auto it = store.begin(); it != store.end();) {
    auto& holders = it->second.holders;
    holders.erase(std::remove(holders.begin(), holders.end(), window), holders.end());
    // erase returns the next entry, which keeps the iterator valid.
    it = holders.empty() ? store.erase(it) : std::next(it);
  }
}

std::size_t ToolkitImageCount() { return Store().size(); }

}  // namespace lorvane
