# vexal_add_layer(<name> [FOLDERS <subfolder>...] [USES <target>...] [PRECOMPILE <header>...])
#
# Makes the static library vexal_<name> of the sources in the calling folder and in the named
# subfolders. Headers are included by their path below src/. Those to be precompiled are the ones
# that nearly all of the layer includes: parsing them is most of the cost of a source file.
function(vexal_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES;PRECOMPILE")
  list(TRANSFORM layer_FOLDERS APPEND "/*.cpp")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  if(layer_FOLDERS)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${layer_FOLDERS})
  endif()
  add_library(vexal_${name} STATIC ${sources} ${nested})
  target_include_directories(vexal_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vexal_${name} PUBLIC ${layer_USES})
  if(layer_PRECOMPILE)
    target_precompile_headers(vexal_${name} PRIVATE ${layer_PRECOMPILE})
  endif()
endfunction()
