#!/usr/bin/env bash
# vdt edit driven through a real terminal: tmux runs the editor in a pane of
# 80 x 30, the keys go in with send-keys and the screen comes back with
# capture-pane. A page is typed, coloured and drawn, saved and compiled by
# zepc, and the editor's screen is compared with the one vdt show draws from
# zepc's stream; an unchanged page saves to the same bytes; Ctrl-Z undoes;
# SIGTERM leaves a recover file and the terminal as it was, and the next run
# takes the work back; a resize redraws; a crash puts the terminal back; a
# lost terminal keeps the work. Every wait ends after a few seconds, never hangs.
# Skipped (status 77) where tmux is missing.
#
#   tests/edit_terminal.sh VDT ZEPC SOURCE_DIR
set -euo pipefail
vdt=$(realpath "$1")
zepc=$(realpath "$2")
source_dir=$(realpath "$3")
if ! command -v tmux >/dev/null; then
  echo "skipped: tmux is not installed (apt-get install -y tmux)"
  exit 77
fi

work=$(mktemp -d)
# A tmux server of the test's own, its socket in the test's directory.
T() { tmux -S "$work/tmux.sock" -f /dev/null "$@"; }
cleanup() {
  T kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "edit_terminal: $*" >&2
  exit 1
}

# A terminal that shows everything, as a user's would.
terminal_env="env -u NO_COLOR -u LC_ALL -u LC_CTYPE TERM=xterm-256color COLORTERM=truecolor LANG=C.UTF-8"

