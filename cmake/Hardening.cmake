# Debian's usual hardening for every binary we build: the flags that
# dpkg-buildflags adds when hardening is on (stack protector, _FORTIFY_SOURCE,
# format checks, read-only relocations and immediate binding). They are taken
# as the difference between its answers with hardening=+all and hardening=-all,
# so the optimisation and debug flags stay those of the build type.
# PIE is the compiler's default on Debian. The sanitizer build goes without:
# ASan and _FORTIFY_SOURCE check the same calls and get in each other's way.

option(VORNAK_HARDENING "Build with Debian's hardening flags (from dpkg-buildflags)" ON)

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
