# Read by ctest after the unit tests are listed: they too need the wine
# server of the wine.server test.
set_tests_properties(${hotel_unit_tests_TESTS} PROPERTIES FIXTURES_REQUIRED wine)
