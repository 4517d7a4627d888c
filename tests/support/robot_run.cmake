# What the command-line robot checks share: one headless run of the robot with its state dumped,
# and the checks of a challenge turn's record. Included by the expect_robot*.cmake scripts, which
# are run with -DEXE=the game.

# Runs the game headless with --robot --dump-state and the given flags; the dump goes into `out`.
# A run that does not end with status 0 fails the test with its stderr.
function(run_robot out)
  execute_process(COMMAND ${EXE} --headless --robot --dump-state ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit status ${rc}: ${err}")
  endif()
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

# A challenge turn the robot played to its end and the cloud store confirmed: "Nice Job!", at least
# one word, the score equal to the number of words, each of `want_letters` letters, and the player
# the match's first player or not as `want_first` says. The player's key and the score go into
# `<prefix>_player` and `<prefix>_score`.
function(check_turn dump want_letters want_first prefix)
  foreach(field ended finished stored first_player info_status_game multiplayer_score player letters)
    string(JSON ${field} GET "${dump}" play ${field})
  endforeach()
  string(JSON nwords LENGTH "${dump}" play words)
  if(NOT ended OR NOT finished OR NOT stored OR NOT info_status_game STREQUAL "Nice Job!" OR multiplayer_score LESS 1
     OR NOT nwords EQUAL multiplayer_score)
    message(FATAL_ERROR "${prefix}'s turn: ended ${ended}, finished ${finished}, stored ${stored}, "
                        "'${info_status_game}', score ${multiplayer_score}, ${nwords} words")
  endif()
  if(NOT letters EQUAL want_letters OR (want_first AND NOT first_player) OR (NOT want_first AND first_player))
    message(FATAL_ERROR "${prefix}'s turn: ${letters} letters (want ${want_letters}), first player "
                        "${first_player} (want ${want_first})")
  endif()
  math(EXPR last "${nwords} - 1")
  foreach(i RANGE ${last})
    string(JSON word GET "${dump}" play words ${i})
    string(LENGTH "${word}" n)
    if(NOT n EQUAL want_letters)
      message(FATAL_ERROR "${prefix}'s word '${word}' is not of ${want_letters} letters")
    endif()
  endforeach()
  set(${prefix}_player "${player}" PARENT_SCOPE)
  set(${prefix}_score "${multiplayer_score}" PARENT_SCOPE)
endfunction()
