# What `cmake --install` puts where: the two programs, the menu entry, the
# icons, the software-centre description, the manual pages and the package's
# documents. Installed files are only read: data and settings live per user.
include(GNUInstallDirs)

set(NALOGAR_APP_ID si.velnik.Nalogar)
set(_data ${PROJECT_SOURCE_DIR}/data)
set(_made ${PROJECT_BINARY_DIR}/data)
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/nalogar)
# Directories made by the install are 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS nalogar nalogar-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The rest is how a Linux desktop and Debian find a program.
if(NOT UNIX OR APPLE)
  return()
endif()
install(FILES ${_data}/${NALOGAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_data}/${NALOGAR_APP_ID}.metainfo.xml.in ${_made}/${NALOGAR_APP_ID}.metainfo.xml
  @ONLY)
install(FILES ${_made}/${NALOGAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${_data}/copyright.in ${_made}/copyright @ONLY)
install(FILES ${_made}/copyright DESTINATION ${_docdir})

# The icon: drawn once as SVG, rasterised for menus and panels that want PNG.
install(FILES ${_data}/${NALOGAR_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(NALOGAR_RSVG_CONVERT rsvg-convert)
if(NOT NALOGAR_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) draws the PNG icons; "
    "scripts/setup.sh installs it")
endif()
set(_made_files)
foreach(_size 16 22 24 32 48 64 128 256 512)
  set(_png ${_made}/icons/${_size}x${_size}/${NALOGAR_APP_ID}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_made}/icons/${_size}x${_size}
    COMMAND ${NALOGAR_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png}
      ${_data}/${NALOGAR_APP_ID}.svg
    DEPENDS ${_data}/${NALOGAR_APP_ID}.svg
    COMMENT "Icon ${_size}x${_size}" VERBATIM)
  install(FILES ${_png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
  list(APPEND _made_files ${_png})
endforeach()

# Manual pages and the changelog carry the version and are installed
# compressed, as Debian wants them; `man -l` reads them so too.
function(nalogar_gzip source target destination)
  configure_file(${source} ${_made}/${target} @ONLY)
  add_custom_command(OUTPUT ${_made}/${target}.gz
    COMMAND gzip -9nkf ${_made}/${target}
    DEPENDS ${_made}/${target} VERBATIM)
  install(FILES ${_made}/${target}.gz DESTINATION ${destination})
  set(_made_files ${_made_files} ${_made}/${target}.gz PARENT_SCOPE)
endfunction()
# The export command's manual shows the files of data/examples/ as they are:
# the orders files, and what the command makes of them, which the test
# export_ManualExamplesTest checks. @EXAMPLE_<NAME>@ in the page is the file
# data/examples/<name> (dots and dashes as "_") in roff.
file(GLOB _examples CONFIGURE_DEPENDS ${_data}/examples/*)
foreach(_example ${_examples})
  get_filename_component(_name ${_example} NAME)
  string(MAKE_C_IDENTIFIER "EXAMPLE_${_name}" _var)
  string(TOUPPER ${_var} _var)
  file(READ ${_example} _text)
  string(REGEX REPLACE "\n$" "" _text "${_text}")
  string(REPLACE "\\" "\\e" _text "${_text}")
  string(REPLACE "-" "\\-" _text "${_text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" _text "${_text}")
  # Each line stays a line, in a filled paragraph as well.
  string(REPLACE "\n" "\n.br\n" _text "${_text}")
  set(${_var} "${_text}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_example})
endforeach()
file(GLOB _example_orders ${_data}/examples/*.json)
install(FILES ${_example_orders} DESTINATION ${_docdir}/examples)
nalogar_gzip(${_data}/nalogar.1.in nalogar.1 ${CMAKE_INSTALL_MANDIR}/man1)
nalogar_gzip(${_data}/nalogar-export.1.in nalogar-export.1 ${CMAKE_INSTALL_MANDIR}/man1)
nalogar_gzip(${_data}/changelog.in changelog ${_docdir})
add_custom_target(nalogar_data ALL DEPENDS ${_made_files})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)

if(NALOGAR_TESTS)
  # Both run the installed or packaged programs, never the build tree's.
  foreach(_test InstalledProgramTest DebianPackageTest)
    add_test(NAME install_${_test}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/${_test}.sh
        ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(install_${_test} PROPERTIES
      LABELS install SKIP_RETURN_CODE 77 TIMEOUT 300
      # Both install the build tree, which writes its install_manifest.txt.
      RESOURCE_LOCK nalogar_install)
  endforeach()
endif()
