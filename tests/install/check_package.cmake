# The Debian package as `make package` builds it: made by cpack from this
# build into WORK, it is named quorvel_VERSION_ARCH.deb, depends on Debian's
# packages and bundles no library, and unpacked into a scratch root
# (dpkg -x) its quorvel-cli runs on the installed samples and says what the
# built one says of the same samples.
#   -DBUILD=build folder -DWORK=scratch folder -DVERSION=project version
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_or_fail)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit status ${rc}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_or_fail(cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK})
run_or_fail(dpkg --print-architecture)
string(STRIP "${out}" arch)
set(deb ${WORK}/quorvel_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

run_or_fail(dpkg-deb --field ${deb} Package Version Architecture Depends)
foreach(field "Package: quorvel\n" "Version: ${VERSION}\n" "Architecture: ${arch}\n")
  string(FIND "${out}" "${field}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the control file lacks ${field}:\n${out}")
  endif()
endforeach()
foreach(dependency libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libproj25 libdxflib fonts-liberation2
    libtesseract5 libpoppler-cpp0v5 tesseract-ocr-eng)
  if(NOT out MATCHES "Depends: ([^\n]*[ ,])?${dependency}")
    message(FATAL_ERROR "the package does not depend on ${dependency}:\n${out}")
  endif()
endforeach()

# Only the programs, their own modules (recognition, painter) and their shipped files,
# under /usr; no other library.
run_or_fail(dpkg-deb --contents ${deb})
string(REPLACE "./usr/lib/quorvel/quorvel_scan_engines.so" "" others "${out}")
string(REPLACE "./usr/lib/quorvel/quorvel-cli-painter.so" "" others "${others}")
if(others MATCHES "\\.so[ .\n]" OR out MATCHES " \\./usr/local/" OR out MATCHES " \\./(etc|opt|home)/")
  message(FATAL_ERROR "the package bundles a library or installs outside /usr:\n${out}")
endif()

set(root ${WORK}/root)
run_or_fail(dpkg -x ${deb} ${root})
set(cli ${root}/usr/bin/quorvel-cli)
foreach(f usr/bin/quorvel usr/share/quorvel/quorvel.html usr/share/quorvel/manual.pdf
          usr/share/applications/quorvel.desktop usr/share/mime/packages/quorvel.xml
          usr/share/icons/hicolor/scalable/apps/quorvel.svg usr/share/man/man1/quorvel.1.gz
          usr/share/man/man1/quorvel-cli.1.gz usr/share/bash-completion/completions/quorvel-cli
          usr/share/doc/quorvel/copyright)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not in the package: /${f}")
  endif()
endforeach()

# The same version as the build's, from both programs.
run_or_fail(${BUILD}/quorvel-cli --version)
set(built_version "${out}")
run_or_fail(${cli} --version)
if(NOT out STREQUAL built_version)
  message(FATAL_ERROR "the installed quorvel-cli says [${out}], the built one [${built_version}]")
endif()
string(REPLACE "quorvel-cli " "quorvel " window_version "${built_version}")
run_or_fail(${CMAKE_COMMAND} -E env --unset=DISPLAY ${root}/usr/bin/quorvel --version)
if(NOT out STREQUAL window_version)
  message(FATAL_ERROR "the installed quorvel says [${out}], expected [${window_version}]")
endif()

# Each installed sample file reports what the built-in sample reports.
set(samples ${root}/usr/share/quorvel/samples)
foreach(k 1 2 3 4 5 6)
  run_or_fail(${cli} report ${samples}/demo-sample-${k}.map)
  set(installed "${out}")
  run_or_fail(${BUILD}/quorvel-cli report --demo ${k})
  if(NOT installed STREQUAL out OR NOT installed MATCHES "^gap: .*\nperimeter: .*\narea: .*\nautoscale: ")
    message(FATAL_ERROR "demo-sample-${k}.map reports\n${installed}\nthe built-in sample ${k}\n${out}")
  endif()
endforeach()

# The deed texts are read with certainty, and become map files that report.
foreach(deed straight-calls curves chains-and-poles)
  run_or_fail(${cli} import-text ${samples}/${deed}.txt -o ${WORK}/${deed}.map)
  run_or_fail(${cli} report ${WORK}/${deed}.map)
  if(NOT out MATCHES "^gap: Gap = [0-9]")
    message(FATAL_ERROR "${deed}.txt imported reports:\n${out}")
  endif()
endforeach()
