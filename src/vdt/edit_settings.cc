/*
 * Shows a page's settings as a list of rows and changes them by keys. Open copies the page into
 * page_, and the edits land in that copy, not in the page passed in. HandleKey moves the picked
 * row, steps its value through Change, or opens a typed line that KeepTyped stores on Enter; Lines
 * renders the same state for the screen. The row number ties these together: it indexes FIELDS and
 * selects the header byte or text behind a setting.
 */
#include "vdt/edit_settings.h"

#include <cstdio>
#include <cstring>

#include "compile/code_literal.h"
#include "platform/cp437.h"
#include "platform/utf8_text.h"

namespace zepc {
namespace {

enum class FieldKind : std::uint8_t { SWITCH, CHOICE, NUMBER, ATTR, TEXT };

struct Field {
  const char* name;
  FieldKind kind;
  int max;  // the largest value of a choice or number
};

// One row a setting, in the order of the panel.
enum : int {
  F_ORDER,
  F_START_CURSOR,
  F_CLEAR_STATUS,
  F_CLEAR_SCREEN,
  F_CSI,
  F_EMPTY_SPACES,
  F_CE,
  F_OR,
  F_RESTORE,
  F_END_ROW,
  F_END_COL,
  F_END_ATTR,
  F_END_CURSOR,
  F_CHAIN,
  F_CHAIN_LIST,
  F_PREFIX,
  F_SUFFIX,
  FIELD_COUNT
};

// Indexed by the F_ constants, so an entry added or moved here needs the same change in the enum.
// The row and column limits are one below those in the names because the header counts from 0.
const Field FIELDS[FIELD_COUNT] = {
    {"display order", FieldKind::CHOICE, 3},
    {"cursor before the page", FieldKind::CHOICE, 2},
    {"clear the status row", FieldKind::SWITCH, 1},
    {"clear the screen", FieldKind::SWITCH, 1},
    {"CSI sequences", FieldKind::SWITCH, 1},
    {"empty cells as spaces", FieldKind::SWITCH, 1},
    {"covered halves as spaces", FieldKind::SWITCH, 1},
    {"repetition code", FieldKind::SWITCH, 1},
    {"cursor placed at the end", FieldKind::SWITCH, 1},
    {"end row (1-24)", FieldKind::NUMBER, 23},
    {"end column (1-40)", FieldKind::NUMBER, 39},
    {"end attributes", FieldKind::ATTR, 0xFFFF},
    {"cursor after the page", FieldKind::CHOICE, 2},
    {"chain the files", FieldKind::SWITCH, 1},
    {"chained files (a+b)", FieldKind::TEXT, 0},
    {"codes before the page", FieldKind::TEXT, 0},
    {"codes after the page", FieldKind::TEXT, 0},
};

const char* const ORDER_NAMES[] = {"top-down", "bottom-up", "roll up", "roll down"};
const char* const CURSOR_NAMES[] = {"leave", "on", "off"};

// The header byte of a field, const or not as the header is; nullptr for a
// field that is not one byte.
template <typename Header>
auto ByteField(Header& h, int field) -> decltype(&h.startCursor) {
  // Choices, numbers and switches have a byte here; the end attributes and the texts give nullptr.
  // A new switch needs a case, since ValueText dereferences the result unchecked for rows it does
  // not format itself.
  switch (field) {
    case F_ORDER:
      return &h.pageDisplayOrder;
    case F_START_CURSOR:
      return &h.startCursor;
    case F_CLEAR_STATUS:
      return &h.clearStatusRow;
    case F_CLEAR_SCREEN:
      return &h.clearScreen;
    case F_CSI:
      return &h.pageCSI;
    case F_EMPTY_SPACES:
      return &h.emptyIsNotSpace;
    case F_CE:
      return &h.pageCE;
    case F_OR:
      return &h.pageOR;
    case F_RESTORE:
      return &h.restoreAtEnd;
    case F_END_ROW:
      return &h.endRow;
    case F_END_COL:
      return &h.endColumn;
    case F_END_CURSOR:
      return &h.endCursor;
    case F_CHAIN:
      return &h.chainFiles;
    default:
      return nullptr;
  }
}

std::string TextOf(const StoredString& s) {
  return Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(s.chars), s.length));
}

