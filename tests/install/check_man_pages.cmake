# The manual pages the build writes: each renders without a warning, names
# the program, and holds every option its --help names (so it tells what the
# program built beside it does), with the files it uses.
#   -DMAN_DIR=build/man -DPROGRAMS="quorvel;quorvel-cli" -DBIN_DIR=folder of both
find_program(MAN man REQUIRED)
foreach(program ${PROGRAMS})
  set(page ${MAN_DIR}/${program}.1)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=100 ${MAN} --warnings -l ${page}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man ${page}: ${rc}\n${warnings}")
  endif()
  # Words the renderer breaks at line ends with a hyphen are joined again.
  string(REGEX REPLACE "‐\n *" "" text "${text}")
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${BIN_DIR}/${program} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} --help: ${rc}")
  endif()
  string(REGEX MATCH "^Usage: [^\n]+" usage "${help}")
  string(REPLACE "Usage: " "SYNOPSIS ${program} " synopsis "${usage}")
  string(REPLACE "Usage: ${program} " "SYNOPSIS ${program} " synopsis "${usage}")
  foreach(wanted "NAME ${program} - " "${synopsis}" " OPTIONS " " FILES " " SEE ALSO ")
    string(FIND "${text}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program}.1 has no \"${wanted}\":\n${text}")
    endif()
  endforeach()
  string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
  list(REMOVE_DUPLICATES options)
  foreach(option ${options})
    string(FIND "${text}" "${option}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program}.1 does not name ${option} of its --help")
    endif()
  endforeach()
endforeach()
