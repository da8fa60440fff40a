/*
 * Lays out a labelled sheet of small drawings, each exercising look-and-feel painter calls, and
 * paints it on demand. Construction runs Build once, which turns a run of Section, NewRow and Add
 * calls into a list of titles and a list of cells, placed by a running cursor and the height of
 * the open row. Nothing is drawn at that point: a cell keeps its rectangle, its label and a
 * callable. Paint later walks both lists and hands each callable the canvas, the painter and the
 * rectangle, so one layout serves different painters. PaintWithPlainGdi walks the same lists but
 * uses system calls in place of the callables.
 */
#include "PainterGallery.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControls.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextFlags.h"

#include <algorithm>

namespace painter_gallery {

namespace {

// Sizes StateNames and bounds the loops over button states, so the position of a name in the table
// is also the number that S casts to the enum.
constexpr int States = 5;
const char* const StateNames[States] = {"default", "normal", "hot", "pressed", "disabled"};
const char* const DirectionNames[4] = {"up", "down", "left", "right"};
const char* const CheckNames[3] = {"unchecked", "checked", "grayed"};
const char* const CornerNames[4] = {"top-left", "top-right", "bottom-left", "bottom-right"};

// A plain cast with no range check. The callers here pass 0 to 4, and the label beside each
// drawing is right only while StateNames follows the order of the enum.
TuiPainterButtonState S(int AState) {
    return static_cast<TuiPainterButtonState>(AState);
}
// Unchecked like S; the loops pass 0 to 3, and DirectionNames has to keep the order of the enum
// for the labels to match the arrows.
TuiPainterArrowDirection D(int ADirection) {
    return static_cast<TuiPainterArrowDirection>(ADirection);
}

// Sets just the two colours; the other fields keep whatever TuiViewParams gives them by default.
// Callers choose the background, while the text is clWindowText throughout.
TuiViewParams Params(TColor AColor) {
    TuiViewParams params;
    params.Color = AColor;
    params.TextColor = clWindowText;
    return params;
}

} // namespace

// No bounds check: AState must be 0 to 4, since any other value reads outside the table. The
// pointer refers to a string literal, so the caller never frees it.
const char* StateName(int AState) {
    return StateNames[AState];
}
// Valid for 0 to 3 only, with the same lifetime as the state names.
const char* DirectionName(int ADirection) {
    return DirectionNames[ADirection];
}

// FWidth has to hold its value before Build runs, because Add compares every slot with it to
// decide where a row wraps. The layout is fixed from here on and takes no account of the painter.
TPainterGallery::TPainterGallery(int AWidth) : FWidth(AWidth) {
    Build();
}

// Closes the open row, leaves 6 extra pixels unless this is the first title, and reserves 18
// pixels for the title line. With earlier titles present and FY at 200 after NewRow, the title
// sits at 206 and the first cells start at 224.
void TPainterGallery::Section(const std::string& ATitle) {
    NewRow();
    FY += FTitles.empty() ? 0 : 6;
    FTitles.push_back(TSectionTitle{ATitle, TPoint{Margin, FY}});
    FY += 18;
    FBottom = FY;
}

// Moves the cursor to the start of a fresh row. An empty row has height 0 and adds nothing, so an
// explicit NewRow followed directly by Section, or by a wrap in Add, does not open a double gap.
void TPainterGallery::NewRow() {
    if (FRowHeight > 0) FY += FRowHeight + Gap;
    FX = Margin;
    FRowHeight = 0;
    FBottom = FY;
}

// Reserves a slot as wide as the cell or its estimated label, whichever is larger, and centres the
// cell in it. "up pressed" has 10 characters, so a 17 pixel cell gets a 70 pixel slot and starts
// (70 - 17) / 2 = 26 pixels in.
void TPainterGallery::Add(const std::string& ALabel, int AWidth, int AHeight, TCellDraw ADraw) {
    // Labels take up to about 7 pixels a character.
    const int slot = std::max(AWidth, static_cast<int>(ALabel.size()) * 7);
    // The test is made once. A slot wider than the whole gallery is still placed at the left
    // margin of the new row and runs past the right edge instead of wrapping forever.
    if (FX + slot > FWidth - Margin) NewRow();
    const int left = FX + (slot - AWidth) / 2;
    // Bounds cover the drawing alone; the label goes below them and is accounted for only in the
    // row height. Cells of a row share the top FY, so shorter ones hang from the top rather than
    // standing on a common baseline.
    FCells.push_back(TCell{ALabel, TRect{left, FY, left + AWidth, FY + AHeight}, std::move(ADraw)});
    FX += slot + Gap;
    FRowHeight = std::max(FRowHeight, AHeight + LabelHeight);
    // FY stays put until the row closes, so the bottom is tracked here as well, to take in a row
    // that is still open.
    FBottom = std::max(FBottom, FY + FRowHeight);
}

// Fills the lists and draws nothing. The callables run long after the loops have ended, so they
// capture their counters by value; a reference capture would dangle. Positions follow from the
// order of the calls, so a cell inserted here shifts those after it in its section, and a changed
// row count moves every later section.
void TPainterGallery::Build() {
    using P = TuiCustomLookAndFeelPainter;

    Section("Buttons: DrawButton, DrawPlainButton, DrawButtonFrame, DrawGroupExpander (states 0-4)");
    for (int s = 0; s < States; ++s)
        Add(StateNames[s], 76, 24,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawButton(c, r, "&Button", S(s)); });
    for (int s = 0; s < States; ++s)
        Add(std::string("wrap ") + StateNames[s], 60, 34, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawButton(c, r, "Two lines", S(s), true, clDefault, clDefault, true);
        });
    NewRow();
    for (int s = 0; s < States; ++s)
        Add(std::string("plain ") + StateNames[s], 30, 20,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawPlainButton(c, r, S(s)); });
    // The window colour goes down first, so the pixels that the frame call leaves alone have a
    // known colour instead of depending on what lay beneath.
    for (int s = 0; s < States; ++s)
        Add(std::string("frame ") + StateNames[s], 30, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawButtonFrame(c, r, S(s));
        });
    NewRow();
    // The outer loop is the expanded flag, which gives five shut buttons followed by five open
    // ones.
    for (int e = 0; e < 2; ++e)
        for (int s = 0; s < States; ++s)
            Add(std::string(e ? "open " : "shut ") + StateNames[s], 15, 15,
                [s, e](TuiCanvas* c, P* p, const TRect& r) { p->DrawGroupExpander(c, r, e == 1, S(s)); });
    // Angles 1 and 2 get an upright 15 by 24 cell, 0 and 3 a lying 24 by 15 one. Width and height
    // test the same condition and must be changed together.
    for (int a = 0; a < 4; ++a)
        Add(std::string("rotated ") + std::to_string(a), a == 1 || a == 2 ? 15 : 24,
            a == 1 || a == 2 ? 24 : 15, [a](TuiCanvas* c, P* p, const TRect& r) {
                p->DrawRotatedGroupExpandButton(c, r, ovbsNormal, true, static_cast<TuiRotationAngle>(a));
            });
    for (int e = 0; e < 2; ++e)
        Add(std::string("chevron ") + (e ? "open" : "shut"), 15, 15,
            [e](TuiCanvas* c, P* p, const TRect& r) { p->DrawExpandChevronButton(c, r, ovbsHot, e == 1); });

    Section("Arrows: DrawArrowButton (bordered), DrawArrowGlyph, DrawArrowShape, drop arrow, double chevron");
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < States; ++s)
            Add(std::string(DirectionNames[d]) + " " + StateNames[s], 17, 17,
                [d, s](TuiCanvas* c, P* p, const TRect& r) { p->DrawArrowButton(c, r, S(s), D(d), true); });
    NewRow();
    // Only the first letter of the direction goes into the label, as in "glyph u hot". The four
    // names start with different letters, so the labels stay distinct, and the slots stay narrower
    // than with full names.
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < States; ++s)
            Add(std::string("glyph ") + DirectionNames[d][0] + " " + StateNames[s], 16, 16,
                [d, s](TuiCanvas* c, P* p, const TRect& r) {
                    c->FillRect(r, clBtnFace);
                    p->DrawArrowGlyph(c, r, S(s), D(d));
                });
    NewRow();
    for (int d = 0; d < 4; ++d)
        Add(std::string("shape ") + DirectionNames[d], 16, 16, [d](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawArrowShape(c, r, D(d), clNavy);
        });
    Add("unbordered hot", 17, 17,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawArrowButton(c, r, ovbsHot, adDown, false); });
    Add("drop arrow", 16, 16, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawButtonDropArrow(c, r, clBtnText);
    });
    Add("double chevron", 16, 16, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawDoubleChevron(c, r, clBtnText, 1);
    });
    Add("chevron t=2", 24, 24, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawDoubleChevron(c, r, clBtnText, 2);
    });

    Section("Check boxes (states x check states), check marks, radio buttons, expand boxes");
    // Fifteen cells, grouped by check state. The labels set the spacing here, not the 13 pixel
    // boxes: "unchecked default" has 17 characters and takes a 119 pixel slot.
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < States; ++s)
            Add(std::string(CheckNames[k]) + " " + StateNames[s], 13, 13,
                [k, s](TuiCanvas* c, P* p, const TRect& r) {
                    p->DrawCheckBox(c, r, S(s), static_cast<TuiPainterCheckState>(k));
                });
    NewRow();
    for (int s = 0; s < States; ++s)
        Add(std::string("button ") + StateNames[s], 13, 13,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawCheckButton(c, r, S(s), true); });
    Add("mark", 13, 13,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawCheckMark(c, r, ovbsNormal, true, clNavy); });
    Add("filter check", 13, 13,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawFilterCheckButton(c, r, ovbsHot, true); });
    NewRow();
    // The radio button is given a corner point and no size, so the 13 by 13 cell only reserves
    // room; how far the drawing reaches is up to the painter.
    for (int k = 0; k < 2; ++k)
        for (int s = 0; s < States; ++s)
            Add(std::string(k ? "radio on " : "radio off ") + StateNames[s], 13, 13,
                [k, s](TuiCanvas* c, P* p, const TRect& r) {
                    p->DrawRadioButton(c, r.left, r.top, S(s), k == 1, false);
                });
    // TColor holds red in its lowest byte, then green, then blue, so 0x80FFFF is full red, full
    // green and half blue: a pale yellow.
    Add("radio on yellow", 13, 13, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawRadioButton(c, r.left, r.top, ovbsNormal, true, false, static_cast<TColor>(0x80FFFF));
    });
    NewRow();
    for (int e = 0; e < 2; ++e) {
        Add(std::string("expand box ") + (e ? "open" : "shut"), 13, 13,
            [e](TuiCanvas* c, P* p, const TRect& r) {
                // The layout was made without knowing the painter, so its own box size is asked
                // for here, with 9 as the minimum. The box grows from the top left corner and may
                // pass the 13 pixel cell if the painter wants a larger one.
                const int size = std::max(9, p->ExpandBoxSize());
                c->SaveClipRegion();
                p->DrawExpandBox(c, TRect{r.left, r.top, r.left + size, r.top + size}, e == 1);
                c->RestoreClipRegion();
            });
        Add(std::string("small box ") + (e ? "open" : "shut"), 9, 9, [e](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawSmallExpandBox(c, r, e == 1, clBtnShadow, clWindow);
        });
    }

    Section("Borders, separators, container borders (cbsNone..cbsOffice11), sunken frames, edges 1-8");
    Add("border frame", 40, 24, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawBorderFrame(c, r);
    });
    Add("separator h", 40, 24, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        // The thickness is raised to at least 1, so a painter that reports 0 is still asked for a
        // band it can draw in. The same flag goes to both calls to keep the band and the line in
        // one direction.
        p->DrawSeparatorCore(c, p->SeparatorBandBounds(r, std::max(1, p->SeparatorThickness()), false),
                             false);
    });
    Add("separator v", 24, 24, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawSeparatorCore(c, p->SeparatorBandBounds(r, std::max(1, p->SeparatorThickness()), true), true);
    });
    // Indexed by the number that is cast to TuiContainerBorderStyle below, so the names must stay
    // in the order of that enum.
    static const char* const ContainerNames[7] = {"none", "single",    "thick",   "flat",
                                                  "3D",   "ultraflat", "office11"};
    for (int k = 0; k < 7; ++k)
        Add(std::string("container ") + ContainerNames[k], 44, 24, [k](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            // The width is asked of the painter for the very style being drawn; a fixed number
            // would not follow painters whose borders differ in thickness.
            const auto style = static_cast<TuiContainerBorderStyle>(k);
            p->DrawContainerBorder(c, r, style, p->ContainerBorderWidth(style), clNavy, uiBordersAll);
        });
    NewRow();
    Add("sunken h", 40, 10,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawSunkenFrame(c, r, clDefault, clDefault, false); });
    Add("sunken v", 10, 24,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawSunkenFrame(c, r, clDefault, clDefault, true); });
    // Edge kinds count from 1 to 8 inclusive, and the loop number is passed on unchanged. The last
    // argument is 0 here; the cell after the loop repeats kind 1 with 1 in its place.
    for (int k = 1; k <= 8; ++k)
        Add(std::string("edge ") + std::to_string(k), 24, 20, [k](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clBtnFace);
            p->DrawEdgeByKind(c, r, k, 0);
        });
    Add("edge 1 variant", 24, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawEdgeByKind(c, r, 1, 1);
    });

    Section("Headers: DrawHeader (states 0-4), DrawHeaderEx row with neighbours, sections, sorting marks");
    for (int s = 0; s < States; ++s)
        Add(std::string("header ") + StateNames[s], 76, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawHeader(c, r, uiGrowRect(r, -3, 0), {}, uiBordersAll, S(s), taLeftJustify, taVerticalCenter,
                          false, true, "Column", nullptr, clWindowText, clBtnFace);
        });
    // Three adjoining cells of 60 pixels fill the 180 pixel width inside one gallery cell, because
    // the point is how headers meet. The first has a neighbour on the right only, the middle one
    // on both sides, the last on the left only.
    Add("header row (Ex)", 180, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        const char* const names[3] = {"Name", "Size", "Type"};
        for (int i = 0; i < 3; ++i) {
            const TRect cell{r.left + i * 60, r.top, r.left + (i + 1) * 60, r.bottom};
            TuiNeighbors neighbours;
            if (i > 0) neighbours.Include(nLeft);
            if (i < 2) neighbours.Include(nRight);
            // The steps depend on each other: neighbours decide the borders, and both decide the
            // bounds. The text rectangle is taken from the plain cell instead, so it does not move
            // when the painter adjusts the bounds for a neighbour.
            const TuiBorders borders = p->HeaderBorderSides(neighbours);
            p->DrawHeaderEx(c, p->HeaderCellBoundsByNeighbors(cell, neighbours, borders),
                            uiGrowRect(cell, -3, 0), neighbours, borders, ovbsNormal, taLeftJustify,
                            taVerticalCenter, false, true, names[i], nullptr, clWindowText, clBtnFace);
        }
    });
    NewRow();
    for (int s = 0; s < States; ++s)
        Add(std::string("section ") + StateNames[s], 76, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawHeaderControlSection(c, r, uiGrowRect(r, -4, 0), 0, uiBordersAll, S(s), taCenter,
                                        taVerticalCenter, false, false, "Section", nullptr, clWindowText,
                                        clBtnFace);
        });
    // Counter value 0 is the descending mark and 1 the ascending one, so each "down" pair comes
    // before the "up" pair.
    for (int a = 0; a < 2; ++a) {
        Add(std::string("sort ") + (a ? "up" : "down"), 16, 16, [a](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clBtnFace);
            p->DrawSortingMark(c, r, a == 1);
        });
        Add(std::string("barred ") + (a ? "up" : "down"), 16, 16, [a](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clBtnFace);
            p->DrawBarredSortingMark(c, r, a == 1);
        });
    }
    NewRow();
    Add("inset bar", 60, 16,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawInsetBar(c, r, 6, clWindow, Params(clBtnShadow)); });
    Add("inverted", 40, 16, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->InvertHeaderArea(c, uiGrowRect(r, -3, -3));
    });
    Add("caption cell", 60, 16,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawCaptionCell(c, r, clBtnFace); });
    Add("navigator header", 90, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawNavigatorHeader(c, r, "May", {}, Params(clBtnFace), 4 | 8, 18);
    });
    // All five states share one cell, at a pitch of 14 pixels with each item 13 wide, which leaves
    // one pixel between them. State 2 covers left + 28 to left + 41. The clip region is saved
    // round each item so that a change made while drawing one cannot cut off the next.
    Add("menu item bg", 5 * 14, 14, [](TuiCanvas* c, P* p, const TRect& r) {
        for (int s = 0; s < States; ++s) {
            c->SaveClipRegion();
            p->DrawMenuItemBackground(c, TRect{r.left + s * 14, r.top, r.left + s * 14 + 13, r.bottom}, S(s));
            c->RestoreClipRegion();
        }
    });
    // Same arrangement as the menu items: 14 pixel steps, 13 pixel items and a clip region saved
    // for each.
    Add("tab item bg", 5 * 14, 14, [](TuiCanvas* c, P* p, const TRect& r) {
        for (int s = 0; s < States; ++s) {
            c->SaveClipRegion();
            p->DrawTabItemBackground(c, TRect{r.left + s * 14, r.top, r.left + s * 14 + 13, r.bottom}, 0,
                                     false, S(s));
            c->RestoreClipRegion();
        }
    });
    Add("framed face", 30, 14,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawFramedFaceItem(c, r, 0, ovbsHot, uiBordersAll); });

    Section("Footers, filter-row buttons (states 0-4, active), tabs, indicators 0-6");
    Add("footer cell", 70, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawFooterCell(c, r, taRightJustify, taVerticalCenter, false, "1,234", nullptr, clWindowText,
                          clBtnFace);
    });
    Add("footer frame+sep", 70, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawFooterBackground(c, r, Params(clBtnFace));
        p->DrawFooterBorderWithSeparator(c, r, uiBordersAll);
    });
    Add("footer frame", 70, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawFooterFrame(c, r);
    });
    Add("footer sep", 40, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        // The strip takes its height from the painter and not from the 18 pixel cell, so the face
        // colour stays visible below a thin separator.
        p->DrawFooterSeparator(c, uiResizeRectHeight(r, p->FooterSeparatorSize()));
    });
    NewRow();
    // The last argument is true for state 0 alone, so the other value of that flag is seen with
    // states 1 to 4.
    for (int s = 0; s < States; ++s)
        Add(std::string("glyph ") + StateNames[s], 15, 15, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawFilterGlyphButton(c, r, S(s), s == 0);
        });
    // The button keeps the size that the painter reports and is centred in the cell; stretching it
    // to 16 by 15 would show a shape the painter did not ask for.
    for (int s = 0; s < States; ++s)
        Add(std::string("clear ") + StateNames[s], 16, 15, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawFilterClearButton(c, uiCentreSizeIn(r, p->FilterClearButtonSize()), S(s));
        });
    NewRow();
    for (int a = 0; a < 2; ++a)
        for (int s = 0; s < States; ++s)
            Add(std::string(a ? "combo act " : "combo ") + StateNames[s], 16, 16,
                [a, s](TuiCanvas* c, P* p, const TRect& r) {
                    c->FillRect(r, clWindow);
                    p->DrawFilterComboButton(c, r, S(s), a == 1);
                });
    Add("funnel", 10, 10, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawFilterGlyph(c, r, ovbsNormal, true);
    });
    NewRow();
    for (int v = 0; v < 2; ++v)
        Add(v ? "vertical tab" : "horizontal tab", v ? 26 : 60, v ? 60 : 22,
            [v](TuiCanvas* c, P* p, const TRect& r) {
                c->FillRect(r, clBtnFace);
                // At least one pixel, since a width of 0 would make all four side strips empty.
                const int w = std::max(1, p->TabBorderWidth(v == 1));
                const TuiBorders borders = uiBordersAll;
                // The index is also the side number given to DrawTabFrame: 0 left, 1 top, 2 right,
                // 3 bottom. With w = 2 in the 60 by 22 horizontal tab, the top strip is 60 by 2
                // and the right one runs from left + 58 to left + 60. The strips overlap at the
                // corners, where the later side is drawn on top.
                const TRect sides[4] = {TRect{r.left, r.top, r.left + w, r.bottom},
                                        TRect{r.left, r.top, r.right, r.top + w},
                                        TRect{r.right - w, r.top, r.right, r.bottom},
                                        TRect{r.left, r.bottom - w, r.right, r.bottom}};
                for (int side = 0; side < 4; ++side) {
                    if (v == 0 && side == 3) continue; // a horizontal tab opens onto its page
                    // For a vertical tab the open side is the right one, so strips 0, 1 and 3 are
                    // drawn.
                    if (v == 1 && side == 2) continue;
                    p->DrawTabFrame(c, sides[side], side, borders, v == 1);
                }
            });
    Add("tab strip", 80, 22, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawTabStripFrame(c, r, uiBordersAll, false);
    });
    NewRow();
    // Runs to 6 inclusive, giving seven cells, with the number used both as label and as indicator
    // kind.
    for (int k = 0; k <= 6; ++k)
        Add(std::string("indicator ") + std::to_string(k), 14, 18,
            [k](TuiCanvas* c, P* p, const TRect& r) { p->DrawIndicatorItem(c, r, k, clBtnFace); });
    Add("indicator Ex 1", 14, 18,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawIndicatorItemEx(c, r, 1, clBtnFace); });
    Add("customize mark", 14, 12, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawIndicatorCustomizeMark(c, r, clBtnText);
    });

    Section(
        "Scroll bars: DrawScrollBarElement parts 1-5 in states 0-4 (vertical, horizontal), composed bars");
    // Entry 0 is a filler that lets the part number index the table directly; the loop starts at 1
    // and never reads it.
    static const char* const PartNames[6] = {"", "line up", "line down", "thumb", "page up", "page down"};
    for (int part = 1; part <= 5; ++part)
        for (int s = 0; s < States; ++s)
            Add(std::string(PartNames[part]) + " " + StateNames[s], 17, 17,
                [part, s](TuiCanvas* c, P* p, const TRect& r) {
                    // A colour that stands out from ordinary control colours, so any pixel the
                    // element fails to cover is plain to see.
                    c->FillRect(r, clFuchsia);
                    p->DrawScrollBarElement(c, false, r, static_cast<TuiScrollBarPart>(part), S(s));
                });
    NewRow();
    // Puts a whole bar together in a 17 by 90 cell. From the top: arrow 0 to 17, page area 17 to
    // 30, thumb 30 to 55, and the lower arrow 73 to 90. The 18 pixels from 55 to 73 get no element
    // of their own, so the background drawn first shows there and must stay first.
    for (int s = 0; s < States; ++s)
        Add(std::string("vertical ") + StateNames[s], 17, 90, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawScrollBarBackground(c, r, false);
            p->DrawScrollArrowButton(c, TRect{r.left, r.top, r.right, r.top + 17}, adUp, S(s));
            // The page area follows the bar only when it is pressed: s = 3 gives state 3, and the
            // others, disabled included, give state 1.
            p->DrawScrollBarElement(c, false, TRect{r.left, r.top + 17, r.right, r.top + 30}, sbpPageUp,
                                    S(s == 3 ? 3 : 1));
            p->DrawScrollBarElement(c, false, TRect{r.left, r.top + 30, r.right, r.top + 55}, sbpThumbnail,
                                    S(s));
            p->DrawScrollArrowButton(c, TRect{r.left, r.bottom - 17, r.right, r.bottom}, adDown, S(s));
        });
    // The lying counterpart, 100 pixels long: arrows at 0 to 17 and 83 to 100, thumb at 40 to 66.
    // No page element is drawn, so both stretches of track show the plain background.
    for (int s = 0; s < States; ++s)
        Add(std::string("horizontal ") + StateNames[s], 100, 17, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawScrollBarBackground(c, r, true);
            p->DrawScrollArrowButton(c, TRect{r.left, r.top, r.left + 17, r.bottom}, adLeft, S(s));
            p->DrawScrollBarElement(c, true, TRect{r.left + 40, r.top, r.left + 66, r.bottom}, sbpThumbnail,
                                    S(s));
            p->DrawScrollArrowButton(c, TRect{r.right - 17, r.top, r.right, r.bottom}, adRight, S(s));
        });

    Section("Size grips in four corners (on the face, on yellow), close buttons, popup frames 0-3, sizing "
            "panels");
    // The counter is cast to TuiCorner, so CornerNames has to list the corners in the order of
    // that enum; the yellow grips and the sizing panels below rely on the same order.
    for (int k = 0; k < 4; ++k)
        Add(std::string("grip ") + CornerNames[k], 17, 17, [k](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawSizeGripRegion(c, r, clBtnFace, static_cast<TuiCorner>(k));
        });
    // Passes clNone where the first set passes a face colour. The yellow laid down beforehand
    // shows which pixels the call leaves unpainted.
    for (int k = 0; k < 4; ++k)
        Add(std::string("on yellow ") + CornerNames[k], 17, 17, [k](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, static_cast<TColor>(0x80FFFF));
            p->DrawSizeGripRegion(c, r, clNone, static_cast<TuiCorner>(k));
        });
    Add("grip core", 17, 17, [](TuiCanvas* c, P* p, const TRect& r) { p->DrawSizeGripCore(c, r); });
    NewRow();
    for (int s = 0; s < States; ++s)
        Add(std::string("close ") + StateNames[s], 14, 15,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawSmallCloseButton(c, r, S(s)); });
    for (int s = 0; s < States; ++s)
        Add(std::string("close bg ") + StateNames[s], 14, 15,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawCloseButtonBackground(c, r, S(s)); });
    NewRow();
    for (int k = 0; k < 4; ++k)
        for (int z = 0; z < 2; ++z)
            Add(std::string("frame ") + std::to_string(k) + (z ? " sizeable" : ""), 40, 30,
                [k, z](TuiCanvas* c, P* p, const TRect& r) {
                    // A copy is needed because r is const and the frame call may change the
                    // rectangle it is given. The frame comes first, and the background then fills
                    // whatever client holds afterwards.
                    TRect client = r;
                    p->DrawPopupFrame(c, client, static_cast<TuiPopupBorderStyle>(k), z == 1);
                    p->DrawPopupBackground(c, client);
                });
    NewRow();
    // Corners 0 and 1 are at the top and go with a bottom border, 2 and 3 are at the bottom and go
    // with a top border. The close button is hot for corner 1 alone, so the top right panel
    // differs from the others in that too.
    for (int k = 0; k < 4; ++k)
        Add(std::string("panel ") + CornerNames[k], 120, 60, [k](TuiCanvas* c, P* p, const TRect& r) {
            TRect client = r, panel, grip, close;
            c->FrameRect(r, clBtnShadow);
            // Starts from the whole cell in client and works out the panel, grip and close
            // rectangles that the drawing below uses, so it must run first. Corner and borders
            // have to be the same in both calls, or the panel would be drawn for a different
            // arrangement than the one measured.
            p->ComputePopupPanelClientBounds(client, panel, grip, close, static_cast<TuiCorner>(k),
                                             TRect{1, 1, 1, 1},
                                             k < 2 ? TuiBorders{bBottom} : TuiBorders{bTop}, 0, true, true);
            c->SaveClipRegion();
            p->DrawPopupPanel(c, panel, grip, close, static_cast<TuiCorner>(k), k == 1 ? ovbsHot : ovbsNormal,
                              k < 2 ? TuiBorders{bBottom} : TuiBorders{bTop}, clBtnShadow, true, true);
            // Fills what the panel leaves for content, which makes the split between panel and
            // client area visible.
            c->FillRect(client, clWindow);
            c->RestoreClipRegion();
        });
    NewRow();
    Add("screen tip", 140, 50, [](TuiCanvas* c, P* p, const TRect& r) {
        p->ScreenTipDrawBackground(c, r);
        // With a clear brush the text is drawn without a background box over the tip. It stays
        // clear for the footer text as well, so solid comes back only at the end.
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(clInfoText);
        c->DrawText("Screen tip", uiGrowRect(r, -6, -4), uiTextLeft | uiTextTop | uiTextSingleLine);
        // The line starts 26 pixels down and the footer text 30, so a footer line of up to 4
        // pixels fits between them; only the thickness comes from the painter.
        p->ScreenTipDrawFooterLine(
            c, TRect{r.left + 4, r.top + 26, r.right - 4, r.top + 26 + p->ScreenTipGetFooterLineSize()});
        c->DrawText("Footer", TRect{r.left + 6, r.top + 30, r.right, r.bottom},
                    uiTextLeft | uiTextTop | uiTextSingleLine);
        c->Brush()->SetStyle(bsSolid);
    });
    Add("tip fill", 40, 20,
        [](TuiCanvas* c, P* p, const TRect& r) { p->ScreenTipDrawBackgroundFill(c, r, clDefault); });
    Add("popup background", 40, 20, [](TuiCanvas* c, P* p, const TRect& r) { p->DrawPopupBackground(c, r); });

    Section("Navigation buttons and markers, clock, zoom, back and command-link buttons");
    // State 0 is left out, which gives four "prev" cells and then four "next" ones.
    for (int n = 0; n < 2; ++n)
        for (int s = 1; s < States; ++s)
            Add(std::string(n ? "next " : "prev ") + StateNames[s], 24, 90,
                [n, s](TuiCanvas* c, P* p, const TRect& r) {
                    TRect bounds = r, text, arrow;
                    // Works out the text and arrow rectangles that the drawing call needs, from
                    // fixed sizes instead of measured text, so the result does not hang on the
                    // font in use. Here bounds is a scratch copy; the button itself is drawn into
                    // r.
                    p->CalculateSchedulerNavigationButtonRects(n == 1, false, TSize{30, 12}, TSize{24, 12},
                                                               bounds, text, arrow);
                    p->DrawSchedulerNavigationButton(c, r, n == 1, S(s), "Next", text, arrow);
                });
    for (int s = 0; s < States; ++s)
        Add(std::string("navigator ") + StateNames[s], 20, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawNavigatorButton(c, r, S(s));
        });
    NewRow();
    Add("notched marker", 40, 16,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawNotchedMarker(c, r, clYellow); });
    Add("diamond", 16, 16, [](TuiCanvas* c, P* p, const TRect& r) { p->DrawDiamondMarker(c, r); });
    // The bar is 36 of 60 pixels long, or 60 percent, before the painter's own margins are taken
    // off.
    Add("event progress", 60, 12, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawSchedulerEventProgressBar(
            c, r, uiShrinkRectByMargins(uiResizeRectWidth(r, 36), p->EventProgressMargins()),
            Params(clWindow), false);
    });
    // The time is a fraction of a day: 10 * 3600 + 8 * 60 + 30 = 36510 seconds, and 36510 /
    // 86400.0 is about 0.4226. The divisor has to be floating point, as integer division would
    // give 0 and set the hands to midnight.
    Add("clock 10:08:30", 130, 130, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawClockFace(c, r, (10 * 3600 + 8 * 60 + 30) / 86400.0, clWindow);
    });
    // Three hours out of 24 is 0.125, again divided in floating point.
    Add("clock 3:00:00", 90, 90,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawClockFace(c, r, 3 / 24.0, clWindow); });
    for (int s = 0; s < States; ++s) {
        Add(std::string("zoom in ") + StateNames[s], 15, 15,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawZoomInButton(c, r, S(s)); });
        Add(std::string("zoom out ") + StateNames[s], 15, 15,
            [s](TuiCanvas* c, P* p, const TRect& r) { p->DrawZoomOutButton(c, r, S(s)); });
    }
    NewRow();
    for (int s = 0; s < States; ++s)
        Add(std::string("back ") + StateNames[s], 24, 24, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clBtnFace);
            p->DrawBackButton(c, r, S(s));
        });
    // Only states 1 and 2 are shown. The glyph gets a corner point, so its size is the painter's
    // choice and the 20 by 20 cell is just room for it.
    for (int s = 1; s <= 2; ++s)
        Add(std::string("command link ") + StateNames[s], 20, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawCommandLinkGlyph(c, TPoint{r.left, r.top}, S(s));
        });

    Section("Glyph buttons, header panel, caption text, group boxes, track bars, splitters, previews");
    // The button goes down first and the arrow on top of it. The margins and the sign colour are
    // both asked of the painter, so the arrow sits and changes with the state as that painter
    // defines it.
    for (int s = 0; s < States; ++s)
        Add(std::string("glyph button ") + StateNames[s], 17, 19, [s](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawGlyphButton(c, r, S(s), clBtnShadow);
            p->DrawArrowShape(c, uiShrinkRectByMargins(r, p->GlyphButtonGlyphMargins()), adDown,
                              p->ButtonSignColor(S(s)));
        });
    Add("glyph frame", 17, 19, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        c->SaveClipRegion();
        p->DrawGlyphButtonFrame(c, r, true);
        c->RestoreClipRegion();
    });
    Add("header panel", 60, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        TRect inner = r;
        p->DrawHeaderPanelBackground(c, inner);
    });
    Add("caption plain", 80, 16, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawCaptionText(c, false, true, "Caption", uiGrowRect(r, -2, -1), 0, r, clDefault);
    });
    Add("caption inverted", 80, 16, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnShadow);
        p->DrawCaptionText(c, false, false, "Caption", uiGrowRect(r, -2, -1), 0, r, clDefault);
    });
    // The clip region is restored before the caption is drawn, so a clip change made for the
    // border cannot cut the text. The clear brush keeps the caption from blotting out the border
    // behind it.
    for (int e = 0; e < 2; ++e)
        Add(std::string("group box ") + (e ? "on" : "off"), 60, 40, [e](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clBtnFace);
            c->SaveClipRegion();
            p->DrawGroupBoxBorder(c, r, e == 1, 0, uiBordersAll);
            c->RestoreClipRegion();
            c->Font()->SetColor(p->GroupBoxTextColorByState(e == 1));
            c->Brush()->SetStyle(bsClear);
            c->DrawText("Group", uiGrowRect(r, -4, -3), uiTextLeft | uiTextTop | uiTextSingleLine);
            c->Brush()->SetStyle(bsSolid);
        });
    NewRow();
    // The track is a strip 4 pixels thick, centred across the direction it runs in; the vertical
    // cell below swaps the axis and the flag.
    Add("track h", 80, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawTrackBarTrack(c, uiCentreRectVert(r, 4), 0, 0, 0, true, clWindow);
    });
    Add("track v", 20, 60, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clBtnFace);
        p->DrawTrackBarTrack(c, uiCentreRectHorz(r, 4), 0, 0, 0, false, clWindow);
    });
    // A thumb is longer across its track than along it: 11 by 20 on a horizontal track, 20 by 11
    // on a vertical one. The inner counter is passed through as the thumb kind, 0 to 2.
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 3; ++k)
            Add(std::string(h ? "thumb h " : "thumb v ") + std::to_string(k), h ? 11 : 20, h ? 20 : 11,
                [h, k](TuiCanvas* c, P* p, const TRect& r) {
                    p->DrawTrackBarThumb(c, r, ovbsNormal, h == 1, k, clBtnFace);
                });
    NewRow();
    // The horizontal bar is 100 by 8 and the vertical one 8 by 60, each shown unlit and then lit.
    for (int h = 0; h < 2; ++h)
        for (int l = 0; l < 2; ++l)
            Add(std::string(h ? "splitter h" : "splitter v") + (l ? " lit" : ""), h ? 100 : 8, h ? 8 : 60,
                [h, l](TuiCanvas* c, P* p, const TRect& r) {
                    c->FillRect(r, clBtnFace);
                    p->DrawSplitterBar(c, r, l == 1, 0, h == 1);
                });
    for (int h = 0; h < 2; ++h)
        Add(std::string("splitter border ") + (h ? "h" : "v"), h ? 80 : 10, h ? 10 : 40,
            [h](TuiCanvas* c, P* p, const TRect& r) {
                p->DrawSplitterBorder(c, r, Params(clBtnFace), h == 1);
            });
    Add("preview bg", 40, 40, [](TuiCanvas* c, P* p, const TRect& r) { p->DrawPreviewBackground(c, r); });
    for (int k = 0; k < 3; ++k)
        Add(std::string("page ") + std::to_string(k), 40, 50, [k](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawPreviewBackground(c, r);
            // The rectangles are nested: the page lies 6 pixels inside the cell, leaving preview
            // background round it, and its content 3 pixels further in.
            const TRect outer = uiGrowRect(r, -6, -6);
            p->DrawPreviewPage(c, outer, uiGrowRect(outer, -3, -3), k, true);
        });
    Add("caption box", 60, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        c->SaveClipRegion();
        p->DrawCaptionBox(c, r, "Box", nullptr, clNone);
        c->RestoreClipRegion();
    });

    Section("Breadcrumb edit, drop-down lists, small buttons (kinds 0-5), items, edges");
    // The counter here is a plain border state number from 0 to 3, not a button state, so it is
    // neither cast with S nor named from StateNames.
    for (int s = 0; s < 4; ++s)
        Add(std::string("border ") + std::to_string(s), 40, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawBreadcrumbEditBorder(c, r, uiBordersAll, s);
        });
    for (int s = 0; s < States; ++s)
        Add(std::string("node ") + StateNames[s], 40, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawBreadcrumbEditNode(c, r, S(s), false);
            c->Brush()->SetStyle(bsClear);
            c->Font()->SetColor(clWindowText);
            c->DrawText("Node", r, uiTextCentre | uiTextVCentre | uiTextSingleLine);
            c->Brush()->SetStyle(bsSolid);
        });
    NewRow();
    for (int s = 0; s < States; ++s)
        Add(std::string("dropdown ") + StateNames[s], 17, 20, [s](TuiCanvas* c, P* p, const TRect& r) {
            c->FillRect(r, clWindow);
            p->DrawBreadcrumbEditDropDownButton(c, r, S(s), false);
            p->DrawBreadcrumbEditDropDownArrow(c, r, S(s));
        });
    Add("delimiter", 16, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawBreadcrumbEditNodeDelimiterGlyph(c, uiCentreRectIn(r, 8, 8), ovbsNormal);
    });
    Add("scroll arrow", 16, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        p->DrawBreadcrumbEditScrollButton(c, r, ovbsHot);
        p->DrawBreadcrumbEditScrollArrow(c, uiCentreRectIn(r, 8, 8), ovbsHot);
    });
    Add("progress", 60, 20, [](TuiCanvas* c, P* p, const TRect& r) {
        c->FillRect(r, clWindow);
        // The chunk fills half of the 60 pixel width, less the painter's offsets. The frame is
        // drawn after it, so it stays whole where the two touch.
        p->DrawBreadcrumbEditProgressChunk(
            c, uiShrinkRectByMargins(uiResizeRectWidth(r, 30), p->BreadcrumbEditProgressChunkOffsets()));
        p->DrawBreadcrumbEditProgressFrame(c, r);
    });
    NewRow();
    // Composes a list of two items with a separator. The order matters: the gutter lies on the
    // background, and the selection is painted over the gutter because item1 starts at the same
    // left edge.
    Add("drop-down list", 110, 72, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawDropDownListBackground(c, r, true);
        const int b = 2;
        // The gutter is 20 pixels wide and 2 in from the list's edge. Both texts below are moved
        // in by the same 20, so a change of width here has to be made there too.
        const TRect gutter{r.left + b, r.top + b, r.left + b + 20, r.bottom - b};
        p->DrawDropDownListGutter(c, gutter);
        const TRect item1{r.left + b, r.top + b, r.right - b, r.top + b + 20};
        p->DrawDropDownListSelection(c, item1);
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(p->DropDownListItemTextColor(true));
        c->DrawText(
            "Selected",
            uiShrinkRectByMargins(uiGrowRectSides(item1, -20, 0, 0, 0), p->DropDownListItemTextMargins()),
            uiTextLeft | uiTextVCentre | uiTextSingleLine);
        // Its height comes from the painter, and the second item hangs from its bottom edge. With
        // a height of 3, item1 covers 2 to 22, the separator 22 to 25 and item2 25 to 45, counted
        // from the top of the cell.
        const TRect separator{item1.left, item1.bottom, item1.right,
                              item1.bottom + p->DropDownListSeparatorHeight()};
        p->DrawDropDownListSeparator(c, separator, gutter);
        const TRect item2{item1.left, separator.bottom, item1.right, separator.bottom + 20};
        // Cleared again because the separator was drawn in between and may have left another brush
        // style; the text must not depend on that.
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(p->DropDownListItemTextColor(false));
        c->DrawText(
            "Item",
            uiShrinkRectByMargins(uiGrowRectSides(item2, -20, 0, 0, 0), p->DropDownListItemTextMargins()),
            uiTextLeft | uiTextVCentre | uiTextSingleLine);
        c->Brush()->SetStyle(bsSolid);
    });
    static const char* const SmallKinds[6] = {"close", "pin", "down", "left", "right", "none"};
    // Each kind is shown normal, hot and disabled only, since the inner list holds 1, 2 and 4.
    // That makes 18 cells, and the number k is passed on as the button kind.
    for (int k = 0; k < 6; ++k)
        for (int s : {1, 2, 4})
            Add(std::string(SmallKinds[k]) + " " + StateNames[s], 16, 16,
                [k, s](TuiCanvas* c, P* p, const TRect& r) { p->DrawSmallButton(c, r, S(s), k, false); });
    Add("pin pressed", 16, 16,
        [](TuiCanvas* c, P* p, const TRect& r) { p->DrawSmallButton(c, r, ovbsNormal, 1, true); });
    Add("small bg+frame", 30, 16, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawSmallButtonBackground(c, r);
        p->DrawSmallButtonFrame(c, r);
    });
    NewRow();
    for (int f = 0; f < 6; ++f)
        Add(std::string("highlight ") + std::to_string(f), 40, 20, [f](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawItemBackground(c, r);
            // One row for each cell, giving the four flags of the highlight call in order. Cells
            // 0, 3, 4 and 5 set a single flag, while 1 and 2 combine the first flag with the
            // second or the third; other combinations are not shown.
            const bool flags[6][4] = {{true, false, false, false}, {true, true, false, false},
                                      {true, false, true, false},  {false, true, false, false},
                                      {false, false, true, false}, {false, false, false, true}};
            p->DrawItemHighlightFrame(c, r, flags[f][0], flags[f][1], flags[f][2], flags[f][3]);
        });
    // Exactly one of the last four flags is set in each cell, picked by comparing f with its
    // position, and the flag before them stays false.
    for (int f = 0; f < 4; ++f)
        Add(std::string("state frame ") + std::to_string(f), 40, 20, [f](TuiCanvas* c, P* p, const TRect& r) {
            p->DrawItemBackground(c, r);
            p->DrawItemStateFrame(c, r, false, f == 0, f == 1, f == 2, f == 3);
        });
    Add("item caption", 60, 18, [](TuiCanvas* c, P* p, const TRect& r) { p->DrawItemCaption(c, r); });
    Add("item frame", 40, 18, [](TuiCanvas* c, P* p, const TRect& r) {
        p->DrawItemBackground(c, r);
        p->DrawItemFrame(c, r);
    });
    // Closes the last row, so FBottom ends one Gap below its labels.
    NewRow();
}

