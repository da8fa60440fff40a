// The bookmark and region list windows as the document commands see them: every document that
// replaces or ends the current one empties both lists, and every change of the sound (an edit, undo or
// redo) moves their entries with the markers.
#pragma once

class IMarkerListWindows {
public:
    virtual ~IMarkerListWindows() = default;
    virtual void ClearLists() = 0;
    virtual void FollowMarkers() = 0;
};
