// The bookmark and region list windows as the document commands see them: every document that
// replaces or ends the current one empties both lists, and every change of the sound (an edit, undo or
// redo) moves their entries with the markers. They are tool windows of the main window and go along when
// it moves.
#pragma once

#include "platform/rtl/WinTypes.h"

class IMarkerListWindows {
public:
    virtual ~IMarkerListWindows() = default;
    virtual void ClearLists() = 0;
    virtual void FollowMarkers() = 0;
    // The main window moved or changed its size from `Before`: the lists that are open follow it
    // (FollowMainWindow in ToolWindowPlacement.h).
    virtual void FollowMainWindow(const TRect& Before) = 0;
};
