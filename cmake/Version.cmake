# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, the C++ of NAMESPACE::Version() (app by default; the tools have their
# own) declared in HEADER, from PROJECT_VERSION and, in a git checkout,
# `git describe` against the release's tag vPROJECT_VERSION:
#   on the tag, or no git checkout (a release tarball, the Debian package): 1.0.0
#   N commits after the tag:                                               1.0.0+N.gHASH
#   before the tag exists:                                                 1.0.0+gHASH
#   with uncommitted changes:                                              ... .dirty
# The file is rewritten only when the text changes, so an unchanged version rebuilds
# nothing.
#   cmake -DPROJECT_VERSION=1.0.0 -DSOURCE_DIR=... -DOUTPUT=version.cpp -P Version.cmake
# With -DDESCRIBE=TEXT instead of a checkout it only prints the version for that text.
cmake_minimum_required(VERSION 3.25)

function(d2_version_from_describe describe out)
  set(_version ${PROJECT_VERSION})
  set(_local "")
  if(describe MATCHES "^v${PROJECT_VERSION}(-([0-9]+)-g([0-9a-f]+))?(-dirty)?$")
    if(CMAKE_MATCH_1)
      set(_local "${CMAKE_MATCH_2}.g${CMAKE_MATCH_3}")
    endif()
    set(_dirty "${CMAKE_MATCH_4}")
  elseif(describe MATCHES "^([0-9a-f]+)(-dirty)?$")
    set(_local "g${CMAKE_MATCH_1}")
    set(_dirty "${CMAKE_MATCH_2}")
  else()
    set(_dirty "")
  endif()
  if(_dirty)
    if(_local)
      string(APPEND _local ".dirty")
    else()
      set(_local "dirty")
    endif()
  endif()
  if(_local)
    string(APPEND _version "+${_local}")
  endif()
  set(${out} ${_version} PARENT_SCOPE)
endfunction()

if(DEFINED DESCRIBE)
  d2_version_from_describe("${DESCRIBE}" _version)
  message("${_version}")
  return()
endif()

set(_describe "")
if(EXISTS "${SOURCE_DIR}/.git")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --tags --match v${PROJECT_VERSION}
              --dirty --always --abbrev=7
      OUTPUT_VARIABLE _describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
d2_version_from_describe("${_describe}" _version)

if(NOT NAMESPACE)
  set(NAMESPACE app)
endif()
if(NOT HEADER)
  set(HEADER app/version.hpp)
endif()
set(_text "// Made by cmake/Version.cmake at build time.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

std::string_view Version() { return \"${_version}\"; }

}  // namespace ${NAMESPACE}
")
set(_old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE "${OUTPUT}" "${_text}")
endif()
