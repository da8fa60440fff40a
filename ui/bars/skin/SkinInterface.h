// IovSkin decouples bar painters, ribbon views and galleries from the skin implementation. They name
// what to draw by part kind and state (SkinPartKinds.h) and pass a DC and rectangle; the skin paints it
// and reports colours, sizes and content offsets. Unknown kinds paint nothing, measure zero and use the
// default colour.
//
// Do not store an IovSkin: fetch it with ovQuerySkin each time you draw or measure. That way a skin
// change takes effect on the next paint, and an object that currently has no skin (mid-switch, or after
// a sheet failed to load) returns null rather than an outdated one.
#pragma once

#include "platform/rtl/Object.h"
#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"

#include <string>

class TovFadingOptions;

class IovSkin {
public:
    virtual ~IovSkin() = default;

    // DrawBackgroundEx with R as Bounds too.
    virtual void DrawBackground(HDC DC, const TRect& R, int APart, int AState) = 0;
    // ABounds is a second rectangle some parts need (the application menu's extra pane).
    virtual void DrawBackgroundEx(HDC DC, const TRect& R, const TRect& ABounds, int APart, int AState) = 0;
    // Only the tab-group parts draw a caption; for any other part the DC is left as it was.
    virtual void DrawCaption(HDC DC, const std::string& AText, const TRect& R, int APart, int AState) = 0;
    // The options bar items fade with; owned by the skinned object.
    virtual TovFadingOptions* GetFadingOptions() = 0;
    // The caption strip of a tab-group part inside R; the empty rectangle for any other part.
    virtual TRect GetCaptionRect(const TRect& R, int APart) = 0;
    // Content margins of the part (left, top, right, bottom). Small buttons use part 3 and large ones
    // part 6 for their padding; bar borders are read from the bar part (1 or 1003).
    virtual TRect GetContentOffsets(int APart) = 0;
    virtual bool GetIsAlphaUsed(int APart) = 0;
    // Empty: the skin draws no edit-button glyphs, the painter draws the arrow or ellipsis itself.
    virtual std::string GetName() = 0;
    virtual TColor GetPartColor(int APart, int AState) = 0;
    virtual int GetPartSize(int APart) = 0;
    // True: popup windows get a round-rectangle region with 2 x 2 corner ellipses.
    virtual bool UseRoundedWindowCorners() = 0;
};

// An object whose skin may come and go: it answers its current skin, or null while it has none.
class IovSkinnedObject {
public:
    virtual ~IovSkinnedObject() = default;
    virtual IovSkin* QuerySkin() = 0;
};

// The skin of AObject at this moment: its own answer when it is an IovSkinnedObject, else the object
// itself when it is an IovSkin; null for null or an object that is neither.
IovSkin* ovQuerySkin(TObject* AObject);
