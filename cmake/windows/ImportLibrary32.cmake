# Makes the 32-bit import library afresh, with the pen-width setters under the names that the header
# gives them. Said in exports32.def, the linker would sort the DLL's table by these names too, and
# the loader, which searches it by bisection, would miss some.

set(exports_file ${CMAKE_CURRENT_LIST_DIR}/exports32.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${exports_file})
file(READ ${exports_file} exports)
string(REGEX REPLACE "(\"[?][^\"]+\") = ([a-z0-9@]+)" "\\2 == \\1" imports "${exports}")
file(WRITE ${PROJECT_BINARY_DIR}/imports32.def "${imports}")

add_custom_command(TARGET vexal POST_BUILD
  COMMAND ${CMAKE_DLLTOOL} --input-def imports32.def --output-lib $<TARGET_LINKER_FILE:vexal>)