// The settings a page may hold but the panel does not offer (a cursor value
// of 7, an order of 9) are shown as numbers and kept until changed.
std::string Named(const char* const* names, int count, int value) {
  // An order of 9 against 4 names comes out as "(9)" instead of reading past the table.
  if (value < count) return names[value];
  // Appended to one string: a literal joined to a temporary string makes
  // GCC 12 warn of an impossible overlapping copy in an optimised build.
  std::string shown = "(";
  shown.append(std::to_string(value));
  shown.push_back(')');
  return shown;
}

}  // namespace

void SettingsPanel::Open(const PageImage& page) {
  page_ = page;
  picked_ = 0;
  typing_ = false;
}

StoredString* SettingsPanel::TextField(int field) {
  if (field == F_CHAIN_LIST) return &page_.chainList;
  if (field == F_PREFIX) return &page_.prefixLiteral;
  if (field == F_SUFFIX) return &page_.suffixLiteral;
  return nullptr;
}

void SettingsPanel::Change(int step) {
  const Field& f = FIELDS[picked_];
  if (f.kind == FieldKind::ATTR) {
    // The end attributes go through the foreground colours, the part of
    // them a page most often changes; the rest keeps its bits.
    Attr& a = page_.header.endAttr;
    // Adding 8 before the remainder keeps a step of -1 from going negative: rank 0 becomes 7, and
    // rank 7 stepped by 1 becomes 0.
    a = static_cast<Attr>((a & ~ATTR_FG) | ((FgRank(a) + step + 8) % 8));
    return;
  }
  std::uint8_t* b = ByteField(page_.header, picked_);
  // Text rows end here: Left, Right and Space do not alter them.
  if (b == nullptr) return;
  if (f.kind == FieldKind::SWITCH) {
    *b = *b == 0 ? 1 : 0;
    return;
  }
  // A stored value above the limit counts as 0 before the step, so an order of 9 goes to 1 on
  // Right and to 3 on Left. In range, the sum wraps: end row 23 plus 1 gives (23 + 1 + 24) % 24 =
  // 0.
  const int value = *b > f.max ? 0 : *b;
  *b = static_cast<std::uint8_t>((value + step + f.max + 1) % (f.max + 1));
}

// Returns false to keep the line open, leaving the page unchanged; texts are accepted as typed,
// even if they are not valid code literals.
bool SettingsPanel::KeepTyped() {
  if (picked_ != F_END_ATTR) {
    // Not null here: HandleKey starts typing only on a text row or the end attributes, and the
    // picked row cannot move while typing. The copy below relies on HandleKey's length limit.
    StoredString* s = TextField(picked_);
    s->length = static_cast<std::uint8_t>(typed_.size());
    std::memcpy(s->chars, typed_.data(), typed_.size());
    return true;
  }
  // The end attributes as 1 to 4 hexadecimal digits.
  if (typed_.empty() || typed_.size() > 4) return false;
  unsigned value = 0;
  for (const char c : typed_) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return false;
    // "0214" builds up as 0, 2, 0x21, 0x214.
    value = value * 16 + static_cast<unsigned>(digit);
  }
  page_.header.endAttr = static_cast<Attr>(value);
  return true;
}

