// What the ribbon form, its caption helper and its auto-hide mode share: the caption buttons, the form's
// private window messages, and the frame arithmetic both sides compute from the window's styles.
#pragma once

#include "platform/rtl/Set.h"
#include "platform/rtl/WinTypes.h"

class TControl;
class TCustomForm;
struct TovRibbonFormPaintData;

// The caption buttons in the order of their indices (the caption helper numbers its rectangles so).
enum TovRibbonFormCaptionButton {
    rfcbClose,
    rfcbMinimize,
    rfcbMaximize,
    rfcbHelp,
    // Switches the auto-hide ("full screen") mode on and off.
    rfcbAutoHide,
    // The caption strip that brings back the ribbon the auto-hide mode hides.
    rfcbShowRibbon
};
using TovRibbonFormCaptionButtons = Set<TovRibbonFormCaptionButton, 8>;
constexpr int ovRibbonFormCaptionButtonCount = 6;

// ---- Private messages of the ribbon form
// Posted to itself when its client rectangle changed: AutoSize adjusts the size again.
constexpr UINT WM_OVRIBBONFORM_CLIENTCHANGED = 0x8177;
// Sent by the caption helper: run the command of caption button WParam.
constexpr UINT WM_OVRIBBONFORM_CAPTIONBUTTON = 0x8178;
// Sent by the caption helper on a right click in the caption: the system menu at the cursor.
constexpr UINT WM_OVRIBBONFORM_SHOWSYSTEMMENU = 0x80D0;
// A query: 1 while the form draws its own caption and frame, else 0.
constexpr UINT WM_OVRIBBONFORM_ISNONCLIENTDRAWING = 0x811A;
// Sent to itself (WParam 1 in non-client drawing) for whoever subclasses the form.
constexpr UINT WM_OVRIBBONFORM_FRAMECHANGED = 0x811B;
// The system's request to show the window menu at a point (undocumented).
constexpr UINT WM_POPUPSYSTEMMENU = 0x0313;
// The system's requests to repaint the caption (undocumented).
constexpr UINT WM_NCUAHDRAWCAPTION = 0x00AE;
constexpr UINT WM_NCUAHDRAWFRAME = 0x00AF;

// ---- Frame arithmetic
// The four thicknesses the system frame of the window's styles adds around its client area (left, top,
// right, bottom; all 0 while the window is minimized or has no handle).
TRect GetWindowFrameMargins(HWND AWnd);
// The same without the caption: the top less the caption height, unless all four are 0.
TRect GetWindowBorderMargins(HWND AWnd);
// Whether the form's caption sits on desktop-composition glass: a top-level window of its own with
// composition on.
bool IsCaptionOnGlass(const TovRibbonFormPaintData& AData);

// ---- Composition
// The answer "is desktop composition on" the ribbon form and its caption helper go by: the system's,
// unless a test binds its own (null restores the system's). Composition is off on this platform; the
// glass branches are reached through the binding.
using TovCompositionQuery = bool (*)();
void ovBindRibbonFormComposition(TovCompositionQuery AQuery);
bool ovRibbonFormCompositionEnabled();

// ---- Redrawing
// Invalidates a shown control with its frame (and children), then paints it now or updates it.
void RedrawControl(TControl* AControl, bool AAllChildren, bool AEraseNow);
// Has the form's window compute its frame again, keeping its place and size.
void UpdateFormFrame(TCustomForm* AForm);
