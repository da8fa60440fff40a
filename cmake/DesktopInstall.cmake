# What the install runs to put the files the desktop reads (the desktop entry, the metainfo, the icons) where
# the desktop looks for them, and to write the desktop entry for the place the program was installed to.
# Included by the install's own code (cmake_install.cmake), where CMAKE_INSTALL_PREFIX is the prefix given
# at install time.

# olva_desktop_share(<variable> <data folder>)
# The folder that takes the desktop's files, as the install names it (without DESTDIR): the prefix's data
# folder (<data folder> below the prefix, unless absolute), but for the user's own prefix, ~/.local, while
# XDG_DATA_HOME names another folder: the desktop reads the user's entries and icons there only.
function(olva_desktop_share variable data_folder)
    if(IS_ABSOLUTE "${data_folder}")
        set(share "${data_folder}")
    else()
        set(share "${CMAKE_INSTALL_PREFIX}/${data_folder}")
    endif()
    set(data_home "$ENV{XDG_DATA_HOME}")
    # A relative XDG_DATA_HOME is not valid, and the desktop ignores it.
    if("$ENV{DESTDIR}" STREQUAL "" AND IS_ABSOLUTE "${data_home}" AND NOT "$ENV{HOME}" STREQUAL "")
        cmake_path(COMPARE "${CMAKE_INSTALL_PREFIX}" EQUAL "$ENV{HOME}/.local" users_own)
        if(users_own)
            string(REGEX REPLACE "(.)/+$" "\\1" share "${data_home}")
        endif()
    endif()
    set(${variable} "${share}" PARENT_SCOPE)
endfunction()

# olva_desktop_exec_program(<variable> <program>)
# <program>, an absolute path, as the first argument of a desktop entry's Exec key: in double quotes, with
# the characters that keep a meaning inside the quotes escaped, when it holds a character the entry reserves;
# then escaped as every string value is.
function(olva_desktop_exec_program variable program)
    set(argument "${program}")
    if(program MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${program}")
        set(argument "\"${argument}\"")
    endif()
    string(REPLACE "%" "%%" argument "${argument}")
    string(REPLACE "\\" "\\\\" argument "${argument}")
    set(${variable} "${argument}" PARENT_SCOPE)
endfunction()

# olva_install_desktop_entry(<template> <share> <program>)
# Installs the desktop entry <template> (configured at build time, "@OLVA_EXEC@" and "@OLVA_TRY_EXEC@" standing
# for the program)
# into <share>/applications, naming <program> (its installed path, without DESTDIR) in Exec and TryExec: the
# desktop starts it whether or not its folder is on the PATH. The file is listed in the install's manifest as
# the files installed by rule are.
function(olva_install_desktop_entry template share program)
    if(program MATCHES "[\n\r]")
        message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${program}")
    endif()
    olva_desktop_exec_program(exec "${program}")
    string(REPLACE "\\" "\\\\" try_exec "${program}")
    file(READ "${template}" entry)
    string(REPLACE "@OLVA_EXEC@" "${exec}" entry "${entry}")
    string(REPLACE "@OLVA_TRY_EXEC@" "${try_exec}" entry "${entry}")
    get_filename_component(name "${template}" NAME)
    set(installed "${share}/applications/${name}")
    message(STATUS "Installing: $ENV{DESTDIR}${installed}")
    file(WRITE "$ENV{DESTDIR}${installed}" "${entry}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
