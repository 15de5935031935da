# Install rules and the Debian package. The program finds its data files in
# the directory it is started from, so nothing but itself and its manual
# pages is installed.
include(GNUInstallDirs)

install(TARGETS hotel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pages carry the project's version in their title line.
configure_file(${PROJECT_SOURCE_DIR}/man/hotel.1.in man/hotel.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/man/fr/hotel.1.in man/fr/hotel.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/man/hotel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/man/fr/hotel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hotel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "hotel maintainers")
set(CPACK_PACKAGE_CONTACT "hotel maintainers <maintainers@users.noreply.c-seed-23be0f9e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen French console register of a small hotel's rooms")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
hotel is a full-screen text-console program, in French, with which a small
hotel keeps the register of its rooms. Framed 80x25 colour pages, menus
picked with one key and answers typed as single words lead to registering
rooms one at a time (type, number, capacity, price) and to changing the
hotel's capacity. Its three small data files live in the directory it is
started from.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Debian keeps manual pages compressed; the staged tree is gzipped just
# before it is packed, so plain installs keep plain pages.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress_manual_pages.cmake)
include(CPack)
