# How the program is installed as a desktop application (`cmake --install`, `make install`) beside the rules
# of the folders that make its files (the program and its data in source/, the icon in tools/appicon): the
# desktop entry and the AppStream metainfo, both named by the program's id, and the refresh of the desktop's
# caches. Included last, so that the refresh runs after every file is in place; then a full install (not one
# component alone) notes beside its manifest the stage it went to, for the uninstall.

# The file types the program opens, by the names shared-mime-info and `file --mime-type` give its files: those
# whose files end in an extension the open dialog lists (WAV; MP3 and MPGA; MP2; OGG, OGA and OPUS holding
# Vorbis, Opus or FLAC; WMA; AIF and AIFF; AIFC; MPC; FLAC; M4A; AAC; AU and SND; W64). `file` and a desktop
# without shared-mime-info type an Ogg file audio/ogg, a WAV file by one of the three names the type has had,
# an M4A file audio/x-m4a, an ADTS file audio/x-hx-aac-adts and a Wave64 file audio/x-w64 (which
# shared-mime-info does not know); xdg-open there looks the name up as it is given. The other extensions it
# opens (.vox, .raw, .g721, .g723, .g726, .cda, .caf) have no type of their own that either names, `file`
# types a WMA file as the container it shares with videos (video/x-ms-asf), and an .mp4 file is a video's
# (video/mp4): the program opens their sound, but is not offered for videos.
set(OLVA_MIME_TYPES
    audio/x-wav
    audio/wav
    audio/vnd.wave
    audio/mpeg
    audio/mp2
    audio/ogg
    audio/x-vorbis+ogg
    audio/x-opus+ogg
    audio/x-flac+ogg
    audio/x-ms-wma
    audio/x-aiff
    audio/x-aifc
    audio/x-musepack
    audio/flac
    audio/x-flac
    audio/mp4
    audio/x-m4a
    audio/aac
    audio/x-aac
    audio/x-hx-aac-adts
    audio/basic
    audio/x-w64)
string(JOIN ";" OLVA_DESKTOP_MIME_TYPES ${OLVA_MIME_TYPES})
string(APPEND OLVA_DESKTOP_MIME_TYPES ";")
set(OLVA_METAINFO_MEDIATYPES "")
foreach(type IN LISTS OLVA_MIME_TYPES)
    string(APPEND OLVA_METAINFO_MEDIATYPES "    <mediatype>${type}</mediatype>\n")
endforeach()
string(STRIP "${OLVA_METAINFO_MEDIATYPES}" OLVA_METAINFO_MEDIATYPES)
set(OLVA_METAINFO_MEDIATYPES "    ${OLVA_METAINFO_MEDIATYPES}")

# The desktop entry names the program by the path it is installed to, which only the install knows (the prefix
# can be given then): the build leaves "@OLVA_EXEC@" and "@OLVA_TRY_EXEC@" in it for the install to fill.
set(desktop_dir ${PROJECT_BINARY_DIR}/desktop)
set(OLVA_EXEC @OLVA_EXEC@)
set(OLVA_TRY_EXEC @OLVA_TRY_EXEC@)
configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/olva.desktop.in ${desktop_dir}/${OLVA_APPLICATION_ID}.desktop
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/olva.metainfo.xml.in
               ${desktop_dir}/${OLVA_APPLICATION_ID}.metainfo.xml @ONLY)
