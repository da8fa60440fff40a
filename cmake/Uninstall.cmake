# Removes what the last install from this build put in place, as its manifest lists it (each file by the path
# it was installed to, a staging folder's DESTDIR included), then the program's data folders it leaves
# empty, and brings the desktop's caches up to date as the install did.
#
#   cmake -DOLVA_MANIFEST=<build>/install_manifest.txt -P cmake/Uninstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/DesktopCaches.cmake)

if(NOT EXISTS "${OLVA_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${OLVA_MANIFEST} is not there (install from this build first)")
endif()
file(STRINGS "${OLVA_MANIFEST}" installed)
set(data_folder "")
set(share "")
foreach(file IN LISTS installed)
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    else()
        message(STATUS "Already gone: ${file}")
    endif()
    # The data folder is the version file's; the entries' "share" folder the desktop entry's parent's.
    get_filename_component(folder "${file}" DIRECTORY)
    get_filename_component(name "${file}" NAME)
    if(name STREQUAL "OLVA.dll")
        set(data_folder "${folder}")
    elseif(name MATCHES "\\.desktop$")
        get_filename_component(share "${folder}" DIRECTORY)
    endif()
endforeach()
# The data folder and the folders below it are the program's own: they go once nothing is left in them.
if(data_folder AND IS_DIRECTORY "${data_folder}")
    file(GLOB_RECURSE left LIST_DIRECTORIES false "${data_folder}/*")
    if(left)
        message(STATUS "Kept ${data_folder}: files the install did not put there are in it")
    else()
        file(REMOVE_RECURSE "${data_folder}")
    endif()
endif()
if(share)
    olva_refresh_desktop_caches("${share}")
endif()