# Starts the editor on a file in a new session; after it ends, the pane
# shows its exit status and whether the terminal's modes are those it had.
start() {
  local session=$1 file=$2
  T new-session -d -s "$session" -x 80 -y 30 -c "$work" \
    "before=\$(stty -g); $terminal_env '$vdt' edit '$file'; echo \"EXIT=\$?\";
     if [ \"\$(stty -g)\" = \"\$before\" ]; then echo MODES=kept; else echo MODES=changed; fi
     sleep 60"
}

screen() { T capture-pane -p -t "$1"; }

# Waits up to 10 s for the text on the session's screen.
wait_for() {
  local session=$1 text=$2
  for _ in $(seq 100); do
    if screen "$session" | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  screen "$session" >&2
  fail "timed out waiting for '$text'"
}

# Waits up to 10 s for the text to leave the status line (the last line).
wait_gone() {
  local session=$1 text=$2
  for _ in $(seq 100); do
    if ! screen "$session" | sed -n 26p | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  screen "$session" >&2
  fail "timed out waiting for '$text' to go"
}

# The editor running in a session's pane: the vdt child of the pane's shell.
editor_of() {
  local pane stat pid comm state ppid rest
  pane=$(T display -p -t "$1" '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest <"$stat" 2>/dev/null || continue
    if [[ $ppid == "$pane" && $comm == "(vdt)" ]]; then
      echo "$pid"
      return 0
    fi
  done
  fail "no editor running in the pane of $1"
}

# The 25 Minitel rows of a screen, with their colours.
minitel_rows() { T capture-pane -e -p -t "$1" | head -25; }

# Kills the editor of session $1 with signal $2, which its shell reports as
# exit status $3: the terminal must be put back and the unsaved work kept in
# TITLE.ZEP.recover. $4 names what happened, for the failure messages.
killed_keeps_work() {
  local session=$1 signal=$2 status=$3 what=$4 editor
  editor=$(editor_of "$session")
  kill "-$signal" "$editor"
  wait_for "$session" "EXIT=$status"
  wait_for "$session" "MODES=kept"
  [[ $(T display -p -t "$session" '#{alternate_on}#{mouse_any_flag}') == 00 ]] ||
    fail "$what left the alternate screen or the mouse reporting on"
  [[ -s $work/TITLE.ZEP.recover ]] || fail "$what left no TITLE.ZEP.recover"
}

# 1. A title typed and coloured, a mosaic shape drawn, saved, quit.
start new PAGE.ZEP
wait_for new "row 1 col 1 | text white/black"
T send-keys -t new C-f 3
wait_for new "text yellow/black"
T send-keys -t new Right Right
T send-keys -t new -l "Bonjour l'été"
wait_for new "Bonjour l'été"
T send-keys -t new Down Down Down Home C-g C-f 6
wait_for new "mosaic cyan/black"
# A filled rectangle of 8 x 6 pixels, and a pixel of its own beside it.
T send-keys -t new C-a Right Right Right Right Right Right Right Down Down Down Down Down F5
T send-keys -t new Right Right Space
wait_for new "px 10,15 set"
# Back to text mode, where no pixel cursor is drawn over the page.
T send-keys -t new C-g
wait_for new "text cyan/black"
minitel_rows new >"$work/editor.txt"
T send-keys -t new C-s
wait_for new "saved PAGE.ZEP"
wait_gone new "* row"
T send-keys -t new C-q
wait_for new "EXIT=0"
wait_for new "MODES=kept"
[[ $(T display -p -t new '#{alternate_on}#{mouse_any_flag}') == 00 ]] ||
  fail "the alternate screen or the mouse reporting was left on"

(cd "$work" && "$zepc" page >/dev/null) || fail "zepc did not compile the saved page"
[[ -s $work/PAGE.VDT ]] || fail "zepc wrote no PAGE.VDT"
diff_report=$(cd "$work" && "$vdt" diff PAGE.ZEP PAGE.VDT) || fail "vdt diff: $diff_report"
[[ $diff_report == "0 differing cells" ]] || fail "vdt diff: $diff_report"
# What the editor showed is what the Minitel shows for zepc's stream.
T new-session -d -s shown -x 80 -y 30 -c "$work" \
  "clear; $terminal_env '$vdt' show PAGE.VDT; echo SHOWN; sleep 60"
wait_for shown SHOWN
minitel_rows shown >"$work/shown.txt"
if ! cmp -s "$work/editor.txt" "$work/shown.txt"; then
  diff "$work/editor.txt" "$work/shown.txt" | cat -v >&2
  fail "the editor's screen differs from vdt show of zepc's stream"
fi
grep -qF "Bonjour l'été" "$work/shown.txt" || fail "the title is not on the Minitel's screen"

# 2. An existing page opened and saved unchanged keeps its bytes; a
# character typed and undone saves to the same bytes too.
cp "$source_dir/examples/title.zep" "$work/TITLE.ZEP"
start same TITLE.ZEP
wait_for same "row 1 col 1"
T send-keys -t same -l "X"
wait_for same "* row"
T send-keys -t same C-z
wait_gone same "* row"
T send-keys -t same C-s
wait_for same "saved TITLE.ZEP"
T send-keys -t same C-q
wait_for same "EXIT=0"
cmp -s "$source_dir/examples/title.zep" "$work/TITLE.ZEP" ||
  fail "an unchanged page did not save to the same bytes"

# 3. Quitting with unsaved changes asks; n goes back; SIGTERM then keeps the
# work beside the page and puts the terminal back.
start term TITLE.ZEP
wait_for term "row 1 col 1"
T send-keys -t term -l "Zut"
wait_for term "* row"
T send-keys -t term C-q
wait_for term "quit without saving? y/n"
T send-keys -t term n
wait_gone term "y/n"
killed_keeps_work term TERM 143 SIGTERM
cmp -s "$source_dir/examples/title.zep" "$work/TITLE.ZEP" || fail "SIGTERM changed the page"

# 4. The next run offers the recovered work; y takes it and a save keeps it.
start again TITLE.ZEP
wait_for again "recover it? y/n"
T send-keys -t again y
wait_for again "Zut"
T send-keys -t again C-s
wait_for again "saved TITLE.ZEP"
T send-keys -t again C-q
wait_for again "EXIT=0"
[[ ! -e $work/TITLE.ZEP.recover ]] || fail "the recover file is still there after a save"
"$vdt" show "$work/TITLE.ZEP" | grep -qF "Zut" || fail "the recovered work was not saved"
# 5. A terminal made too small is told so, and redrawn when it grows; a crash
# still puts the terminal back and keeps the unsaved work.
start crash TITLE.ZEP
wait_for crash "row 1 col 1"
T resize-window -t crash -x 60 -y 20
wait_for crash "at least; this one is 60 x 20."
T resize-window -t crash -x 80 -y 30
wait_for crash "row 1 col 1"
T send-keys -t crash -l "Q"
wait_for crash "* row"
killed_keeps_work crash SEGV 139 "a crash"

# 6. A lost terminal (its window closed) keeps the work beside the page too.
rm -f "$work/TITLE.ZEP.recover"
start lost TITLE.ZEP
wait_for lost "row 1 col 1"
T send-keys -t lost -l "Perdu"
wait_for lost "* row"
T kill-session -t lost
for _ in $(seq 100); do
  if [[ -s $work/TITLE.ZEP.recover ]]; then break; fi
  sleep 0.1
done
[[ -s $work/TITLE.ZEP.recover ]] || fail "a lost terminal left no TITLE.ZEP.recover"
"$vdt" show "$work/TITLE.ZEP.recover" | grep -qF "Perdu" || fail "the recover file lacks the work"
echo "edit_terminal: ok"
