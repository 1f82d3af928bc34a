// Undo and redo without limit: every edit is kept as the cells (and the page
// settings) it changed, before and after, so that a long session costs the
// memory of what it changed and not of a page a step.
#pragma once

#include <cstdint>
#include <vector>

#include "pagefile/page_image.h"

namespace zepc {

// Where the cursor was when an edit was made: undoing it puts it back.
struct EditPlace {
  int col = 0;
  int row = 0;  // page row 0..23
};

class EditHistory {
 public:
  // Keeps the step from before to after (nothing when they are the same) and
  // forgets the steps undone before it.
  void Record(const PageImage& before, const PageImage& after, EditPlace place);
  // Takes page back one step (or forward again); false when there is none.
  // place becomes where the cursor was when that step was made.
  bool Undo(PageImage& page, EditPlace& place);
  bool Redo(PageImage& page, EditPlace& place);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }

 private:
  struct CellChange {
    std::uint16_t index;
    Cell before;
    Cell after;
  };
  // The page's bytes after its cells: header, strings and the reserved tail.
  static constexpr std::size_t SETTINGS_BYTES = sizeof(PageImage) - sizeof(PageImage::cells);
  struct Step {
    std::vector<CellChange> cells;
    std::vector<std::uint8_t> settingsBefore;  // empty when the settings did not change
    std::vector<std::uint8_t> settingsAfter;
    EditPlace place;
  };
  static void Apply(const Step& step, bool forward, PageImage& page);

  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0 .. done_) are in force
};

}  // namespace zepc
