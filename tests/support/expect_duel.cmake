# Two players duel headless through one embedded cloud store, one process after the other, each
# with its own data folder: Ann asks for a random opponent, finds no open match and plays the turn
# of her own waiting match; Bo asks with other options, claims Ann's match, plays its 60-second,
# 4-letter turn and ends it. The store's match printer then shows one ended match with both word
# counts and the winner these seeds give (Bo), the one with more words. Then a second duel: Ann
# finds no open match again and makes a new one on her new options, which Bo claims and loses.
# SETTINGS tells the network check it is online; WORK is the test's scratch folder.
include(${CMAKE_CURRENT_LIST_DIR}/robot_run.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(cloud ${WORK}/duel.sqlite)

function(play who seed options out)
  run_robot(dump --play-turn ${options} --seed ${seed} --data-dir ${WORK}/${who} --cloud ${cloud} --settings ${SETTINGS})
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

# The store's matches, newest first, one JSON document a line, into `out` as a list.
function(list_matches out)
  execute_process(COMMAND ${EXE} --list-matches --cloud ${cloud} RESULT_VARIABLE rc OUTPUT_VARIABLE lines
                  ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--list-matches: exit status ${rc}: ${err}")
  endif()
  string(STRIP "${lines}" lines)
  string(REPLACE "\n" ";" lines "${lines}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The match `line` of the store: `path=value` pairs of its document (a path's steps apart by
# dots), each compared as a string; booleans read ON or OFF.
function(expect_match what line)
  foreach(pair ${ARGN})
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${pair}")
    string(REPLACE "." ";" steps "${CMAKE_MATCH_1}")
    string(JSON got GET "${line}" document ${steps})
    if(NOT got STREQUAL "${CMAKE_MATCH_2}")
      message(FATAL_ERROR "${what}: ${CMAKE_MATCH_1} is '${got}', not '${CMAKE_MATCH_2}'\n${line}")
    endif()
  endforeach()
endfunction()

# An ended match: the stored counts are the turns' scores, and the winner is `winner`, whose count
# is the higher one.
function(expect_ended what line first first_score second second_score winner)
  expect_match("${what}" "${line}" isMatchEnded=ON Esperando=false Turno= player_1_id=${first}
               player_1_words=${first_score} player_2_id=${second} player_2_words=${second_score} Ganador=${winner})
  if((winner STREQUAL first AND NOT first_score GREATER second_score)
     OR (winner STREQUAL second AND NOT second_score GREATER first_score))
    message(FATAL_ERROR "${what}: the winner's count is not the higher: ${first_score} to ${second_score}")
  endif()
endfunction()

play(ann 3 60:4 dump)
check_turn("${dump}" 4 TRUE ann)
list_matches(matches)
list(LENGTH matches n)
list(GET matches 0 waiting)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "after Ann's turn the store holds ${n} matches, not 1")
endif()
expect_match("Ann's waiting match" "${waiting}" isMatchEnded=OFF Esperando=true Turno= player_1_id=${ann_player}
             player_1_words=${ann_score} player_2_id=)

# Bo's options do not reach the match he claims: its turn is Ann's 60 seconds and 4 letters.
play(bo 5 90:5 dump)
check_turn("${dump}" 4 FALSE bo)
list_matches(matches)
list(LENGTH matches n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "after Bo's turn the store holds ${n} matches, not 1")
endif()
list(GET matches 0 ended)
expect_ended("the first duel" "${ended}" ${ann_player} ${ann_score} ${bo_player} ${bo_score} ${bo_player})

set(first_ann ${ann_player})
play(ann 3 90:5 dump)
check_turn("${dump}" 5 TRUE ann)
play(bo 5 60:3 dump)
check_turn("${dump}" 5 FALSE bo)
if(NOT ann_player STREQUAL first_ann)
  message(FATAL_ERROR "Ann's second run signed in as another player")
endif()
list_matches(matches)
list(LENGTH matches n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "after the second duel the store holds ${n} matches, not 2")
endif()
list(GET matches 0 newest)
expect_match("the second duel" "${newest}" match_config.0=90 match_config.1=5)
expect_ended("the second duel" "${newest}" ${ann_player} ${ann_score} ${bo_player} ${bo_score} ${ann_player})
