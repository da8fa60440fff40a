# The recording window's skin and button pictures, which the program's windows read from its resources.
olva_embed_skin_assets(${OLVA_TEST_EXE})
# The welcome window's banner and the manual, which the program tests read where the build puts them
# beside the program.
add_dependencies(${OLVA_TEST_EXE} olva_welcome olva_manual)
# The command pictures the main window cuts into its image lists, and their generator, whose checks the
# picture tests run.
olva_embed_command_icons(${OLVA_TEST_EXE})
target_link_libraries(${OLVA_TEST_EXE} PRIVATE olva_commandicons)
# The bar gallery's stand-in toolbars and menus, through which the picture tests draw the command pictures
# with the bar painters.
target_sources(${OLVA_TEST_EXE} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui/bars/gallery/BarStandIns.cpp)
target_include_directories(${OLVA_TEST_EXE} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui/bars)
# The main window on a real SDL2 window: the window tests' X server probe and the real-window helpers,
# and a run under xvfb-run with a window manager.
target_sources(${OLVA_TEST_EXE} PRIVATE ${PROJECT_SOURCE_DIR}/tests/win/XServerProbe.cpp
                                        ${PROJECT_SOURCE_DIR}/tests/support/RealWindowTestSupport.cpp
                                        ${PROJECT_SOURCE_DIR}/tests/support/DesktopDensitySource.cpp)
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/win/XServerProbe.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The X headers' macros stay inside the process tests' files that talk to the X server.
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/source/process/KeyRepeat.cpp
                            ${PROJECT_SOURCE_DIR}/tests/source/process/ShownWindows.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    add_test(NAME olva_app_xvfb_wm
             COMMAND ${OLVA_OWN_X_SERVER} ${PROJECT_SOURCE_DIR}/tests/win/with-window-manager.sh
                     $<TARGET_FILE:${OLVA_TEST_EXE}> --gtest_brief=1 --gtest_filter=AppRibbonSdlTest.*:AppRibbonKeysSdlTest.*:AppRibbonHintsSdlTest.*:AppResizeSdlTest.*:AppBoxPlacementSdlTest.*:AppLongNameBoxSdlTest.*:AppModalSdlTest.*:AppRoadsSdlTest.*:AppFieldsSdlTest.*:AppRecordingSdlTest.*:AppCloseSdlTest.*)
    # The program's real-window suites run one after another on one display: a long entry.
    math(EXPR xvfb_timeout "1200 * ${OLVA_TEST_TIMEOUT_SCALE}")
    set_tests_properties(olva_app_xvfb_wm PROPERTIES TIMEOUT ${xvfb_timeout} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb
                                                     ENVIRONMENT "${OLVA_SANITIZER_ENVIRONMENT}")
    # The windows as the desktop sees them: drops from other programs, names, tool windows, minimizing and
    # restoring.
    add_test(NAME olva_app_desktop_xvfb_wm
             COMMAND ${OLVA_OWN_X_SERVER} ${PROJECT_SOURCE_DIR}/tests/win/with-window-manager.sh
                     $<TARGET_FILE:${OLVA_TEST_EXE}> --gtest_brief=1
                     --gtest_filter=AppDesktopSdlTest.*:AppToolWindowsSdlTest.*:AppClipboardSdlTest.*)
    math(EXPR xvfb_timeout "600 * ${OLVA_TEST_TIMEOUT_SCALE}")
    set_tests_properties(olva_app_desktop_xvfb_wm PROPERTIES TIMEOUT ${xvfb_timeout} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb
                                                             ENVIRONMENT "${OLVA_SANITIZER_ENVIRONMENT}")
    # The program at the densities a desktop announces, on a screen large enough for 200 %.
    add_test(NAME olva_app_density_xvfb_wm
             COMMAND ${OLVA_OWN_X_SERVER} ${PROJECT_SOURCE_DIR}/tests/win/with-window-manager.sh
                     $<TARGET_FILE:${OLVA_TEST_EXE}> --gtest_brief=1 --gtest_filter=*AppDensity*SdlTest.*)
    set(density_environment "OLVA_X_SCREEN=3840x2160x24" ${OLVA_SANITIZER_ENVIRONMENT})
    set_tests_properties(olva_app_density_xvfb_wm PROPERTIES TIMEOUT ${xvfb_timeout} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb
                                                             ENVIRONMENT "${density_environment}")
    # The Effect tab of a window maximized on a screen 1280 pixels wide, at 96 and 192 dpi.
    add_test(NAME olva_app_effect_tab_xvfb_wm
             COMMAND ${OLVA_OWN_X_SERVER} ${PROJECT_SOURCE_DIR}/tests/win/with-window-manager.sh
                     $<TARGET_FILE:${OLVA_TEST_EXE}> --gtest_brief=1 --gtest_filter=*AppEffectTabDensitySdlTest.*)
    set_tests_properties(olva_app_effect_tab_xvfb_wm PROPERTIES TIMEOUT ${xvfb_timeout} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb
                                                                ENVIRONMENT "${OLVA_SANITIZER_ENVIRONMENT}")
    # The first start's window on a 1366 x 768 laptop screen at 125 % with a panel along its foot.
    add_test(NAME olva_app_workarea_xvfb_wm
             COMMAND ${OLVA_OWN_X_SERVER} ${PROJECT_SOURCE_DIR}/tests/win/with-window-manager.sh
                     $<TARGET_FILE:${OLVA_TEST_EXE}> --gtest_brief=1 --gtest_filter=AppWorkAreaSdlTest.*)
    set(workarea_environment "OLVA_X_SCREEN=1366x768x24" ${OLVA_SANITIZER_ENVIRONMENT})
    set_tests_properties(olva_app_workarea_xvfb_wm PROPERTIES TIMEOUT ${xvfb_timeout} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb
                                                              ENVIRONMENT "${workarea_environment}")
    # The tool windows and minimizing under xfwm4 (in a D-Bus session), whose ways differ from openbox's.
    set(xfwm4_environment "OLVA_WINDOW_MANAGER=xfwm4" ${OLVA_SANITIZER_ENVIRONMENT})
    add_test(NAME olva_app_desktop_xvfb_xfwm4
             COMMAND ${OLVA_OWN_X_SERVER} ${PROJECT_SOURCE_DIR}/tests/win/with-window-manager.sh
                     $<TARGET_FILE:${OLVA_TEST_EXE}> --gtest_brief=1 --gtest_filter=AppToolWindowsSdlTest.*)
    set_tests_properties(olva_app_desktop_xvfb_xfwm4 PROPERTIES TIMEOUT ${xvfb_timeout} SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb
                                                                ENVIRONMENT "${xfwm4_environment}")
endif()
# The program itself, which the termination tests start as a process.
add_dependencies(${OLVA_TEST_EXE} olva)
