# SPDX-License-Identifier: MIT
# Writes OUT with the build's name (its source revision); touched only when the name changes, so
# that a build of an unchanged revision recompiles nothing.
if(NOT BUILD_ID)
  execute_process(COMMAND git -C "${SRC}" describe --always --dirty --abbrev=10
                  OUTPUT_VARIABLE BUILD_ID ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR BUILD_ID STREQUAL "")
    set(BUILD_ID unknown)
  endif()
endif()
# Written into a C++ string as it stands.
if(NOT BUILD_ID MATCHES "^[A-Za-z0-9._+~:-]+$")
  message(FATAL_ERROR "build name '${BUILD_ID}': letters, digits and . _ + ~ : - only")
endif()
file(WRITE "${OUT}.new" "#include \"zendal/build_id.h\"\n"
     "const char* const kBuildId = \"${BUILD_ID}\";\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