PanelStep SettingsPanel::HandleKey(const Key& key) {
  // An open line takes every key, so Escape drops the typed text without closing the panel, and
  // Ctrl-O does nothing until the line is ended.
  if (typing_) {
    if (key.code == KeyCode::ENTER) {
      typing_ = !KeepTyped();
    } else if (key.code == KeyCode::ESCAPE) {
      typing_ = false;
    } else if (key.code == KeyCode::BACKSPACE && !typed_.empty()) {
      typed_.pop_back();
    } else if (key.code == KeyCode::CHAR && typed_.size() < sizeof(StoredString::chars)) {
      // typed_ holds code page 437 bytes, as the page does, so Backspace can drop a character by
      // removing one byte.
      std::string utf8;
      AppendUtf8(utf8, key.ch);
      typed_ += Utf8ToCp437(utf8);
    }
    return PanelStep::STAY;
  }
  switch (key.code) {
    case KeyCode::ESCAPE:
      return PanelStep::CLOSE;
    case KeyCode::CONTROL:
      return key.ch == 'O' ? PanelStep::CLOSE : PanelStep::STAY;
    case KeyCode::UP:
      // Adding FIELD_COUNT - 1 steps back without going negative: from row 0 it reaches 16, the
      // last of 17.
      picked_ = (picked_ + FIELD_COUNT - 1) % FIELD_COUNT;
      break;
    case KeyCode::DOWN:
    case KeyCode::TAB:
      picked_ = (picked_ + 1) % FIELD_COUNT;
      break;
    case KeyCode::LEFT:
      Change(-1);
      break;
    case KeyCode::RIGHT:
      Change(1);
      break;
    case KeyCode::CHAR:
      if (key.ch == ' ') Change(1);
      break;
    case KeyCode::ENTER:
      if (StoredString* s = TextField(picked_); s != nullptr) {
        typing_ = true;
        // The line starts from the stored text, taken by its length rather than up to a
        // terminator.
        typed_.assign(reinterpret_cast<const char*>(s->chars), s->length);
      } else if (picked_ == F_END_ATTR) {
        typing_ = true;
        // The line starts as the four digits ValueText shows, a form KeepTyped reads back.
        typed_ = ValueText(F_END_ATTR);
      }
      break;
    default:
      break;
  }
  return PanelStep::STAY;
}

std::string SettingsPanel::ValueText(int field) const {
  const PageHeader& h = page_.header;
  switch (field) {
    case F_ORDER:
      return Named(ORDER_NAMES, 4, h.pageDisplayOrder);
    case F_START_CURSOR:
      return Named(CURSOR_NAMES, 3, h.startCursor);
    case F_END_CURSOR:
      return Named(CURSOR_NAMES, 3, h.endCursor);
    case F_EMPTY_SPACES:
      // The header stores the opposite of the row's name, so 0 shows as "yes".
      return h.emptyIsNotSpace == 0 ? "yes" : "no";
    case F_END_ROW:
      return std::to_string(h.endRow + 1);
    case F_END_COL:
      return std::to_string(h.endColumn + 1);
    case F_END_ATTR: {
      char text[8];
      std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(h.endAttr));
      return text;
    }
    case F_CHAIN_LIST:
      return TextOf(page_.chainList);
    case F_PREFIX:
      return TextOf(page_.prefixLiteral);
    case F_SUFFIX:
      return TextOf(page_.suffixLiteral);
    default:
      return *ByteField(h, field) != 0 ? "yes" : "no";
  }
}

std::vector<std::string> SettingsPanel::Lines() const {
  std::vector<std::string> lines{"Page settings"};
  for (int i = 0; i < FIELD_COUNT; ++i) {
    // An open line shows the text being typed with "_" as its cursor; page_ still has the old
    // value until Enter.
    std::string value = i == picked_ && typing_ ? Cp437ToUtf8(typed_) + "_" : ValueText(i);
    lines.push_back(std::string(i == picked_ ? "> " : "  ") + FIELDS[i].name + ": " + value);
  }
  std::string help = typing_
                         ? "Enter keeps the text, Esc drops it"
                         : "Up/Down pick, Left/Right/Space change, Enter edits a text, Esc closes";
  if (picked_ == F_PREFIX || picked_ == F_SUFFIX) {
    // Parsing gets a copy, so it cannot alter the page from this const method. It checks the
    // stored text, not the line being typed, and a nonzero position replaces the key help.
    StoredString copy = picked_ == F_PREFIX ? page_.prefixLiteral : page_.suffixLiteral;
    if (const int at = ParseCodeLiteral(copy); at != 0)
      help = "not a code literal from position " + std::to_string(at) + " on: it is not sent";
  }
  lines.push_back(help);
  return lines;
}

}  // namespace zepc
