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

# The .cpp files of a folder (not its subfolders) for the system built for. For Windows,
# a file with a counterpart of the same name in the folder's windows/ is replaced by it,
# the rest of windows/ is added, and the UNIX_ONLY files (their names) are left out.
function(d2_platform_sources out dir)
  cmake_parse_arguments(P "" "" "UNIX_ONLY" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(WIN32)
    foreach(_name ${P_UNIX_ONLY})
      list(REMOVE_ITEM _src ${dir}/${_name})
    endforeach()
    file(GLOB _windows CONFIGURE_DEPENDS ${dir}/windows/*.cpp)
    foreach(_file ${_windows})
      get_filename_component(_name ${_file} NAME)
      list(REMOVE_ITEM _src ${dir}/${_name})
    endforeach()
    list(APPEND _src ${_windows})
  endif()
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# A layer library: the .cpp files of its folder (d2_platform_sources), linked to the
# layers it builds on.
function(d2_layer name dir)
  cmake_parse_arguments(L "" "" "DEPENDS;UNIX_ONLY" ${ARGN})
  d2_platform_sources(_src ${dir} UNIX_ONLY ${L_UNIX_ONLY})
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} PRIVATE d2_warnings)
endfunction()
