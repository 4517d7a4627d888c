# A headless run that opens one level and lets the robot play it: exit status 0, the level
# complete with its goal of words, and the level-end chain seen through.
include(${CMAKE_CURRENT_LIST_DIR}/robot_run.cmake)
file(REMOVE_RECURSE ${DATA})
run_robot(out --play ${LEVEL} --seed 7 --data-dir ${DATA})
string(JSON end GET "${out}" play type_end_game)
string(JSON words GET "${out}" play level_words)
string(JSON goal GET "${out}" play goal)
string(JSON finished GET "${out}" play finished)
string(JSON nevents LENGTH "${out}" play events)
if(NOT end STREQUAL "COMPLETE" OR NOT words EQUAL goal OR NOT finished OR nevents EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: end '${end}', words ${words} of ${goal}, finished ${finished}")
endif()
