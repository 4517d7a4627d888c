# A scripted first session on one screen size writes a screenshot of each screen and panel it
# passes into OUT (kept in the build tree, to be looked at): the run ends cleanly, with no
# complaint on stderr, and every screenshot the script names is there.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# Files the run finds in its data folder (settings and what they name), when given.
if(DATA_FILES)
  file(COPY ${DATA_FILES} DESTINATION ${OUT}/data)
endif()
execute_process(COMMAND ${EXE} --headless --seed 7 --screen ${SCREEN} --data-dir ${OUT}/data --script ${SCRIPT} ${EXTRA}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
if(err MATCHES "wendrake: ")
  message(FATAL_ERROR "complaints on stderr: ${err}")
endif()
file(STRINGS ${SCRIPT} shots REGEX "^screenshot ")
list(LENGTH shots count)
if(count EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} takes no screenshot")
endif()
foreach(line IN LISTS shots)
  string(REGEX REPLACE "^screenshot +" "" name "${line}")
  if(NOT EXISTS ${OUT}/${name})
    message(FATAL_ERROR "no ${OUT}/${name}")
  endif()
endforeach()
message(STATUS "${count} screenshots in ${OUT}")
