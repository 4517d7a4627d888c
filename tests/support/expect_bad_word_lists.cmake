# A broken word list must stop the start at once with exit status 1 and a message naming the file;
# a list saved one word a line with CRLF line ends and a byte-order mark starts as usual. The
# executable is copied into a scratch install folder whose words/animals_5.txt is each case in turn.
set(install ${WORK}/bad_word_lists)
get_filename_component(exe_name ${EXE} NAME)
set(list ${install}/words/animals_5.txt)

function(prepare)
  file(REMOVE_RECURSE ${install})
  file(MAKE_DIRECTORY ${install})
  file(COPY ${EXE} DESTINATION ${install})
  file(COPY ${WORDS}/ DESTINATION ${install}/words)
  file(REMOVE ${list})
endfunction()

# A FIFO or a device must not hold the start: a run that does not end soon has failed.
function(expect_start case want_rc want_message)
  execute_process(COMMAND ${install}/${exe_name} --headless --frames 1 --data-dir ${install}/data
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  if(NOT rc STREQUAL want_rc)
    message(FATAL_ERROR "${case}: expected exit status ${want_rc}, got ${rc}: ${err}")
  endif()
  if(want_message AND NOT err MATCHES "words/animals_5\\.txt ${want_message}")
    message(FATAL_ERROR "${case}: expected a message naming words/animals_5.txt ${want_message}, got: ${err}")
  endif()
endfunction()

prepare()
expect_start(missing 1 "is missing")

prepare()
execute_process(COMMAND mkfifo ${list} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a FIFO")
endif()
expect_start(fifo 1 "is not a regular file")

prepare()
file(CREATE_LINK /dev/zero ${list} SYMBOLIC)
expect_start(link_to_dev_zero 1 "is not a regular file")

prepare()
file(WRITE ${list} "A,B,C,D\n")
expect_start(one_letter_entries 1 "holds no word of 5 letters A to Z")

prepare()
file(WRITE ${list} ",,,,")
expect_start(commas_only 1 "holds no word of 5 letters A to Z")

prepare()
string(REPEAT "HORSE," 900000 big)
file(WRITE ${list} "${big}")
expect_start(huge 1 "is larger than 4 MB")

prepare()
string(ASCII 239 187 191 mark)
file(WRITE ${list} "${mark}camel\r\nhorse\r\nzebra\r\n")
expect_start(crlf_and_mark 0 "")

file(REMOVE_RECURSE ${install})
