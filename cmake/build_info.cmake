# Writes OUT with the version and the source revision; touched only when they change, so that a
# build of an unchanged revision recompiles nothing.
if(NOT BUILD_ID)
  execute_process(COMMAND git -C "${SRC}" describe --always --dirty --abbrev=10
                  OUTPUT_VARIABLE BUILD_ID ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR BUILD_ID STREQUAL "")
    set(BUILD_ID unknown)
  endif()
endif()
file(WRITE "${OUT}.new" "#include \"app/core/build_info.h\"\n"
     "const char* ProgramVersion() { return \"${VERSION}\"; }\n"
     "const char* ProgramBuild() { return \"${BUILD_ID}\"; }\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
