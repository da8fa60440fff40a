// The real program's windows on an X server, as a user finds and works them: by their titles, with keys
// typed through xdotool, and looked at in pictures the server takes of them. Every wait follows the
// program's progress (AwaitProgress) and names its step.
#pragma once

#include "tests/source/process/ProgramProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

// The shown X windows whose name matches `Pattern` (a regular expression, of any case) on
// `Display` (":<number>"); windows other programs take away meanwhile are passed over.
std::vector<std::string> WindowsNamed(const std::string& Display, const std::string& Pattern);

// The windows shown on `Display` with their names, the window with the keyboard focus and the active one:
// told when a window awaited does not come.
std::string WhatTheDisplayShows(const std::string& Display);

// Waits while `Program` works for a shown window whose name matches `Pattern`, other than `Not`, found in
// `Found`; if none comes, says what the display shows.
testing::AssertionResult AwaitWindow(pid_t Program, const std::string& Display, const std::string& Pattern,
                                     const std::string& Step, std::string& Found,
                                     const std::string& Not = {});

// The picture of a window ("root": the screen) as PNG bytes; empty when the server cannot take it.
std::string PictureOf(const std::string& Display, const std::string& Window);

// A path for a picture named `Name` below build/test-output/app/`Folder`.
std::string PicturePath(const std::string& Folder, const std::string& Name);

// Types `Keys` (xdotool's names, modifiers the user holds let go first) into `Window`, made the active
// window by the manager (`Managed`) or given the input focus where there is no manager.
testing::AssertionResult PressKeys(const std::string& Display, const std::string& Window,
                                   const std::string& Keys, bool Managed = true);

// Waits while `Program` works for the picture of `Window` to differ from `Before` (`Step`, as in "the edit
// to show"), then to settle; the settled picture in `Shown`. Gives up once the program has done no work
// for `StallMs`.
testing::AssertionResult AwaitNewPicture(pid_t Program, const std::string& Display, const std::string& Window,
                                         const std::string& Before, const std::string& Step,
                                         std::string& Shown, int StallMs = ProgressStallMs);

// Waits while `Program` works for the picture of `Window` to stand still for `StillMs` (a splash picture
// that fades, a window being drawn), no more than a blinking caret changing it, and writes it to `Path`.
testing::AssertionResult KeepStillPicture(pid_t Program, const std::string& Display,
                                          const std::string& Window, const std::string& Path,
                                          int StillMs = 1500);
