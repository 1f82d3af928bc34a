// The page settings panel of vdt edit: the display order, the options a page
// may carry, the cursor and attributes at its end, the chained files and the
// two code literals, one line each. Up and Down pick a line; Left, Right or
// Space change a value; Enter edits a text line, or the end attributes in
// hexadecimal (Enter keeps it, Escape drops it); Escape or Ctrl-O closes the
// panel with the settings as they stand.
#pragma once

#include <string>
#include <vector>

#include "pagefile/page_image.h"
#include "vdt/edit_keys.h"

namespace zepc {

enum class PanelStep : std::uint8_t { STAY, CLOSE };

class SettingsPanel {
 public:
  // Starts from the page's settings, on the first line.
  void Open(const PageImage& page);
  PanelStep HandleKey(const Key& key);
  // The page given to Open with the settings as edited.
  const PageImage& Settings() const { return page_; }
  // The panel's lines: a title, one line a setting (the picked one marked
  // with ">"), and a line of help or of what is wrong with the picked one.
  std::vector<std::string> Lines() const;
  int Picked() const { return picked_; }

 private:
  void Change(int step);
  std::string ValueText(int field) const;
  StoredString* TextField(int field);
  // Puts the line typed into its setting; false when it does not fit it.
  bool KeepTyped();

  PageImage page_ = {};
  int picked_ = 0;
  bool typing_ = false;
  std::string typed_;  // the text line being edited, in code page 437
};

}  // namespace zepc
