# `cmake --install build [--prefix DIR]` lays the game out as a Linux program: the binary in
# bin/, the resources in share/lampkeeper, a desktop entry and its icon where desktops look.
# The binary finds its resources relative to itself (InstallPaths.h), so the prefix may move.
include(GNUInstallDirs)

set(LK_INSTALL_RESOURCE_DIR "${CMAKE_INSTALL_DATADIR}/lampkeeper")
file(RELATIVE_PATH LK_RESOURCES_FROM_BINARY
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${LK_INSTALL_RESOURCE_DIR}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/InstallPaths.h CONTENT
  "#pragma once\n// The resources of an installed copy, relative to the folder of its binary.\n#define LK_RESOURCES_FROM_BINARY \"${LK_RESOURCES_FROM_BINARY}\"\n")

install(TARGETS lampkeeper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${LK_INSTALL_RESOURCE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lampkeeper.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lampkeeper.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# `cmake --build build --target uninstall` removes what the last install put down.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Removing the files listed in install_manifest.txt")

# The install itself as a test: a clean prefix, the installed copy run, uninstalled again.
add_test(NAME install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install PROPERTIES TIMEOUT 300 LABELS install RUN_SERIAL TRUE)
