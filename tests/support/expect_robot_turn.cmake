# A headless run that asks for a random opponent with 60-second, 4-letter options, finds no open
# match in its new cloud store (the data folder's own) and lets the robot play the turn of its own
# waiting match: exit status 0, the turn ended by its time with the words it accepted, each of
# four letters, and its record confirmed by the store. SETTINGS tells the network check it is
# online.
include(${CMAKE_CURRENT_LIST_DIR}/robot_run.cmake)
file(REMOVE_RECURSE ${DATA})
run_robot(out --play-turn 60:4 --seed 3 --data-dir ${DATA} --settings ${SETTINGS})
check_turn("${out}" 4 TRUE turn)

# Told it is offline, the game keeps the challenges closed: the run says so and fails, in bounded
# frames, instead of waiting for a turn that cannot come.
file(WRITE ${DATA}/offline.settings.json "{\"network\": {\"force_offline\": true}}")
execute_process(COMMAND ${EXE} --headless --robot --play-turn 60:4 --seed 3 --data-dir ${DATA}
                        --settings ${DATA}/offline.settings.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 1 OR NOT err MATCHES "the challenge turn: the challenges did not open")
  message(FATAL_ERROR "an offline turn: exit status ${rc}: ${err}")
endif()
