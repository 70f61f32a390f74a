# SPDX-License-Identifier: MIT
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

# A build with access codes carries them in clear text in the program: it is installed only when
# the packager asks for it by name. The check runs first, before any file is put in place.
option(ZENDAL_INSTALL_CODES "Allow installing a build configured with ZENDAL_VENDOR_CODES_FILE" OFF)
if(ZENDAL_VENDOR_CODES_FILE AND NOT ZENDAL_INSTALL_CODES)
  install(CODE "message(FATAL_ERROR \"This build was configured with the access codes of ${ZENDAL_VENDOR_CODES_FILE} (ZENDAL_VENDOR_CODES_FILE): the installed program would carry them in clear text. Install a build configured without it (the README's Installing commands use a build folder of their own), or configure with -DZENDAL_INSTALL_CODES=ON to install the codes on purpose.\")")
endif()

install(TARGETS vscpd devsim RUNTIME DESTINATION ${ZENDAL_INSTALL_PROGDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zendal)
if(ZENDAL_GUI)
  install(TARGETS zendal RUNTIME DESTINATION ${ZENDAL_INSTALL_PROGDIR})
  # The block presets' folder, seeded into each user's working folder with the resources.
  install(DIRECTORY DESTINATION "${ZENDAL_INSTALL_SHAREDIR}/Processor Preset")
  install(FILES ${PROJECT_BINARY_DIR}/bin/Resources/splzndal.101 ${PROJECT_BINARY_DIR}/bin/Resources/splzndal.102
                ${PROJECT_BINARY_DIR}/bin/Resources/splzndal.103
          DESTINATION ${ZENDAL_INSTALL_SHAREDIR}/Resources)

  file(RELATIVE_PATH ZENDAL_LAUNCHER_TO_PROG /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZENDAL_INSTALL_PROGDIR})
  file(RELATIVE_PATH ZENDAL_LAUNCHER_TO_SHARE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZENDAL_INSTALL_SHAREDIR})
  configure_file(${PROJECT_SOURCE_DIR}/dist/zendal.sh.in ${PROJECT_BINARY_DIR}/dist/zendal @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/zendal DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/dist/zendal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${ZENDAL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  # Dated from the build (SOURCE_DATE_EPOCH when set, for a reproducible package).
  string(TIMESTAMP ZENDAL_BUILD_DATE "%Y-%m-%d" UTC)
  configure_file(${PROJECT_SOURCE_DIR}/dist/zendal.1.in ${PROJECT_BINARY_DIR}/dist/zendal.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/dist/zendal.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(ZENDAL_APPSTREAM_ID org.zendal.Zendal)
  # The software centres' record: what the program is, its licence and a screenshot. AppStream
  # names a screenshot by web address only: the picture is installed beside the resources, for a
  # packager to publish at that address.
  set(ZENDAL_SCREENSHOT_URL "${ZENDAL_MAKER_URL}/zendal/screenshot-main.png" CACHE STRING "Web address of the installed screenshot named in the AppStream record")
  configure_file(${PROJECT_SOURCE_DIR}/dist/zendal.metainfo.xml.in ${PROJECT_BINARY_DIR}/dist/${ZENDAL_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/dist/${ZENDAL_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/screenshot-main.png DESTINATION ${ZENDAL_INSTALL_SHAREDIR}/screenshots)
endif()
