# Installation layout and the Debian package (cpack -G DEB).
#
#   <prefix>/lib/vornak/vornak           the program
#   <prefix>/lib/vornak/Vornak_es.chm    its help files (Spanish, English), which
#   <prefix>/lib/vornak/Vornak_en.chm    must stay beside it
#   <prefix>/bin/vornak                  relative link to ../lib/vornak/vornak
#   <prefix>/bin/vornak-tool             (installed by tools/CMakeLists.txt)
#
# Two Debian packages: vornak (the program, its help, the desktop files) and
# vornak-teacher (vornak-tool and its manual page), so that the students'
# machines need not carry the tool that shows the hidden enzymes' truth.
# Each has its own doc folder (share/doc/vornak, share/doc/vornak-teacher).
#   <prefix>/share/applications/io.github.vornak.Vornak.desktop
#   <prefix>/share/metainfo/io.github.vornak.Vornak.metainfo.xml
#   <prefix>/share/mime/packages/io.github.vornak.Vornak.xml  (.vrk files; dpkg's
#                                        trigger of shared-mime-info updates the database)
#   <prefix>/share/icons/hicolor/{16x16,32x32,48x48,256x256,scalable}/apps/vornak.*
#   <prefix>/share/man/man1/vornak.1.gz, vornak-tool.1.gz
#   <prefix>/share/doc/vornak/copyright, changelog.gz
#
# The publisher's site (VORNAK_PUBLISHER_SITE, top-level CMakeLists.txt) gives
# the homepage in the AppStream file and the package; the maintainer
# (VORNAK_MAINTAINER) is the contact of the package's Maintainer field, the
# copyright file's Upstream-Contact and the changelog's signature.
#
# The program looks for its help file in its own folder, and on Linux its own
# folder is that of the resolved executable, so starting it through the link
# in bin still finds lib/vornak/Vornak_es.chm (or Vornak_en.chm).
#
# The program's folder is plain "lib/vornak", not CMAKE_INSTALL_LIBDIR: on
# Debian that is lib/<multiarch triplet>, which is meant for shared libraries,
# whereas a private folder of an executable belongs in lib/<package>.

set(VORNAK_INSTALL_PROGRAM_DIR lib/vornak)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(configured_dir ${CMAKE_BINARY_DIR}/packaging)

set(VORNAK_PUBLISHER_NAME "Equipo Vornak")
set(VORNAK_PUBLISHER_CONTACT "${VORNAK_MAINTAINER}")
set(VORNAK_CHANGELOG_SIGNATURE "${VORNAK_MAINTAINER}")
if(VORNAK_PUBLISHER_SITE)
    set(VORNAK_METAINFO_URLS
        "  <url type=\"homepage\">https://${VORNAK_PUBLISHER_SITE}/</url>")
else()
    set(VORNAK_METAINFO_URLS "")
endif()
configure_file(${packaging_dir}/io.github.vornak.Vornak.metainfo.xml.in
               ${configured_dir}/io.github.vornak.Vornak.metainfo.xml @ONLY)
configure_file(${packaging_dir}/copyright.in ${configured_dir}/copyright @ONLY)
configure_file(${packaging_dir}/changelog.in ${configured_dir}/changelog @ONLY)

