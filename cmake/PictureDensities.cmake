# The densities the generators draw the program's own pictures at, read from the header the generators and
# the program take them from (platform/gdi/PictureDensity.h), so that the build's lists of drawn files and
# the pictures the program looks for never disagree.
#
#   OLVA_PICTURE_DPIS                        the densities drawn: 96;120;144;...
#   olva_picture_suffix(<out> <dpi>)         what a picture's name takes at the density: nothing at 96, else
#                                            "@" and the percent ("@150")
#   olva_picture_names(<out> <name>...)      every name at every density ("A.png" gives A.png;A@125.png;...)

set(olva_picture_density_header ${CMAKE_CURRENT_LIST_DIR}/../platform/gdi/PictureDensity.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${olva_picture_density_header})
file(READ ${olva_picture_density_header} olva_picture_density_text)
if(NOT olva_picture_density_text MATCHES "Drawn{([0-9, ]+)}")
    message(FATAL_ERROR "PictureDensity.h has no list Drawn")
endif()
string(REGEX MATCHALL "[0-9]+" OLVA_PICTURE_DPIS "${CMAKE_MATCH_1}")

function(olva_picture_suffix out dpi)
    if(dpi EQUAL 96)
        set(${out} "" PARENT_SCOPE)
    else()
        math(EXPR percent "${dpi} * 100 / 96")
        set(${out} "@${percent}" PARENT_SCOPE)
    endif()
endfunction()

function(olva_picture_names out)
    set(names "")
    foreach(name IN LISTS ARGN)
        foreach(dpi IN LISTS OLVA_PICTURE_DPIS)
            olva_picture_suffix(suffix ${dpi})
            if(name MATCHES "^(.*)(\\.[A-Za-z0-9]+)$")
                list(APPEND names "${CMAKE_MATCH_1}${suffix}${CMAKE_MATCH_2}")
            else()
                list(APPEND names "${name}${suffix}")
            endif()
        endforeach()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()
