# The Debian package, made by CPack from the install rules (package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nalogar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Velnik)
set(CPACK_PACKAGE_CONTACT "Velnik <info@velnik.si>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fill in and print UPN payment orders")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Nalogar fills in UPN payment orders (the universal payment orders of\n"
  "Slovenian banks) and prints them onto pre-printed A4 sheets exactly into\n"
  "the boxes of the forms: sheets with a UPN QR symbol and sheets with an OCR\n"
  "line. It keeps payers and the user's own accounts in a local database and\n"
  "prints whole batches. The program speaks Slovenian.\n"
  "\n"
  "nalogar-export writes the QR payloads or the printed sheets of orders given\n"
  "in a JSON file, for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velnik.si/nalogar/)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The linked libraries come from dpkg-shlibdeps. What it cannot see: the
# database driver Qt loads as a plugin, Qt's Slovenian translation of its own
# dialogs (Debian only recommends it), libXcursor, which Qt's X platform
# plugin loads for the desktop's cursors, and the faces the printout is
# measured in (Courier New, Arial, Arial Narrow by their Liberation twins,
# OCR-A, and Lato in place of Segoe UI Semibold). The package test checks this
# list against what the programs load. DejaVu is the windows' face: without
# it fontconfig answers a system with only these faces with Liberation Mono
# for "sans-serif", and every window would be drawn in it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, qt6-translations-l10n, libxcursor1, fonts-liberation, fonts-liberation2, fonts-ocr-a, fonts-lato, fonts-dejavu-core")
include(CPack)
