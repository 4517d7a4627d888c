# The challenge side's flow through the real executable on an embedded cloud file: a stray turn
# start exits normally, and a search left before its answer opens no level.
function(run script)
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
  execute_process(COMMAND ${EXE} --headless --seed 7 --script ${SCRIPT_DIR}/${script} --data-dir ${DATA}
                          --settings ${SETTINGS} --cloud ${DATA}/cloud.sqlite --dump-state
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${rc}: ${err}")
  endif()
  string(JSON visible GET "${out}" visible_modules)
  set(visible "${visible}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(stray_init_game.script)
if(visible MATCHES "zamp_game")
  message(FATAL_ERROR "a stray turn start opened a board: ${visible}")
endif()
run(left_search.script)
if(visible MATCHES "zamp_game" OR NOT visible MATCHES "zamp_levels")
  message(FATAL_ERROR "a search left before its answer should leave the level map: ${visible}\n${err}")
endif()
