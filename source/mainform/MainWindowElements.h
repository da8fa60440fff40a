// The main window's own parts as a screen reader reads them: the waveform (a read-only text, "Waveform" or
// "Spectrum", that says the selection's start, end and length, the cursor and the sound's length, and
// announces them as they change, at most twice a second), the transport (a tool bar whose description is
// its state, announced as it changes: "Playing", "Paused", "Stopped"), its picture buttons and the zoom
// buttons named by their commands, and the level meters. The recording window's state is announced too.
#pragma once

// Gives the main window's and the recording window's parts their elements (once).
void RegisterMainWindowElements();
