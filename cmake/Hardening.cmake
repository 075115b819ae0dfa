# Debian's usual hardening for every binary we build: the flags that
# dpkg-buildflags adds when hardening is on (stack protector, _FORTIFY_SOURCE,
# format checks, read-only relocations and immediate binding). They are taken
# as the difference between its answers with hardening=+all and hardening=-all,
# so the optimisation and debug flags stay those of the build type.
# PIE is the compiler's default on Debian. The sanitizer build goes without:
# ASan and _FORTIFY_SOURCE check the same calls and get in each other's way.
#
# dpkg-buildflags answers for Debian's own (ELF) targets. When the compiler
# builds for another system (Windows, with MinGW-w64), a flag its compiler or
# linker refuses is left out, as are the ELF linker's -z options (the PE
# linker only warns about them); MinGW's stack protector and checked string
# functions live in libssp, which is then linked.

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

option(VORNAK_HARDENING "Build with Debian's hardening flags (from dpkg-buildflags)" ON)

# The flags of `flags` that the toolchain takes, in their order. Each is
# tried after those before it (-Werror=format-security means nothing, and
# warns, without -Wformat).
function(vornak_supported_flags kind flags result)
    set(supported)
    foreach(flag IN LISTS flags)
        list(JOIN supported " " CMAKE_REQUIRED_FLAGS)
        string(MAKE_C_IDENTIFIER "VORNAK_TAKES_${kind}${flag}" check)
        if(flag MATCHES "^-D")
            # A definition: every compiler takes it (the check would compile
            # without the optimiser, where _FORTIFY_SOURCE warns).
            set(${check} ON)
        elseif(kind STREQUAL LINK)
            if(WIN32 AND flag MATCHES "^-Wl,-z,")
                continue()
            endif()
            check_linker_flag(CXX "${flag}" ${check})
        else()
            check_cxx_compiler_flag("${flag}" ${check})
        endif()
        if(${check})
            list(APPEND supported ${flag})
        endif()
    endforeach()
    set(${result} ${supported} PARENT_SCOPE)
endfunction()

function(vornak_dpkg_hardening_flags variable result)
    foreach(mode plus minus)
        if(mode STREQUAL plus)
            set(option hardening=+all)
        else()
            set(option hardening=-all)
        endif()
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${option}
                    ${VORNAK_DPKG_BUILDFLAGS} --get ${variable}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            set(${result} "" PARENT_SCOPE)
            return()
        endif()
        separate_arguments(${mode} UNIX_COMMAND "${flags}")
    endforeach()
    if(minus)
        list(REMOVE_ITEM plus ${minus})
    endif()
    set(${result} ${plus} PARENT_SCOPE)
endfunction()

if(VORNAK_HARDENING AND NOT VORNAK_SANITIZE)
    find_program(VORNAK_DPKG_BUILDFLAGS dpkg-buildflags)
    if(VORNAK_DPKG_BUILDFLAGS)
        vornak_dpkg_hardening_flags(CPPFLAGS hardening_cppflags)
        vornak_dpkg_hardening_flags(CXXFLAGS hardening_cxxflags)
        vornak_dpkg_hardening_flags(LDFLAGS hardening_ldflags)
        vornak_supported_flags(COMPILE "${hardening_cppflags}" hardening_cppflags)
        vornak_supported_flags(COMPILE "${hardening_cxxflags}" hardening_cxxflags)
        vornak_supported_flags(LINK "${hardening_ldflags}" hardening_ldflags)
        if(MINGW AND "${hardening_cppflags};${hardening_cxxflags}" MATCHES
                     "-fstack-protector|-D_FORTIFY_SOURCE")
            # After every target's own libraries, where the linker looks last.
            link_libraries(ssp)
        endif()
        foreach(flag IN LISTS hardening_cppflags)
            if(flag MATCHES "^-D_FORTIFY_SOURCE")
                # Only effective, and only quiet, with the optimiser on.
                add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
            else()
                add_compile_options(${flag})
            endif()
        endforeach()
        add_compile_options(${hardening_cxxflags})
        add_link_options(${hardening_ldflags})
        message(STATUS "Hardening flags: ${hardening_cppflags} ${hardening_cxxflags} "
                       "${hardening_ldflags}")
    else()
        message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
    endif()
endif()
