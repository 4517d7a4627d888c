# The robot wins path 1 level 1 of a new store through the real executable: the run ends on the
# result panel once its animation is over (its buttons awake), showing the win, the stars this
# score earns and the coins of a first win (11 a word); a second run on the same data folder that
# only starts finds the best words and score, the path position and the coins kept.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --play 1:1 --robot --seed 7 --dump-state --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
string(JSON panel GET "${out}" play panel)
string(JSON title GET "${out}" play result title)
string(JSON stars GET "${out}" play result stars)
string(JSON coins GET "${out}" play result coins)
string(JSON awake GET "${out}" play result buttons_awake)
string(JSON words GET "${out}" play level_words)
string(JSON score GET "${out}" play level_score)
# The stars the score earns: the first always, each further one when the score is strictly above
# its own threshold.
set(wanted_stars 1)
foreach(i 1 2)
  string(JSON t GET "${out}" datos level_stars_1 ${i})
  if(score GREATER t)
    math(EXPR wanted_stars "${wanted_stars} + 1")
  endif()
endforeach()
math(EXPR wanted_coins "${words} * 11")
if(NOT panel STREQUAL "result" OR NOT title STREQUAL "Great!" OR NOT awake OR NOT stars EQUAL wanted_stars
   OR NOT coins EQUAL wanted_coins OR words LESS 3)
  message(FATAL_ERROR "the result panel shows '${title}' (${panel}), ${stars} stars of ${wanted_stars}, "
                      "${coins} coins of ${wanted_coins}, buttons awake ${awake}, ${words} words")
endif()

function(kept out what)
  foreach(pair "coins=${wanted_coins}" "level_1_words_1=${words}" "level_1_score_1=${score}" "current_pos_path_1=2")
    string(REPLACE "=" ";" kv ${pair})
    list(GET kv 0 key)
    list(GET kv 1 value)
    string(JSON v ERROR_VARIABLE missing GET "${out}" datos ${key})
    if(NOT v EQUAL value)
      message(FATAL_ERROR "${what}: ${key} is '${v}', wanted ${value}")
    endif()
  endforeach()
endfunction()
kept("${out}" "after the win")

execute_process(COMMAND ${EXE} --headless --seed 7 --dump-state --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE again ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "second run: exit status ${rc}: ${err}")
endif()
string(JSON first GET "${again}" visible_modules 0)
if(NOT first STREQUAL "zamp_home")
  message(FATAL_ERROR "the second run starts on '${first}'")
endif()
kept("${again}" "after a restart")
