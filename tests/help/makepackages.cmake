# Makes this build's two Debian packages, the program's and the teacher's,
# into DIR: the set-up of the DebianPackage tests (a CTest fixture), so that
# CPack runs once for both. Without dpkg-dev the tests skip and nothing is
# made, and nothing either where the tests were not built (the sanitizer
# build makes only the window tests: a package would want what it lacks).
# Arguments: -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DDIR=<folder>
# -DTESTS=<the tests_help program>.
file(REMOVE_RECURSE "${DIR}")
if(NOT EXISTS "${TESTS}")
    message(STATUS "${TESTS} is not built: no packages to make")
    return()
endif()
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
    message(STATUS "dpkg-dev is not installed: no packages to make")
    return()
endif()
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${DIR}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "CPack could not make the packages (${status})")
endif()
