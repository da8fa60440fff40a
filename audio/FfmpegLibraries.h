// The FFmpeg libraries are loaded when the engine first uses them, not when the program starts (with what
// they need they are over a hundred shared libraries); FfmpegLibraries.cpp defines the functions the engine
// calls and binds each to the library's own on its first call.
#pragma once

// Loads the libraries now, if they are not loaded yet; true when they are there. Safe from any thread: a
// program may load them on a thread of its own while it starts, so that its first open does not wait.
bool LoadFfmpegLibraries();
