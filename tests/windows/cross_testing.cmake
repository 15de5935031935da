# The tests of the Windows build run under wine, each in the same prefix,
# made once in the build directory before anything runs there.
find_program(HOTEL_WINE wine REQUIRED)
set(HOTEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(HOTEL_WINE_ENV WINEPREFIX=${HOTEL_WINEPREFIX} WINEDEBUG=-all)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${HOTEL_WINE_ENV} ${HOTEL_WINE})

# GoogleTest is not packaged for MinGW: it is built here from Debian's
# source package (which names its targets GTest::gtest and
# GTest::gtest_main), and find_package(GTest) is pointed at them.
set(HOTEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${HOTEL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake "")
