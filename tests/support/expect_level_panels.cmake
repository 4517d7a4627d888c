# The level's panels through the real executable: `--play` alone stops on the intro panel; a
# script that taps its play button starts the level, and the pause panel's three buttons resume,
# restart (back to the intro) and leave to the map. Each step is a run of the script up to there,
# with its state dumped; the last run's analytics file holds what its taps caused, in order.
# The taps are the panels' buttons on the 654 x 1163 design stage of a 720 x 1280 screen: the
# panels stand at the screen centre (327, 581.5) with their buttons 200 (intro) or 195 (pause)
# below it, 180 apart; the HUD's pause button is at (567, 1093).
set(play_intro "wait 150\ntap 327 781.5\nwait 60\n")
set(pause "tap 567 1093\nwait 60\n")
set(resume "tap 327 776.5\nwait 60\n")
set(restart "tap 507 776.5\nwait 150\n")
set(leave "tap 147 776.5\nwait 60\n")

set(step 0)
function(run_to script)
  math(EXPR n "${step} + 1")
  set(step ${n} PARENT_SCOPE)
  file(REMOVE_RECURSE ${DATA})
  set(args --headless --play 1:1 --seed 7 --dump-state --data-dir ${DATA})
  if(NOT script STREQUAL "")
    file(WRITE ${DATA}_step${n}.script "${script}")
    list(APPEND args --script ${DATA}_step${n}.script)
  endif()
  execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "step ${n}: exit status ${rc}: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# What the dump says: the visible modules joined by ",", the panel up, and the two play flags.
function(expect what modules panel jugando pause)
  string(JSON count LENGTH "${out}" visible_modules)
  set(seen "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON m GET "${out}" visible_modules ${i})
    list(APPEND seen ${m})
  endforeach()
  string(REPLACE ";" "," seen "${seen}")
  string(JSON p GET "${out}" play panel)
  string(JSON j GET "${out}" datos jugando)
  string(JSON z ERROR_VARIABLE none GET "${out}" datos pause)
  if(NOT z)
    set(z OFF)
  endif()
  if(NOT seen STREQUAL modules OR NOT p STREQUAL panel OR NOT j STREQUAL jugando OR NOT z STREQUAL pause)
    message(FATAL_ERROR "${what}: modules '${seen}' panel '${p}' jugando ${j} pause ${z}; "
                        "wanted '${modules}' '${panel}' ${jugando} ${pause}")
  endif()
endfunction()

run_to("")
expect("--play alone" "zamp_game_single,alert_game" "intro" OFF OFF)
string(JSON words GET "${out}" play level_words)
if(NOT words EQUAL 0)
  message(FATAL_ERROR "nothing is played before the play button: ${words} words")
endif()

run_to("${play_intro}")
expect("the intro's play button" "zamp_game_single" "" ON OFF)

run_to("${play_intro}${pause}")
expect("the HUD's pause button" "zamp_game_single,alert_game" "pause" OFF ON)

run_to("${play_intro}${pause}${resume}")
expect("the pause panel's play button" "zamp_game_single" "" ON OFF)

run_to("${play_intro}${pause}${resume}${pause}${restart}")
expect("the pause panel's restart button" "zamp_game_single,alert_game" "intro" OFF OFF)

run_to("${play_intro}${pause}${resume}${pause}${restart}${play_intro}${pause}${leave}")
expect("the pause panel's menu button" "zamp_levels" "" OFF ON)
string(JSON back GET "${out}" activo_back_boton)
if(NOT back STREQUAL "BACK_HOME")
  message(FATAL_ERROR "the map's back state is '${back}'")
endif()

# The analytics of that last run, one event a line, in the order the taps caused them.
file(STRINGS ${DATA}/analytics.jsonl lines)
set(events "")
foreach(line IN LISTS lines)
  string(JSON e GET "${line}" event)
  list(APPEND events ${e})
endforeach()
set(wanted OPEN_HOME PLAY_LEVEL_1 PAUSE_GAME_LEVEL PAUSE_GAME_LEVEL RESET_LEVEL PAUSE_GAME_LEVEL)
if(NOT events STREQUAL wanted)
  message(FATAL_ERROR "analytics '${events}', wanted '${wanted}'")
endif()
