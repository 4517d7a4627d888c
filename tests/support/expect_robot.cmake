# A headless run that opens one level and lets the robot play it: exit status 0, the level
# complete with its goal of words, and the level-end chain seen through.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --play ${LEVEL} --robot --seed 7 --dump-state --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
string(JSON end GET "${out}" play type_end_game)
string(JSON words GET "${out}" play level_words)
string(JSON goal GET "${out}" play goal)
string(JSON finished GET "${out}" play finished)
string(JSON nevents LENGTH "${out}" play events)
if(NOT end STREQUAL "COMPLETE" OR NOT words EQUAL goal OR NOT finished OR nevents EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: end '${end}', words ${words} of ${goal}, finished ${finished}")
endif()
