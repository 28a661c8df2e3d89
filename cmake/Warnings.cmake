# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings are errors everywhere in our own code. A distribution's build, with another
# compiler and its own flags, turns that off (DRAVICK_WERROR=OFF, debian/rules).
option(DRAVICK_WERROR "Treat the compiler's warnings as errors" ON)
add_library(d2_warnings INTERFACE)
target_compile_options(d2_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
  $<$<BOOL:${DRAVICK_WERROR}>:-Werror>
  # GCC 12 reports false overlaps in std::string's inlined copies at -O2 (its bug 105329);
  # -Wnull-dereference is left out for the same reason: it flags libstdc++'s streams.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# A layer library: all .cpp files of its folder (not its subfolders), linked to the
# layers it builds on.
function(d2_layer name dir)
  cmake_parse_arguments(L "" "" "DEPENDS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} PRIVATE d2_warnings)
endfunction()
