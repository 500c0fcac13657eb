# cmake --install, and the Debian package that cpack makes. The program folder stays whole, in lib/varnel-atlas.

set(programFolder lib/varnel-atlas)

install(TARGETS VARNEL2 Librarian Options Sweeper Associator Bindery DESTINATION ${programFolder})
install(DIRECTORY ${VARNEL_PROGRAM_FOLDER}/ DESTINATION ${programFolder} FILES_MATCHING REGEX "\\.(RAW|INI|qch|svg)$")
install(DIRECTORY examples DESTINATION share/varnel-atlas)
install(FILES resources/icons/varnel.svg DESTINATION share/icons/hicolor/scalable/apps RENAME varnel-atlas.svg)

# The programs find their folder by their real path, so a link will do as the command.
set(command ${PROJECT_BINARY_DIR}/varnel-atlas)
file(CREATE_LINK ../${programFolder}/VARNEL2 ${command} SYMBOLIC)
install(FILES ${command} DESTINATION bin)

install(CODE "set(programFolder ${programFolder})")
install(SCRIPT cmake/InstallMenuEntry.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel-atlas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Varnel Atlas developers" CACHE STRING "The maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chemical speciation of natural and laboratory waters")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnel Atlas calculates how the substances in a water divide over free ions,
complexes, solids, gases, surfaces and dissolved organic matter.")
set(CPACK_STRIP_FILES ON)
# Staging through DESTDIR lets the menu entry see the prefix that the package will have.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linker does not see: Qt's plug-ins for displays, for the icons and for the manual's database, a font, and the
# two tools that Associator runs. The plug-ins for X11, printing and TLS come with libraries that are linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6sql6-sqlite, fonts-liberation2 | fonts-liberation, \
shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, fonts-dejavu-core, hicolor-icon-theme, qt6-wayland, xdg-utils")
include(CPack)
