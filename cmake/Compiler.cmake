# The language, the warnings and the instrumentation that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Designated initialisers leave fields out on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The first takes a source that is compiled with its neighbours for a header. The second cries
  # wolf over std::optional and std::variant, depending on what happens to be inlined.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage> -Wno-maybe-uninitialized)
endif()
if(VEXAL_WERROR)
  add_compile_options(-Werror)
endif()

# A fused multiply-add rounds differently, and a picture must not depend on the processor.
add_compile_options(-ffp-contract=off)

if(WIN32)
  # A host has to ship one file only: the C++ runtime and zlib are linked in.
  set(ZLIB_USE_STATIC_LIBS ON)
  add_link_options(-static $<$<CONFIG:Release>:-s>)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The x87's wider registers would round differently too. SSE2 wants its stack aligned to 16
    # bytes where hosts promise only 4, so every function that depends on it aligns its own frame.
    add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
  endif()
endif()

if(VEXAL_SANITIZE)
  add_compile_options(-fsanitize=${VEXAL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VEXAL_SANITIZE})
endif()
