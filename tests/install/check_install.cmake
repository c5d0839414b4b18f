# Installs the build into STAGE (as a package build does, with DESTDIR) and
# checks what a desktop needs to offer the plotter for .map files, and the
# samples.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(root ${STAGE}/usr)
foreach(f bin/quorvel bin/quorvel-cli lib/quorvel/quorvel_scan_engines.so share/quorvel/quorvel.html share/quorvel/manual.pdf
          share/applications/quorvel.desktop share/icons/hicolor/scalable/apps/quorvel.svg
          share/icons/hicolor/scalable/mimetypes/application-x-quorvel-map.svg share/mime/packages/quorvel.xml
          share/quorvel/samples/demo-sample-1.map share/quorvel/samples/demo-sample-6.map
          share/quorvel/samples/straight-calls.txt share/quorvel/samples/curves.txt
          share/quorvel/samples/chains-and-poles.txt share/quorvel/samples/block.qsheet
          share/quorvel/samples/block-lot-d.map
          share/man/man1/quorvel.1.gz share/man/man1/quorvel-cli.1.gz
          share/bash-completion/completions/quorvel-cli)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The installed tool finds the installed recognition module and reads a page.
execute_process(COMMAND ${root}/bin/quorvel-cli import-scan ${BUILD}/tests/scan/pages/clean.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\n6\tboundary\tline\tN 64")
  message(FATAL_ERROR "the installed quorvel-cli cannot read a scan: ${rc} ${out} ${err}")
endif()

# The installed sheet finds its descriptions beside it, and the installed
# tool opens GEOS for its report.
execute_process(COMMAND ${root}/bin/quorvel-cli adjoin ${root}/share/quorvel/samples/block-old-deeds.qsheet
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out MATCHES "Overlap of block-lot-b-long.map and block-lot-d.map: 340.00 sq ft")
  message(FATAL_ERROR "the installed quorvel-cli cannot report a sheet: ${rc} ${out} ${err}")
endif()

execute_process(COMMAND desktop-file-validate ${root}/share/applications/quorvel.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(READ ${root}/share/applications/quorvel.desktop entry)
if(NOT entry MATCHES "\nExec=quorvel %f\n" OR NOT entry MATCHES "\nMimeType=application/x-quorvel-map;\n")
  message(FATAL_ERROR "the launcher does not open map data files with quorvel")
endif()

# The MIME database built from the package file maps *.map to the type.
execute_process(COMMAND update-mime-database ${root}/share/mime RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "update-mime-database: ${out}")
endif()
file(READ ${root}/share/mime/globs2 globs)
if(NOT globs MATCHES "40:application/x-quorvel-map:\\*\\.map")
  message(FATAL_ERROR "*.map is not a map data file in the MIME database:\n${globs}")
endif()

# The icon and the MIME package are well-formed XML.
execute_process(COMMAND xmllint --noout ${root}/share/icons/hicolor/scalable/apps/quorvel.svg
                        ${root}/share/mime/packages/quorvel.xml
                RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xmllint: ${out}")
endif()

# The installed tool finds its painter module where it was installed.
if(NOT EXISTS ${root}/lib/quorvel/quorvel-cli-painter.so)
  message(FATAL_ERROR "not installed: the painter module quorvel-cli-painter.so")
endif()
execute_process(COMMAND ${root}/bin/quorvel-cli plot --demo 1 -o ${STAGE}/demo1.png RESULT_VARIABLE rc
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${STAGE}/demo1.png)
  message(FATAL_ERROR "the installed quorvel-cli cannot plot: ${out}")
endif()
