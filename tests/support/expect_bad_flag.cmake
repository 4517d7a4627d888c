# A bad flag, or flags that do not go together, must exit 2 and print a usage line on stderr;
# asked for, the usage goes to stdout.
foreach(args "--bogus" "--play;1:1;--robot;--gallery" "--board;DROP;--play;1:1;--robot")
  execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${args}: expected exit status 2, got ${rc}")
  endif()
  if(NOT err MATCHES "usage:")
    message(FATAL_ERROR "${args}: expected a usage line on stderr, got: ${err}")
  endif()
endforeach()

# --help and -h print the usage on stdout and exit 0, before anything else runs.
foreach(flag "--help" "-h" "--headless;--help")
  execute_process(COMMAND ${EXE} ${flag} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${flag}: expected exit status 0, got ${rc}: ${err}")
  endif()
  if(NOT out MATCHES "^usage: wendrake" OR NOT out MATCHES "--social-directory" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${flag}: expected the usage on stdout and nothing on stderr, got: ${out} / ${err}")
  endif()
endforeach()
