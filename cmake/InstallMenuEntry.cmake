# Runs during the installation: the menu entry names the main program by its full path, and only now is the prefix
# known. The path is quoted by the rules of desktop entries, which undo a backslash twice.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" program "${prefix}/${programFolder}/VARNEL2")
string(REPLACE "%" "%%" program "${program}")

set(entry "${prefix}/share/applications/varnel-atlas.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/../resources/varnel-atlas.desktop.in "$ENV{DESTDIR}${entry}" @ONLY
               NO_SOURCE_PERMISSIONS)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