// Paints the whole sheet from the stored layout and changes nothing in the gallery, so it can be
// called again with another painter. APainter must not be null, because the cells call through it;
// a null AFont leaves the canvas with the font it already has.
void TPainterGallery::Paint(TuiCanvas* ACanvas, TuiCustomLookAndFeelPainter* APainter, TFont* AFont) const {
    const TSize size = Size();
    ACanvas->FillRect(TRect{0, 0, size.cx, size.cy}, clWindow);
    if (AFont != nullptr) ACanvas->SetFont(AFont);
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Font()->SetColor(clNavy);
    // Title rectangles are 16 pixels high, within the 18 that Section set aside, and reach to the
    // right margin.
    for (const TSectionTitle& title : FTitles)
        ACanvas->DrawText(title.Text,
                          TRect{title.Origin.x, title.Origin.y, FWidth - Margin, title.Origin.y + 16},
                          uiTextLeft | uiTextTop | uiTextSingleLine);
    for (const TCell& cell : FCells) {
        // Canvas state and clip region are saved round every cell, so the colours, fonts or
        // clipping one drawing leaves behind cannot reach its label or the next cell. They are
        // restored in reverse order.
        ACanvas->SaveState();
        ACanvas->SaveClipRegion();
        // Text needs a clear brush and the cells expect a solid one, so the style is switched
        // before every cell and switched back for its label.
        ACanvas->Brush()->SetStyle(bsSolid);
        // The clip region is saved but not narrowed to Bounds, so a painter that draws outside its
        // rectangle is seen doing so instead of being cut off.
        cell.Draw(ACanvas, APainter, cell.Bounds);
        ACanvas->RestoreClipRegion();
        ACanvas->RestoreState();
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->Font()->SetColor(clGrayText);
        const int middle = (cell.Bounds.left + cell.Bounds.right) / 2;
        // The label is centred under the cell in a fixed width of 120 pixels. Longer text still
        // shows in full because of uiTextNoClip: "unchecked disabled" has 18 characters, estimated
        // at 126 pixels.
        const TRect label{middle - 60, cell.Bounds.bottom + 1, middle + 60,
                          cell.Bounds.bottom + 1 + LabelHeight};
        ACanvas->DrawText(cell.Label, label, uiTextCentre | uiTextTop | uiTextSingleLine | uiTextNoClip);
    }
    // Leaves the canvas with a solid brush, as the clear style was only wanted for the labels.
    ACanvas->Brush()->SetStyle(bsSolid);
}

