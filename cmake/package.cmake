# The Debian package of both programs (`make package`): quorvel_VERSION_amd64.deb
# with everything `cmake --install` puts in place under /usr. Its library
# dependencies are Debian's own packages, found by dpkg-shlibdeps from what the
# programs link; nothing is bundled.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The package is staged with DESTDIR, as a package build installs, so the
# install step leaves the MIME and launcher caches to the system's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "deed plotter for metes-and-bounds land descriptions")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvel plots metes-and-bounds land descriptions. Type the calls of a deed
- quadrant bearings and distances, circular curves, tags for the point of
beginning, closing courses and new lots - and Quorvel draws the parcel and
reports its misclosure, area and perimeter, prints a plat, reads the calls
out of a deed's text, analyses the closure and exports DXF, SVG, GeoJSON and
KML. quorvel-cli does the same work without a window, for scripts and batch
checks. Six demonstration samples and three deed texts are included.")
set(QUORVEL_PACKAGE_MAINTAINER "Quorvel developers <quorvel@example.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs need without linking it: the fonts the map box, the
# printouts and the exports are laid out with, the English data the
# recognition module reads scanned deeds with, and PROJ, which the GeoJSON and
# KML exports open when they first run (export/proj_library.h).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, tesseract-ocr-eng, libproj25")
# The manual opens in the desktop's PDF viewer; Tab completes quorvel-cli.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, bash-completion")
include(CPack)
