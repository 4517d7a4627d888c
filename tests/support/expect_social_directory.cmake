# The directory command builds a local social directory that a game then logs in to: two
# profiles, a friendship, a refused duplicate; then a headless game logs in from the map's social
# button as the settings say and takes the profile with the login coins.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(dir ${DATA}/social_directory.json)

function(edit expect_rc)
  execute_process(COMMAND ${EXE} --social-directory ${dir} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "${ARGN}: exit status ${rc}, not ${expect_rc}: ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

edit(0 --add-profile 1001 --first-name Ann --email ann@example.org)
edit(0 --add-profile 1002 --first-name Bo --picture https://pics.example.org/bo.png)
edit(0 --add-friends 1001,1002)
edit(1 --add-profile 1001 --first-name Again)
if(NOT err MATCHES "wendrake: the social directory already has a profile '1001'")
  message(FATAL_ERROR "no clear message for a duplicate: ${err}")
endif()
edit(1 --add-friends 1001,9999)
file(READ ${dir} text)
string(JSON friends GET "${text}" friendships 0 1)
if(NOT friends STREQUAL "1002")
  message(FATAL_ERROR "the friendship was not written: ${text}")
endif()

file(WRITE ${DATA}/settings.json
     "{\"social\": {\"app_id\": \"1234567890\", \"directory\": \"social_directory.json\", \"login_as\": \"1001\"},"
     " \"network\": {\"force_offline\": true}}")
file(WRITE ${DATA}/login.script "wait 90\nopen open_levels\nwait 60\nopen connect_facebook_levels\nwait 60\n")
execute_process(COMMAND ${EXE} --headless --seed 7 --data-dir ${DATA} --script ${DATA}/login.script --dump-state
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "wendrake: ")
  message(FATAL_ERROR "the game did not run cleanly (${rc}): ${err}")
endif()
string(JSON key GET "${out}" datos key)
string(JSON coins GET "${out}" datos coins)
string(JSON signed_in GET "${out}" datos connect_facebook)
if(NOT key STREQUAL "1001" OR NOT coins EQUAL 1000 OR NOT signed_in)
  message(FATAL_ERROR "not logged in as the directory's profile: key ${key}, coins ${coins}, connected ${signed_in}")
endif()