// Draws the same titles, cells and labels with Windows calls alone: each cell becomes one fill,
// one edge and one push button, whatever its label says, and the stored callables are not run.
void TPainterGallery::PaintWithPlainGdi(HDC ADC) const {
    const TSize size = Size();
    RECT all{0, 0, size.cx, size.cy};
    // Brushes from GetSysColorBrush belong to the system, so they are neither kept nor deleted
    // here.
    FillRect(ADC, &all, GetSysColorBrush(COLOR_WINDOW));
    // Without this, the device context's background mode could put a filled box behind each piece
    // of text.
    SetBkMode(ADC, TRANSPARENT);
    for (const TSectionTitle& title : FTitles) {
        RECT r{title.Origin.x, title.Origin.y, FWidth - Margin, title.Origin.y + 16};
        DrawTextA(ADC, title.Text.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    for (const TCell& cell : FCells) {
        // A working copy, because DrawEdge changes it: BF_ADJUST shrinks the rectangle by the
        // edge, 2 pixels a side for EDGE_RAISED. A 17 by 17 cell leaves 13 by 13 for the button,
        // which is therefore drawn inside the edge and not over it.
        RECT r = cell.Bounds;
        FillRect(ADC, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(ADC, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        DrawFrameControl(ADC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        // Measured from the stored bounds, not from r, which is smaller by now. The 40 pixels
        // added on either side give a 17 pixel cell a 97 pixel label, and DT_NOCLIP lets longer
        // text run on.
        RECT label{cell.Bounds.left - 40, cell.Bounds.bottom + 1, cell.Bounds.right + 40,
                   cell.Bounds.bottom + 1 + LabelHeight};
        DrawTextA(ADC, cell.Label.c_str(), -1, &label, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    }
}

} // namespace painter_gallery
