/*
 * Keeps undo and redo steps as differences between two pages: changed cells singly, everything
 * after them as one block of bytes. Steps below done_ can be undone, those from done_ on redone. A
 * step overwrites only what it changed, so the page passed in must be in the state that done_
 * stands for.
 */
#include "edit/edit_history.h"

#include <cstring>

namespace zepc {
namespace {

bool SameCell(const Cell& a, const Cell& b) {
  return a.ch == b.ch && Attr{a.attr} == Attr{b.attr};
}

// Holds only while cells is the first member of PageImage.
const std::uint8_t* SettingsOf(const PageImage& page) {
  return reinterpret_cast<const std::uint8_t*>(&page) + sizeof(PageImage::cells);
}

std::uint8_t* SettingsOf(PageImage& page) {
  return reinterpret_cast<std::uint8_t*>(&page) + sizeof(PageImage::cells);
}

}  // namespace

void EditHistory::Record(const PageImage& before, const PageImage& after, EditPlace place) {
  Step step;
  step.place = place;
  for (int i = 0; i < PAGE_CELLS; ++i)
    if (!SameCell(before.cells[i], after.cells[i]))
      step.cells.push_back({static_cast<std::uint16_t>(i), before.cells[i], after.cells[i]});
  if (std::memcmp(SettingsOf(before), SettingsOf(after), SETTINGS_BYTES) != 0) {
    step.settingsBefore.assign(SettingsOf(before), SettingsOf(before) + SETTINGS_BYTES);
    step.settingsAfter.assign(SettingsOf(after), SettingsOf(after) + SETTINGS_BYTES);
  }
  // An edit without effect must not discard the redoable steps.
  if (step.cells.empty() && step.settingsBefore.empty()) return;
  // With 5 steps and done_ at 3, steps 3 and 4 are dropped and the new one becomes step 3.
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
}

void EditHistory::Apply(const Step& step, bool forward, PageImage& page) {
  for (const CellChange& change : step.cells)
    page.cells[change.index] = forward ? change.after : change.before;
  // Empty when the step left the settings unchanged.
  const std::vector<std::uint8_t>& settings = forward ? step.settingsAfter : step.settingsBefore;
  if (!settings.empty()) std::memcpy(SettingsOf(page), settings.data(), SETTINGS_BYTES);
}

bool EditHistory::Undo(PageImage& page, EditPlace& place) {
  if (!CanUndo()) return false;
  // Lowered first, as the last applied step is at done_ - 1.
  --done_;
  Apply(steps_[done_], false, page);
  place = steps_[done_].place;
  return true;
}

bool EditHistory::Redo(PageImage& page, EditPlace& place) {
  if (!CanRedo()) return false;
  Apply(steps_[done_], true, page);
  place = steps_[done_].place;
  ++done_;
  return true;
}

}  // namespace zepc
