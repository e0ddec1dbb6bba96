# vexal_compile_by_folder(<target> <source>...)
#
# Compiles the sources of each folder as one. Most of the cost of a source file is the headers that
# it shares with its neighbours, so this builds several times faster; in return, names that are
# private to a file must differ within its folder. -DVEXAL_UNITY=OFF compiles each file alone.
function(vexal_compile_by_folder target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VEXAL_UNITY} UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS ARGN)
    cmake_path(GET source PARENT_PATH folder)
    cmake_path(GET folder FILENAME group)
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()

# vexal_add_layer(<name> [FOLDERS <subfolder>...] [USES <target>...])
#
# Makes the static library vexal_<name> of the sources in the calling folder and in the named
# subfolders. Headers are included by their path below src/.
function(vexal_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES")
  list(TRANSFORM layer_FOLDERS APPEND "/*.cpp")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  if(layer_FOLDERS)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${layer_FOLDERS})
  endif()
  add_library(vexal_${name} STATIC ${sources} ${nested})
  vexal_compile_by_folder(vexal_${name} ${sources} ${nested})
  target_include_directories(vexal_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vexal_${name} PUBLIC ${layer_USES})
endfunction()
