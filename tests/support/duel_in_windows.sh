#!/usr/bin/env bash
# Two players on one machine play an asynchronous duel and its rematch in real game windows under
# Xvfb, each with their own data folder and one shared embedded cloud store, as people would:
# the mouse goes from the home screen to the challenges and asks for a random opponent (xdotool
# clicks in the window), `--robot` plays the turn, and the window ends by itself once the turn is
# stored. Each list that shows a result is kept as a PNG of the real screen.
#
#   duel_in_windows.sh XVFB_RUN EXE OUT_DIR
#
# Every step waits for what it needs (the window, a colour on the screen, a line of the game's
# analytics file, the process's end) with a bounded poll; nothing sleeps for a guessed time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --inside ]; then
  [ $# -eq 3 ] || { echo "usage: duel_in_windows.sh XVFB_RUN EXE OUT_DIR" >&2; exit 2; }
  rm -rf "$3" && mkdir -p "$3/frame"
  # The server keeps its screen in OUT_DIR/frame/Xvfb_screen0, which the checks read.
  exec "$1" -a -s "-screen 0 800x1400x24 -fbdir $3/frame" "$0" --inside "$2" "$3"
fi
exe=$2 out=$3
frame=$out/frame/Xvfb_screen0
cloud=$out/duel.sqlite
settings=$out/settings.json
# The challenges need the network check answered "connected"; turns keep the match options'
# default of 60 seconds and 3 letters.
printf '{"network": {"force_online": true}}\n' >"$settings"

# A failed step keeps the whole screen as it was, beside the lists, and names the games' output.
fail() {
  echo "duel_in_windows: $*" >&2
  frame_py shot "$frame" "$out/failure.png" 0 0 800 1400 || true
  echo "duel_in_windows: the screen: $out/failure.png; the games' output: $out/ann.log, $out/bo.log" >&2
  exit 1
}
# wait_until SECONDS COMMAND...: polls COMMAND every tenth of a second.
wait_until() {
  local end=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
frame_py() { python3 "$here/xvfb_frame.py" "$@"; }

# The design stage the game lays its screens out on, from a headless start of the same build.
read -r design_w design_h < <("$exe" --headless --frames 1 --dump-state --data-dir "$out/probe" |
  python3 -c 'import json, sys; d = json.load(sys.stdin)["design"]; print(d["width"], d["height"])')
[ -n "$design_h" ] || fail "no design size from the headless start"
rm -rf "$out/probe"

# Where the screens put what the players click and look at, in design points, as the screens lay
# them out: the home screen's DUEL button (centre + 150, + 200), the challenges' MATCH button
# (centre - 120, 270), the opponent panel's RANDOM button (the panel's centre), the first row of
# the match list (the list starts at 380, its first row 80 lower), and the status panel's rematch
# button (right of the centre by 90, 230 under it). Each check point is on the button's body,
# off its label.
cx=$((design_w / 2)) cy=$((design_h / 2))
duel_x=$((cx + 150)) duel_y=$((cy + 200)) duel_check="$((cx + 150)) $((cy + 140)) FBA96D"
match_x=$((cx - 120)) match_y=270 match_check="$((cx - 200)) 295 78BD3F"
random_x=$cx random_y=$cy random_check="$((cx - 130)) $((cy + 30)) EE6E10"
row_x=$((cx + 150)) row_y=460 row_check_x=$((cx + 120)) row_check_y=505 row_spacing=155
rematch_x=$((cx + 90)) rematch_y=$((cy + 230)) rematch_check="$((cx + 35)) $((cy + 240)) FFA040"

pid="" win="" win_x=0 win_y=0 scale_num=1 scale_den=1
# A window left open by a failed step goes with the run.
trap '[ -z "$pid" ] || { kill "$pid" && wait "$pid"; } 2>/dev/null || true' EXIT
# open_window PLAYER: starts the player's game window and waits for its home screen.
open_window() {
  local dir=$out/$1 seed=$2
  mkdir -p "$dir"
  homes_before=$(events "$dir" OPEN_HOME)
  "$exe" --data-dir "$dir" --settings "$settings" --cloud "$cloud" --seed "$seed" --robot \
    >>"$out/$1.log" 2>&1 &
  pid=$!
  win=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || fail "$1: no window"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  win_x=$X win_y=$Y scale_num=$WIDTH scale_den=$design_w
  wait_until 60 more_events "$dir" OPEN_HOME "$homes_before" || fail "$1: the home screen never opened"
  wait_colour "$1: home" $duel_check
}
# Design point to window point.
wx() { echo $(($1 * scale_num / scale_den)); }
# wait_colour WHAT X Y RRGGBB: the screen shows that colour at that design point.
wait_colour() {
  frame_py wait "$frame" $((win_x + $(wx "$2"))) $((win_y + $(wx "$3"))) "$4" 30 || fail "$1 is not on the screen"
}
click() { xdotool mousemove --window "$win" "$(wx "$1")" "$(wx "$2")" click 1; }
events() {
  if [ -f "$1/analytics.jsonl" ]; then grep -c "\"event\":\"$2\"" "$1/analytics.jsonl" || true; else echo 0; fi
}
more_events() { [ "$(events "$1" "$2")" -gt "$3" ]; }
# The window ends by itself: its robot has played the turn and the store has confirmed it.
wait_window_end() {
  wait_until 150 bash -c "! kill -0 $pid 2>/dev/null" || fail "$1: the window did not end after its turn"
  wait "$pid" || fail "$1: the game ended with status $?"
  pid=""
}
close_window() {
  kill -TERM "$pid"
  wait_until 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "the window did not close"
  wait "$pid" || fail "the game closed with status $?"
  pid=""
}
shoot_list() {
  frame_py shot "$frame" "$out/$1" "$win_x" "$win_y" "$(wx "$design_w")" "$(wx "$design_h")"
  echo "duel_in_windows: $out/$1"
}

# to_challenges PLAYER: DUEL on the home screen, then the challenges' list is up.
to_challenges() {
  click $duel_x $duel_y
  wait_colour "$1: the challenges" $match_check
}
# random_turn PLAYER: MATCH, then RANDOM; the robot plays the turn the search opens.
random_turn() {
  click $match_x $match_y
  wait_colour "$1: the opponent choice" $random_check
  local before
  before=$(events "$out/$1" MATCH_RANDOM)
  click $random_x $random_y
  wait_until 10 more_events "$out/$1" MATCH_RANDOM "$before" || fail "$1: RANDOM was not pressed"
  wait_window_end "$1"
}
# list_shows PLAYER TINT FILE: the first row of the list is tinted so, and the list is kept.
list_shows() {
  wait_colour "$1: the first row's result" $row_check_x $row_check_y "$2"
  shoot_list "$3"
}

# expect_newest_match WINNER "WORDS_1 WORDS_2": the store's printer shows the newest match ended on
# the options' 60 seconds and 3 letters, with those word counts and that winner (player_1, the
# match's maker, player_2 or TIE).
expect_newest_match() {
  local seen want="True [60, 3] $1 $2"
  seen=$("$exe" --list-matches --cloud "$cloud" | head -n 1 | python3 -c '
import json, sys
d = json.load(sys.stdin)["document"]
roles = {d["player_1_id"]: "player_1", d["player_2_id"]: "player_2"}
print(d["isMatchEnded"], d["match_config"], roles.get(d["Ganador"], d["Ganador"]), d["player_1_words"], d["player_2_words"])')
  echo "duel_in_windows: the newest match: $seen"
  [ "$seen" = "$want" ] || fail "the newest match is '$seen', not '$want'"
}

# The seeds give the robots' turns their letters: on 2 the robot spells 31 words in 60 seconds and
# on 4 it spells 20, as `--headless --play-turn 60:3 --robot --seed S` does; a rematch opened from
# the ended match's board draws its letters after that board's, and on 4 it spells 22. Ann wins
# the duel, Bo the rematch.
won=0A5799 lost=485358 your_turn=23BCD5

# The duel: Ann's random search makes a match that waits; Bo's claims it and ends it.
open_window ann 2
to_challenges ann
random_turn ann
open_window bo 4
to_challenges bo
random_turn bo
expect_newest_match player_1 "31 20"

# Ann reopens: her list shows the duel won; from its row, the rematch.
open_window ann 4
to_challenges ann
list_shows ann "$won" duel_ann.png
click $row_x $row_y
wait_colour "ann: the rematch button" $rematch_check
before=$(events "$out/ann" REMATCH_GAME)
click $rematch_x $rematch_y
wait_until 10 more_events "$out/ann" REMATCH_GAME "$before" || fail "ann: the rematch was not pressed"
wait_window_end ann

# Bo's list: the duel lost under the rematch, which is his turn; he plays it from its row.
open_window bo 2
to_challenges bo
wait_colour "bo: the duel's row" $row_check_x $((row_check_y + row_spacing)) "$lost"
list_shows bo "$your_turn" duel_bo.png
click $row_x $row_y
wait_window_end bo
expect_newest_match player_2 "22 31"

# Both lists show the rematch's result over the duel's.
open_window ann 2
to_challenges ann
list_shows ann "$lost" rematch_ann.png
close_window
open_window bo 2
to_challenges bo
list_shows bo "$won" rematch_bo.png
close_window
echo "duel_in_windows: the lists are kept in $out"
