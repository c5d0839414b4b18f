# src/core/write_version.cmake on a scratch git repository: the version names
# the commit, says "-dirty" for uncommitted changes and follows a new commit;
# a run with nothing new leaves the file untouched (so nothing is compiled
# again); without git it is the version number alone.
#   -DSCRIPT=write_version.cmake -DGIT=git -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/repo ${WORK}/plain)
set(out ${WORK}/version.cpp)

function(git)
  execute_process(COMMAND ${GIT} -c user.name=Test -c user.email=test@example.invalid -c init.defaultBranch=main
                          ${ARGN} WORKING_DIRECTORY ${WORK}/repo RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
endfunction()
function(head_hash var)
  execute_process(COMMAND ${GIT} rev-parse --short HEAD WORKING_DIRECTORY ${WORK}/repo
                  OUTPUT_VARIABLE h OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${var} ${h} PARENT_SCOPE)
endfunction()
function(write_version source)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DVERSION=1.2.3 -DOUTPUT=${out} -P ${SCRIPT}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "write_version.cmake failed")
  endif()
endfunction()
function(expect_version text)
  file(READ ${out} source)
  string(FIND "${source}" "const char* programVersion() { return \"${text}\"; }" at)
  string(FIND "${source}" "const char* projectVersion() { return \"1.2.3\"; }" at_number)
  if(at EQUAL -1 OR at_number EQUAL -1)
    message(FATAL_ERROR "expected the version \"${text}\":\n${source}")
  endif()
endfunction()

file(WRITE ${WORK}/repo/lot.txt "N 45 E 100\n")
git(init -q)
git(add lot.txt)
git(commit -q -m first)
head_hash(first)
write_version(${WORK}/repo)
expect_version("1.2.3 (git ${first})")

# Nothing new: the file keeps its old time.
execute_process(COMMAND touch -d @946684800 ${out})
write_version(${WORK}/repo)
file(TIMESTAMP ${out} stamp "%s" UTC)
if(NOT stamp STREQUAL "946684800")
  message(FATAL_ERROR "the version file was written again although nothing changed")
endif()

file(APPEND ${WORK}/repo/lot.txt "S 45 E 100\n")
write_version(${WORK}/repo)
expect_version("1.2.3 (git ${first}-dirty)")

git(commit -q -a -m second)
head_hash(second)
write_version(${WORK}/repo)
expect_version("1.2.3 (git ${second})")

write_version(${WORK}/plain)
expect_version("1.2.3")
