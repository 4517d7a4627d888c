# An unknown flag must exit 2 and print a usage line on stderr.
execute_process(COMMAND ${EXE} --bogus RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit status 2, got ${rc}")
endif()
if(NOT err MATCHES "usage:")
  message(FATAL_ERROR "expected a usage line on stderr, got: ${err}")
endif()
