// The two name lists random music draws from, kept in hidden list boxes:
// folder names in one, file names in the other.
#pragma once
#include <set>
#include <string>

#include "keysound/key_sound.h"
#include "keysound/sound_choices.h"
#include "toolkit/list_box.h"

namespace lorvane {

// A list box seen as a list of names.
class ListBoxNames final : public NameList {
 public:
  explicit ListBoxNames(const ListBox& list) : list_(list) {}
  int Count() const override { return list_.Count(); }
  std::size_t TextAt(int index, wchar_t* out, std::size_t capacity) const override;

 private:
  const ListBox& list_;
};

// Appends, below <program directory>\sound, every folder's name to folders
// and every file's name to files, descending into sub-folders. Nothing is
// cleared first: each call appends again. Links and junctions are not
// followed and no folder is walked twice, so a loop in the tree cannot trap
// the walk; it stops kMaxWalkDepth folders deep.
class RandomMusicLists final : public RandomMusicLoader {
 public:
  RandomMusicLists(std::wstring programDir, ListBox& folders, ListBox& files)
      : programDir_(std::move(programDir)), folders_(folders), files_(files) {}
  void LoadRandomMusicLists() override;

 private:
  static constexpr int kMaxWalkDepth = 16;

  // A folder's identity on its volume, the same under every path to it.
  struct FolderId {
    unsigned long volume;
    unsigned long long index;
    // clang-tidy 14 sees the 0 the defaulted comparison is measured against.
    auto operator<=>(const FolderId&) const = default;  // NOLINT(modernize-use-nullptr)
  };
  void Walk(const std::wstring& folder, int depth, std::set<FolderId>& walked);

  std::wstring programDir_;
  ListBox& folders_;
  ListBox& files_;
};

}  // namespace lorvane
