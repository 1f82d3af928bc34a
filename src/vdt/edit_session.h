// One editing session of vdt edit, without the terminal: the keys it is
// given, what they do to the page, and what the screen should show (the
// view, the status line, a message). The program feeds it decoded keys and
// draws what it says; tests do the same with keys of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edit/page_edit.h"
#include "vdt/edit_cost.h"
#include "vdt/edit_file.h"
#include "vdt/edit_keys.h"
#include "vdt/edit_settings.h"

namespace zepc {

enum class EditView : std::uint8_t {
  PAGE,         // the page as edited
  HELP,         // every key
  SETTINGS,     // the page settings panel
  PREVIEW,      // the page as zepc's stream draws it, cells drawn otherwise marked
  ASK_QUIT,     // unsaved changes: y quits, n or Esc goes back
  ASK_RECOVER,  // a recover file was found: y takes it, n leaves it
};

enum class SessionStep : std::uint8_t { GO_ON, QUIT };

// The page's cost as the program last worked it out.
struct PageCost {
  bool compiled = false;
  std::uint64_t bytes = 0;
  std::string error;  // why the page does not compile
  bool optimising = false;
  bool optimised = false;  // optimisedBytes is the optimiser's figure for this page
  std::uint64_t optimisedBytes = 0;
  int drawnOtherwise = 0;  // cells zepc's stream does not draw as edited
};

class EditSession {
 public:
  EditSession(const EditedFile& file, const PageImage& page);

  // Asks first whether to take the page kept in the recover file.
  void OfferRecovery(const PageImage& recovered);
  // A message for the status line until the next key.
  void Tell(std::string message) { Say(std::move(message)); }

  SessionStep HandleKey(const Key& key);

  const PageEdit& Edit() const { return *edit_; }
  const EditedFile& File() const { return file_; }
  EditView View() const { return view_; }
  const std::string& Message() const { return message_; }
  const SettingsPanel& Panel() const { return panel_; }
  const PagePreview& Preview() const { return *preview_; }
  // The page was taken from the recover file: a save removes that file.
  bool Recovered() const { return recovered_; }

  // Set by the program whenever the page changes.
  PageCost cost;
  // The screen the page is drawn over (see PageBackdrop), set by the program;
  // a cleared screen at first.
  const ScreenGrid& Backdrop() const { return *backdrop_; }
  void SetBackdrop(const ScreenGrid& grid) { *backdrop_ = grid; }

  // The status line: the message or the question asked, "*" for unsaved
  // changes, row and column as the terminal counts them (and the pixel in
  // mosaic mode), the pen, the cost, the cells drawn otherwise.
  std::string StatusLine() const;

  // The help screen's lines.
  static const std::vector<std::string>& HelpLines();

 private:
  SessionStep PageKey(const Key& key);
  void AnswerColour(const Key& key);
  void ControlKey(char letter, SessionStep& step);
  void TypeChar(char32_t c);
  void Mouse(const Key& key);
  void Save();
  SessionStep Quit();
  void Say(std::string message) { message_ = std::move(message); }
  std::string PenText() const;

  EditedFile file_;
  std::unique_ptr<PageEdit> edit_;
  std::unique_ptr<PageImage> recovered_page_;
  std::unique_ptr<PagePreview> preview_;
  std::unique_ptr<ScreenGrid> backdrop_;
  EditView view_ = EditView::PAGE;
  enum class Colour : std::uint8_t { NONE, FOREGROUND, BACKGROUND } asking_ = Colour::NONE;
  SettingsPanel panel_;
  std::string message_;
  bool recovered_ = false;
  bool overwriteAsked_ = false;  // the last key was a Ctrl-S refused for a changed file
};

}  // namespace zepc
