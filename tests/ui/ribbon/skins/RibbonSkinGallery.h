// The gallery of a ribbon skin: every drawing operation of the skin in every state, arranged as a person
// meets them — a main window with its caption, tab row and groups first, then the states of tabs, the
// application button, buttons, caption buttons, the form's caption and frame, menus, scroll bars,
// galleries, the menu view, contexts, tips, the quick access toolbar and the status bar. The screenshot
// tests write it per skin; the ribbon benchmark repaints it.
#pragma once

#include "platform/vcl/Graphics.h"
#include "ui/ribbon/skins/RibbonSkinTypes.h"

#include <memory>
#include <string>
#include <vector>

class TBitmap;
class TovCustomRibbonSkin;

namespace ribbon_skin_test {

constexpr int kGalleryWidth = 1240;
constexpr int kGalleryHeight = 1560;

// A text the gallery drew as the ribbon draws it (its own headings and the labels of disabled elements
// are not among them): where, in which colour, and how it reads on what lay under it.
struct TGalleryText {
    std::string Name; // the section and the text, "Tabs: Hot"
    TRect Bounds;
    TColor Color = 0;
    TColor Ground = clNone; // the ground the contrast was measured against (clNone: no ink showed)
    // WCAG 2 contrast ratio of the text's colour against the ground under its ink: the tenth percentile
    // over the ink's pixels, so that a line or a gradient under a few letters does not hide a fault.
    double Contrast = 0;
};

// A bitmap of the gallery's size.
std::unique_ptr<TBitmap> MakeGalleryCanvas();
// Paints the whole gallery of ASkin (loaded) into ACanvas, the elements that take an accent with AAccent.
// When ATexts is given it receives every text cell the gallery measured.
void PaintRibbonSkinGallery(TovCustomRibbonSkin& ASkin, TBitmap& ACanvas, TovRibbonColorSchemeAccent AAccent,
                            std::vector<TGalleryText>* ATexts = nullptr);
// The WCAG 2 contrast ratio of two colours (1 to 21).
double ContrastRatio(TColor A, TColor B);

} // namespace ribbon_skin_test
