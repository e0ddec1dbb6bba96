# The shared library that hosts load, and all that is installed with it.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# Nothing but the layers goes into it, and a target must have a source.
file(CONFIGURE OUTPUT empty.cpp CONTENT "")
add_library(vexal SHARED ${PROJECT_BINARY_DIR}/empty.cpp)
add_library(Vexal::vexal ALIAS vexal)
set_target_properties(vexal PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
target_include_directories(vexal INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# The entry comes last, so that it runs when all other static objects have been built.
target_link_libraries(vexal PRIVATE
  $<LINK_LIBRARY:WHOLE_ARCHIVE,vexal_interface> vexal_traversal vexal_solids vexal_geometry
  vexal_entities vexal_engine vexal_filelayer vexal_platform vexal_math
  $<LINK_LIBRARY:WHOLE_ARCHIVE,vexal_entry>)

if(WIN32)
  math(EXPR bits "8 * ${CMAKE_SIZEOF_VOID_P}")
  target_sources(vexal PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/exports${bits}.def)
  set_target_properties(vexal PROPERTIES PREFIX "" RUNTIME_OUTPUT_NAME Vexal)
  if(bits EQUAL 32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/ImportLibrary32.cmake)
  endif()
else()
  target_link_options(vexal PRIVATE LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/exports.map)
  set_target_properties(vexal PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/exports.map)
endif()

install(TARGETS vexal EXPORT Vexal)
install(DIRECTORY include/vexal TYPE INCLUDE)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Vexal)
install(EXPORT Vexal NAMESPACE Vexal:: FILE VexalConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(VexalConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexalConfigVersion.cmake DESTINATION ${package_folder})

# Paths are counted from the file's own place, so that the prefix may be chosen when installing.
file(RELATIVE_PATH pkgconfig_to_headers
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/vexal.pc.in vexal.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vexal.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
