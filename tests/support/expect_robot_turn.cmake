# A headless run that asks for a random opponent with 60-second, 4-letter options, finds no open
# match in its new cloud store (the data folder's own) and lets the robot play the turn of its own
# waiting match: exit status 0, the turn ended by its time with the words it accepted, each of
# four letters, and its record confirmed by the store. SETTINGS tells the network check it is
# online.
include(${CMAKE_CURRENT_LIST_DIR}/robot_run.cmake)
file(REMOVE_RECURSE ${DATA})
run_robot(out --play-turn 60:4 --seed 3 --data-dir ${DATA} --settings ${SETTINGS})
check_turn("${out}" 4 TRUE turn)
