# The back key with the state "" (before the first screen) leaves the game with status 0 long
# before the frame limit; on the home screen ("BACK_") it is swallowed.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT_DIR}/back_while_loading.script --frames 1000000
                        --data-dir ${DATA} --dump-state
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
string(JSON nvisible LENGTH "${out}" visible_modules)
if(NOT nvisible EQUAL 0)
  message(FATAL_ERROR "the game should have left before any screen: ${out}")
endif()
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT_DIR}/back_on_home.script --data-dir ${DATA} --dump-state
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(JSON back GET "${out}" activo_back_boton)
string(JSON first GET "${out}" visible_modules 0)
if(NOT rc EQUAL 0 OR NOT back STREQUAL "BACK_" OR NOT first STREQUAL "zamp_home")
  message(FATAL_ERROR "the back key on the home screen must be swallowed: status ${rc}, '${back}', ${first}")
endif()
