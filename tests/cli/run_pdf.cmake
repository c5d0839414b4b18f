# Runs quorvel-cli to make a PDF and checks the PDF with poppler's tools: its
# page count, its page size and the text on each page.
#   -DCLI=path -DPDFINFO=path -DPDFTOTEXT=path -DARGS="a|b|c" -DPDF=file
#   -DPAGES=n [-DPAGE_SIZE="612 x 792"] [-DTEXT_REGEX=re] [-DPAGE2_REGEX=re]
#   [-DNOT_REGEX=re] [-DCONFIG=dir]
# ARGS are separated by "|"; CONFIG becomes XDG_CONFIG_HOME, where the tool
# looks for quorvel.ini (an empty directory when not given).
string(REPLACE "|" ";" arg_list "${ARGS}")
file(REMOVE "${PDF}")
if(NOT CONFIG)
  set(CONFIG "${CMAKE_CURRENT_BINARY_DIR}/no-config")
  file(MAKE_DIRECTORY "${CONFIG}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${CONFIG} ${CLI} ${arg_list}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "nothing belongs on stdout: [${out}]")
endif()
execute_process(COMMAND ${PDFINFO} "${PDF}" RESULT_VARIABLE rc OUTPUT_VARIABLE info ERROR_VARIABLE info_err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pdfinfo cannot read ${PDF}: ${info_err}")
endif()
if(NOT info MATCHES "Pages: +${PAGES}\n")
  message(FATAL_ERROR "expected ${PAGES} page(s):\n${info}")
endif()
if(PAGE_SIZE AND NOT info MATCHES "Page size: +${PAGE_SIZE} pts")
  message(FATAL_ERROR "expected pages of ${PAGE_SIZE} pts:\n${info}")
endif()
execute_process(COMMAND ${PDFTOTEXT} -layout -f 1 -l 1 "${PDF}" - OUTPUT_VARIABLE page1)
if(TEXT_REGEX AND NOT page1 MATCHES "${TEXT_REGEX}")
  message(FATAL_ERROR "page 1 does not match ${TEXT_REGEX}:\n${page1}")
endif()
if(NOT_REGEX AND page1 MATCHES "${NOT_REGEX}")
  message(FATAL_ERROR "page 1 holds ${NOT_REGEX}:\n${page1}")
endif()
if(PAGE2_REGEX)
  execute_process(COMMAND ${PDFTOTEXT} -layout -f 2 -l 2 "${PDF}" - OUTPUT_VARIABLE page2)
  if(NOT page2 MATCHES "${PAGE2_REGEX}")
    message(FATAL_ERROR "page 2 does not match ${PAGE2_REGEX}:\n${page2}")
  endif()
endif()
