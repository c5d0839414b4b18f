# Runs quorvel-cli once and holds what it printed against the expected-output
# files of the case: EXPECTED.out for the standard output, byte for byte, and
# EXPECTED.err for the standard error (without one, nothing may go there).
#   cmake -DCLI=path -DEXPECTED=tests/cli/expected/NAME -DDATA=dir
#         [-DEXPECT_RC=n] [-DSTDIN_FILE=path] -P run_expected.cmake -- ARG...
# Every argument after "--" goes to the tool as it is, blanks included. In the
# files, @DATA@ stands for the folder of the cases' map data files. With
# QUORVEL_RECORD_EXPECTED=1 in the environment the files are written from the
# run instead: look at the difference before it is committed. The tool must
# choose the offscreen platform by itself, so the case runs without
# QT_QPA_PLATFORM and DISPLAY. A run that blocks is stopped after 20 seconds.
cmake_minimum_required(VERSION 3.22)  # @DATA@ is text, not a variable
set(tool_args "")
set(after_separator OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 0 ${last})
  if(after_separator)
    list(APPEND tool_args "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after_separator ON)
  endif()
endforeach()

set(stdin_from "")
if(STDIN_FILE)
  set(stdin_from INPUT_FILE "${STDIN_FILE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY ${CLI} ${tool_args}
  TIMEOUT 20 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err ${stdin_from})
if(err MATCHES "Sanitizer|runtime error:")
  message(FATAL_ERROR "sanitizer report:\n${err}")
endif()
string(REPLACE "${DATA}" "@DATA@" out "${out}")
string(REPLACE "${DATA}" "@DATA@" err "${err}")

if("$ENV{QUORVEL_RECORD_EXPECTED}" STREQUAL "1")
  file(WRITE "${EXPECTED}.out" "${out}")
  if(err STREQUAL "")
    file(REMOVE "${EXPECTED}.err")
  else()
    file(WRITE "${EXPECTED}.err" "${err}")
  endif()
  return()
endif()

if(DEFINED EXPECT_RC AND NOT "${rc}" STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "exit status ${rc}, expected ${EXPECT_RC}\nstdout: ${out}\nstderr: ${err}")
endif()
file(READ "${EXPECTED}.out" expected_out)
set(expected_err "")
if(EXISTS "${EXPECTED}.err")
  file(READ "${EXPECTED}.err" expected_err)
endif()
if(NOT out STREQUAL expected_out)
  message(FATAL_ERROR "standard output differs from ${EXPECTED}.out (exit status ${rc}):\n[${out}]\nexpected:\n[${expected_out}]")
endif()
if(NOT err STREQUAL expected_err)
  message(FATAL_ERROR "standard error differs from what ${EXPECTED}.err allows (exit status ${rc}):\n[${err}]\nexpected:\n[${expected_err}]")
endif()
