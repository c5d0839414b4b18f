# `make run` twice on the build folder BUILD: the second run, with nothing
# changed since the first, must neither configure again (CMakeCache.txt
# stays as it was) nor build nor print build output. Without a display it
# ends with its one line about xvfb-run, which shows that it got past the
# build. (The first run brings the build up to date: the program's version
# follows the work tree, which may have changed since the build.)
#   -DSOURCE=the source folder -DBUILD=the build folder
# The make of `make test` hands its job server down the environment; these
# makes are runs of their own.
set(make_run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=MAKEFLAGS --unset=MFLAGS
    --unset=MAKELEVEL make -C ${SOURCE} --no-print-directory run BUILD=${BUILD} JOBS=2)
execute_process(COMMAND ${make_run} OUTPUT_QUIET ERROR_QUIET TIMEOUT 240)
file(TIMESTAMP ${BUILD}/CMakeCache.txt cache_before "%s" UTC)
file(TIMESTAMP ${BUILD}/quorvel quorvel_before "%s" UTC)
execute_process(COMMAND ${make_run} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
file(TIMESTAMP ${BUILD}/CMakeCache.txt cache_after "%s" UTC)
file(TIMESTAMP ${BUILD}/quorvel quorvel_after "%s" UTC)

if(NOT cache_before STREQUAL cache_after)
  message(FATAL_ERROR "make run configured the build folder again")
endif()
if(NOT quorvel_before STREQUAL quorvel_after)
  message(FATAL_ERROR "make run rebuilt the program although nothing changed")
endif()
if(NOT out STREQUAL "No display found: start the plotter with 'xvfb-run make run', or use ${BUILD}/quorvel-cli for headless work.\n")
  message(FATAL_ERROR "make run printed more than its line about the display:\n[${out}]")
endif()
# What make adds about the failed recipe, and nothing else.
string(REGEX REPLACE "make: \\*\\*\\* \\[[^]]*\\] Error 1\n" "" err_rest "${err}")
if(rc EQUAL 0 OR NOT err_rest STREQUAL "")
  message(FATAL_ERROR "make run: exit status ${rc}, stderr:\n[${err}]")
endif()
