# The Windows programs: the window program without a console, and both with
# the program's icon and version in their resources. The icon is drawn from
# the same SVG as on Linux, at the sizes Windows asks for.
set_target_properties(nalogar PROPERTIES WIN32_EXECUTABLE ON)

find_program(NALOGAR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(NALOGAR_IMAGEMAGICK convert REQUIRED)
set(_made ${PROJECT_BINARY_DIR}/windows)
set(_svg ${PROJECT_SOURCE_DIR}/data/si.velnik.Nalogar.svg)
set(_pngs)
foreach(_size 16 24 32 48 64 256)
  add_custom_command(OUTPUT ${_made}/icon-${_size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_made}
    COMMAND ${NALOGAR_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_made}/icon-${_size}.png ${_svg}
    DEPENDS ${_svg} VERBATIM)
  list(APPEND _pngs ${_made}/icon-${_size}.png)
endforeach()
add_custom_command(OUTPUT ${_made}/nalogar.ico
  COMMAND ${NALOGAR_IMAGEMAGICK} ${_pngs} ${_made}/nalogar.ico
  DEPENDS ${_pngs} VERBATIM)

# IDI_ICON1 is the icon Qt gives the windows that have none of their own.
set(NALOGAR_ICON ${_made}/nalogar.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Windows.rc.in ${_made}/nalogar.rc @ONLY)
set_source_files_properties(${_made}/nalogar.rc PROPERTIES OBJECT_DEPENDS ${_made}/nalogar.ico)
target_sources(nalogar PRIVATE ${_made}/nalogar.rc)
target_sources(nalogar-export PRIVATE ${_made}/nalogar.rc)