# The documentation folder every package of the program carries, share/doc/olva: the copyright statement and
# the changelog, in the form and compression (gzip -9n: no name or time inside, so two builds give the same
# bytes) that package checkers expect. The changelog's entry is dated with the release, in the mail form of
# dates, whose weekday is worked out here.
set(OLVA_PACKAGE_CONTACT "OLVA Audio <packages@olva-audio.example>")
function(olva_mail_date variable date)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "A release date is written YYYY-MM-DD, not ${date}")
    endif()
    set(year ${CMAKE_MATCH_1})
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    # The weekday by the months' offsets, counting January and February with the year before.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    set(weekday_year ${year})
    if(month LESS 3)
        math(EXPR weekday_year "${year} - 1")
    endif()
    math(EXPR weekday "(${weekday_year} + ${weekday_year} / 4 - ${weekday_year} / 100 + ${weekday_year} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    set(${variable} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
olva_mail_date(OLVA_RELEASE_DAY ${OLVA_RELEASE_DATE})
set(package_docs_dir ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/assets/package/changelog.in ${package_docs_dir}/changelog @ONLY)
find_program(OLVA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${package_docs_dir}/changelog.gz
                   COMMAND ${OLVA_GZIP} -9nkf ${package_docs_dir}/changelog
                   DEPENDS ${package_docs_dir}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(olva_changelog ALL DEPENDS ${package_docs_dir}/changelog.gz)
# Made with the program, as the data beside it is: whatever builds the program can install it.
add_dependencies(olva olva_changelog)
install(FILES ${PROJECT_SOURCE_DIR}/assets/package/copyright ${package_docs_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/olva)

# The files the desktop reads go where it reads them (DesktopInstall.cmake); the icons are installed before
# (tools/appicon). Then the desktop's caches are refreshed there, and the stage noted.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(installed_program "${CMAKE_INSTALL_BINDIR}/olva")
else()
    set(installed_program "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/olva")
endif()
install(CODE "include(\"${CMAKE_CURRENT_LIST_DIR}/DesktopInstall.cmake\")
include(\"${CMAKE_CURRENT_LIST_DIR}/DesktopCaches.cmake\")
olva_desktop_share(olva_desktop_share \"${CMAKE_INSTALL_DATADIR}\")
olva_install_desktop_entry(\"${desktop_dir}/${OLVA_APPLICATION_ID}.desktop\" \"\${olva_desktop_share}\"
                           \"${installed_program}\")
file(INSTALL DESTINATION \"\${olva_desktop_share}/metainfo\" TYPE FILE
     FILES \"${desktop_dir}/${OLVA_APPLICATION_ID}.metainfo.xml\")
olva_refresh_desktop_caches(\"\$ENV{DESTDIR}\${olva_desktop_share}\")
if(NOT CMAKE_INSTALL_COMPONENT)
    set(olva_stage \"\$ENV{DESTDIR}\")
    if(NOT olva_stage STREQUAL \"\")
        get_filename_component(olva_stage \"\${olva_stage}\" ABSOLUTE)
    endif()
    file(WRITE \"${PROJECT_BINARY_DIR}/install_stage.txt\" \"\${olva_stage}\\n\")
endif()")

# The Debian package (`cpack -G DEB` in the build folder): the same installation under /usr, the program
# stripped, its dependencies taken from the shared libraries it links (dpkg-shlibdeps). The desktop's caches
# are refreshed by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};OLVA;olva;/")
set(CPACK_PACKAGE_NAME olva)
set(CPACK_PACKAGE_VENDOR "OLVA Audio")
set(CPACK_PACKAGE_CONTACT "${OLVA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sound editor: record, edit, apply effects and convert")
# The long description in lines of fewer than 80 characters, as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION
    "OLVA Audio Editor opens or records a sound, shows its waveform and edits it:
select, cut, copy, paste, mix and apply effects with presets and an audible
preview, then save it as WAV, MP3, OGG or WMA. It imports audio CD tracks and
converts whole folders through a chain of commands.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://olva-audio.example/editor/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The FFmpeg libraries are not linked but opened when a file is first read (audio/FfmpegLibraries.cpp), by
# the major versions of the headers built with: dpkg-shlibdeps cannot see them, so the package names them,
# as Debian names the package of each library's version.
set(ffmpeg_packages "")
foreach(library libavutil libswresample libavcodec libavformat)
    string(REGEX MATCH "^[0-9]+" major "${OLVA_FFMPEG_${library}_VERSION}")
    list(APPEND ffmpeg_packages ${library}${major})
endforeach()
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${ffmpeg_packages})
# The manual opens in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
