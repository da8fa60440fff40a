// IovRibbonFormCaptionHelper: interface of the helper that is alive while a ribbon paints its form's
// title bar. TovCustomRibbon::CreateFormCaptionHelper creates it and passes it to the form; it is
// destroyed when the ribbon stops drawing the frame. The ribbon and its view info query it through
// these functions.
#pragma once

#include "platform/rtl/WinTypes.h"

class TuiCanvas;

class IovRibbonFormCaptionHelper {
public:
    virtual ~IovRibbonFormCaptionHelper() = default;
    // Recomputes the caption geometry (caption buttons, icon, text rectangle, regions).
    virtual void Calculate() = 0;
    // Paints the cached caption into the ribbon's canvas (null: straight onto the form's window).
    virtual void DrawCaption(TuiCanvas* ACanvas) = 0;
    // Draws the caption's face (background, toolbar parts, text; no caption buttons) straight onto a
    // canvas in ribbon client coordinates. A window lying over the caption, such as the quick access
    // toolbar's, paints its own face with it so that no seam shows around it.
    virtual void DrawCaptionFace(TuiCanvas*) {}
    // The caption area in ribbon client coordinates: what the caption text, context headers and quick
    // access toolbar in the caption share.
    virtual TRect GetCaptionAreaBounds() = 0;
    // The caption text rectangle and the form icon's rectangle (ribbon client coordinates).
    virtual TRect GetTextBounds() = 0;
    virtual TRect GetIconBounds() = 0;
    // Whether a screen point lies in the caption strip.
    virtual bool IsInCaptionArea(const TPoint& AScreenPoint) = 0;
    // The help button sits among the caption buttons (the tab row then shows none).
    virtual bool IsHelpButtonInCaption() { return false; }
};
