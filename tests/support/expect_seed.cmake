# The random source's seed: runs without --seed each deal a level of their own, and two runs with
# one --seed play it alike. Run with -DEXE=the game -DWORK=a scratch folder.
include(${CMAKE_CURRENT_LIST_DIR}/robot_run.cmake)

# What a robot run of level 1 of path 1 played, from a new store each time: the words it found,
# the colours of the last row and the play record.
function(played out)
  file(REMOVE_RECURSE ${WORK})
  run_robot(dump --play 1:1 --data-dir ${WORK} ${ARGN})
  string(JSON words GET "${dump}" datos word_takes)
  string(JSON colors GET "${dump}" datos colors_letters)
  string(JSON play GET "${dump}" play)
  set(${out} "${words} ${colors} ${play}" PARENT_SCOPE)
endfunction()

set(seen "")
foreach(i RANGE 1 4)
  played(run)
  list(FIND seen "${run}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "run ${i} without --seed played as an earlier one did: ${run}")
  endif()
  list(APPEND seen "${run}")
endforeach()

played(first --seed 11)
played(second --seed 11)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with --seed 11 played differently:\n${first}\n${second}")
endif()
message(STATUS "four runs without --seed played four ways; two with --seed 11 alike")