if(TARGET vornak)
    install(TARGETS vornak RUNTIME DESTINATION ${VORNAK_INSTALL_PROGRAM_DIR} COMPONENT program)
    # The link is relative, so the installed tree can be moved or packaged.
    file(RELATIVE_PATH link_target /root/${CMAKE_INSTALL_BINDIR}
         /root/${VORNAK_INSTALL_PROGRAM_DIR}/vornak)
    install(CODE "
        set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bin_dir}\")
        file(REMOVE \"\${bin_dir}/vornak\")
        message(STATUS \"Installing: \${bin_dir}/vornak -> ${link_target}\")
        file(CREATE_LINK \"${link_target}\" \"\${bin_dir}/vornak\" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin_dir}/vornak\")
    " COMPONENT program)
endif()

if(TARGET vornak_help)
    install(FILES ${VORNAK_HELP_FILE} ${VORNAK_HELP_FILE_EN}
            DESTINATION ${VORNAK_INSTALL_PROGRAM_DIR} COMPONENT program)
endif()

install(FILES ${packaging_dir}/io.github.vornak.Vornak.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${configured_dir}/io.github.vornak.Vornak.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
install(FILES ${packaging_dir}/io.github.vornak.Vornak.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT program)
foreach(component program teacher)
    set(package_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/vornak)
    if(component STREQUAL teacher)
        set(package_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/vornak-teacher)
    endif()
    install(FILES ${configured_dir}/copyright DESTINATION ${package_doc} COMPONENT ${component})
endforeach()

# The application icon, drawn with the program's own icons.
set(icon_dir ${PROJECT_SOURCE_DIR}/src/platform/icons)
foreach(size 16 32 48 256)
    if(EXISTS ${icon_dir}/vornak-${size}.png)
        install(FILES ${icon_dir}/vornak-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME vornak.png COMPONENT program)
    else()
        message(WARNING "Icon ${icon_dir}/vornak-${size}.png is missing")
    endif()
endforeach()
if(EXISTS ${icon_dir}/vornak.svg)
    install(FILES ${icon_dir}/vornak.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)
endif()
# A saved laboratory's icon in file managers: the program's, under the name
# the MIME type gives (application-x-vornak-lab).
foreach(size 16 32 48 256)
    if(EXISTS ${icon_dir}/vornak-${size}.png)
        install(FILES ${icon_dir}/vornak-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
                RENAME application-x-vornak-lab.png COMPONENT program)
    endif()
endforeach()
if(EXISTS ${icon_dir}/vornak.svg)
    install(FILES ${icon_dir}/vornak.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
            RENAME application-x-vornak-lab.svg COMPONENT program)
endif()

# Manual pages, compressed as Debian installs them.
find_program(VORNAK_GZIP gzip)
set(man_pages vornak-tool.1)
if(TARGET vornak)
    list(APPEND man_pages vornak.1)
endif()
foreach(page IN LISTS man_pages)
    set(page_component program)
    if(page STREQUAL vornak-tool.1)
        set(page_component teacher)
    endif()
    if(VORNAK_GZIP)
        set(compressed ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
        add_custom_command(
            OUTPUT ${compressed}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
            COMMAND ${VORNAK_GZIP} -9 -n -c ${packaging_dir}/${page} > ${compressed}
            DEPENDS ${packaging_dir}/${page}
            COMMENT "Compressing the manual page ${page}")
        list(APPEND compressed_pages ${compressed})
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
                COMPONENT ${page_component})
    else()
        install(FILES ${packaging_dir}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
                COMPONENT ${page_component})
    endif()
endforeach()
if(compressed_pages)
    add_custom_target(vornak_man_pages ALL DEPENDS ${compressed_pages})
endif()

# The changelog, compressed under the name Debian gives a native package's.
if(VORNAK_GZIP)
    set(compressed_changelog ${configured_dir}/changelog.gz)
    add_custom_command(
        OUTPUT ${compressed_changelog}
        COMMAND ${VORNAK_GZIP} -9 -n -c ${configured_dir}/changelog > ${compressed_changelog}
        DEPENDS ${configured_dir}/changelog
        COMMENT "Compressing the changelog")
    add_custom_target(vornak_changelog ALL DEPENDS ${compressed_changelog})
    set(changelog_file ${compressed_changelog})
else()
    set(changelog_file ${configured_dir}/changelog)
endif()
install(FILES ${changelog_file} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vornak
        COMPONENT program)
install(FILES ${changelog_file} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vornak-teacher
        COMPONENT teacher)

# Debian packages, one per component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornak)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program teacher)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME vornak)
set(CPACK_DEBIAN_TEACHER_PACKAGE_NAME vornak-teacher)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_TEACHER_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_VENDOR "${VORNAK_PUBLISHER_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VORNAK_PUBLISHER_CONTACT}")
# Each package's summary is the first line of its own description below.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY IGNORE)


set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNAK_PUBLISHER_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(VORNAK_PUBLISHER_SITE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${VORNAK_PUBLISHER_SITE}/")
endif()
# The libraries the binaries link come from dpkg-shlibdeps; what Qt loads at
# run time does not show there: the platform plugins (xcb, wayland), the
# Spanish translation of Qt's standard dialogs, and Liberation Sans, which
# stands in for Arial in every plot. The program's icons are PNGs, so it
# needs neither QtSvg nor its plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
# CPack puts the summary on the Description line and indents the text below
# it, turning blank lines into the " ." separators.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "virtual enzyme-kinetics laboratory for students
Vornak is an exercise in designing and planning enzyme-kinetics
experiments, with a Spanish user interface. The student is given a new
bacterial enzyme with hidden properties and six frozen aliquots, one per
simulated working day, to find its pH optimum, the effect of pH on Km and
Vmax, how the inhibitor acts and how precise the rate measurements are.

Assays cost enzyme and laboratory time. A weighted nonlinear least-squares
fit of the Michaelis-Menten equation with 95 % confidence limits, pH
profiles and precision analyses work on the assays the student selects.

The teacher's tool is in the package vornak-teacher.")
set(CPACK_DEBIAN_TEACHER_DESCRIPTION
    "teacher's desk for the Vornak enzyme-kinetics laboratory
vornak-tool is the command line of the teacher who uses Vornak with a
class: it decodes reference numbers, sets up a class (a laboratory file
per student, each with its own hidden enzyme, and the key), marks the
students' saved laboratories against their hidden enzymes, writes a
gradebook a spreadsheet reads and a printable report of the class,
inspects saved laboratories, simulates assays and repeats the program's
fit.

It shows the true values the students are asked to find, so it ships apart
from the program.")
include(CPack)
