# A daily prize played from the map's BONUS button through eight cells on a fresh store: the run
# is clean, the coins won are kept, the next prize day is set and the 12-hour gate is closed from
# the game's end (the stamp of this run), so a second visit gets the result panel and the map.
string(TIMESTAMP started "%s" UTC)
execute_process(COMMAND ${EXE} --headless --seed 7 --frames 1500 --data-dir ${DATA} --script ${SCRIPT_DIR}/daily_prize.script
                        --dump-state
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(TIMESTAMP ended "%s" UTC)
if(NOT rc EQUAL 0 OR err MATCHES "wendrake: ")
  message(FATAL_ERROR "the prize run failed (status ${rc}): ${err}")
endif()
foreach(key coins prize_coins_get items_scratchs bonus_day play_for_bonus time_save_lives)
  string(JSON ${key} GET "${out}" datos ${key})
endforeach()
string(JSON first GET "${out}" visible_modules 0)
if(NOT items_scratchs EQUAL 8 OR prize_coins_get LESS_EQUAL 0 OR NOT coins EQUAL prize_coins_get)
  message(FATAL_ERROR "the coins won (${prize_coins_get} over ${items_scratchs} cells) must be the new balance ${coins}")
endif()
if(NOT bonus_day EQUAL 2 OR NOT play_for_bonus)
  message(FATAL_ERROR "after the first prize game the day is 2 and the game counts as played: ${bonus_day} ${play_for_bonus}")
endif()
# The stamp is in milliseconds; the run's own clock may run ahead of the wall clock by its frames.
string(REGEX REPLACE "\\..*$" "" stamp "${time_save_lives}")
math(EXPR stamp_s "${stamp} / 1000")
math(EXPR latest "${ended} + 60")
if(stamp_s LESS started OR stamp_s GREATER latest)
  message(FATAL_ERROR "the gate must close at the game's end: stamp ${stamp_s} s, run ${started} to ${ended} s")
endif()
if(NOT first STREQUAL "zamp_levels")
  message(FATAL_ERROR "the result panel leads back to the map: ${first}")
endif()

execute_process(COMMAND ${EXE} --headless --seed 7 --data-dir ${DATA} --script ${SCRIPT_DIR}/daily_prize_again.script
                        --dump-state
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(JSON nvisible LENGTH "${out}" visible_modules)
string(JSON first GET "${out}" visible_modules 0)
string(JSON again_coins GET "${out}" datos coins)
if(NOT rc EQUAL 0 OR NOT nvisible EQUAL 1 OR NOT first STREQUAL "zamp_levels" OR NOT again_coins EQUAL coins)
  message(FATAL_ERROR "behind the closed gate the visit ends on the map with the coins kept: ${rc} ${out}")
endif()
