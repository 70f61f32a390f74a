# What `cmake --install` puts under the prefix: a launcher on the PATH that runs the program in the
# user's own working folder; the program with its daemon and simulator in a folder of their own
# (a `vscpd` on the PATH would clash with the VSCP project's daemon); the resources a first start
# copies into the working folder; the desktop entry, its icon and the manual page.
include(GNUInstallDirs)
set(ZENDAL_INSTALL_PROGDIR "lib/zendal" CACHE STRING "Folder of the program, its daemon and simulator, relative to the prefix")
set(ZENDAL_INSTALL_SHAREDIR "${CMAKE_INSTALL_DATADIR}/zendal" CACHE STRING "Folder of the resources a working folder is seeded from, relative to the prefix")
foreach(_dir ZENDAL_INSTALL_PROGDIR ZENDAL_INSTALL_SHAREDIR CMAKE_INSTALL_BINDIR)
  if(IS_ABSOLUTE "${${_dir}}")
    message(FATAL_ERROR "${_dir} must be relative to the prefix: the launcher finds the program from its own place")
  endif()
endforeach()

install(TARGETS vscpd devsim RUNTIME DESTINATION ${ZENDAL_INSTALL_PROGDIR})
if(ZENDAL_GUI)
  install(TARGETS zendal RUNTIME DESTINATION ${ZENDAL_INSTALL_PROGDIR})
  # The block preset dialogs start in this folder beside the program.
  install(DIRECTORY DESTINATION "${ZENDAL_INSTALL_PROGDIR}/Processor Preset")
  install(FILES ${PROJECT_BINARY_DIR}/bin/Resources/splzndal.101 ${PROJECT_BINARY_DIR}/bin/Resources/splzndal.102
                ${PROJECT_BINARY_DIR}/bin/Resources/splzndal.103
          DESTINATION ${ZENDAL_INSTALL_SHAREDIR}/Resources)

  file(RELATIVE_PATH ZENDAL_LAUNCHER_TO_PROG /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZENDAL_INSTALL_PROGDIR})
  file(RELATIVE_PATH ZENDAL_LAUNCHER_TO_SHARE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZENDAL_INSTALL_SHAREDIR})
  configure_file(${PROJECT_SOURCE_DIR}/dist/zendal.sh.in ${PROJECT_BINARY_DIR}/dist/zendal @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/zendal DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/dist/zendal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${ZENDAL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  configure_file(${PROJECT_SOURCE_DIR}/dist/zendal.1.in ${PROJECT_BINARY_DIR}/dist/zendal.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/dist/zendal.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
