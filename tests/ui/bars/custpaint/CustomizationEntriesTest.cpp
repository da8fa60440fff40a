// The Customize window's entries as each look draws them: which look a manager gets, the drop-down
// part and the sub-menu arrow, captions of containers, the selected colours, edit and combo boxes, the
// bars list's check boxes and the focus rectangle.
#include "CustomizationEntriesTestSupport.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/customize/form/CustomizationFormPainter.h"
#include "ui/bars/painting/BarFlatPainter.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/bars/painting/BarXPPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/office11/Office11Colors.h"

#include "ui/core/controls/LookAndFeel.h"
#include <functional>

using namespace custpaint_test;
using bars_test::Rgb;

namespace {

// A flat painter of a class of its own: the choice goes by the exact class, so it gets the Standard look.
class TDerivedFlatPainter : public TovBarFlatPainter {};

const TovBarPainterClass SkinnedClass{"Skinned",
                                      [](TuiLookAndFeelPainterBase*) -> std::unique_ptr<TovBarPainter> {
                                          // The factory ignores the look-and-feel painter it is
                                          // handed and passes null, so the class can be built
                                          // without any skin.
                                          return std::make_unique<TovBarSkinnedPainter>(nullptr);
                                      }};
const TovBarPainterClass DerivedFlatClass{"DerivedFlat",
                                          [](TuiLookAndFeelPainterBase*) -> std::unique_ptr<TovBarPainter> {
                                              return std::make_unique<TDerivedFlatPainter>();
                                          }};

// The expected painters are compared by address, which works because the
// ovCustomizationForm...Painter functions hand out the same object for a look each time.
TEST_F(CustomizationEntriesTest, TheLookFollowsTheExactClassOfTheManagersBarPainter) {
    EXPECT_EQ(glyphButton->BarManager(), manager) << "items made on the form belong to its manager";
    // Without a manager there is no bar painter to go by, and the choice ends at the Standard
    // look.
    EXPECT_EQ(ovCustomizationFormPainterFor(nullptr), ovCustomizationFormStandardPainter());
    struct TCase {
        TovBarManagerStyle Style;
        const TovBarCustomizationFormPainter* Expected;
    };
    const TCase styles[] = {{bmsStandard, ovCustomizationFormStandardPainter()},
                            {bmsEnhanced, ovCustomizationFormStandardPainter()},
                            {bmsFlat, ovCustomizationFormFlatPainter()},
                            {bmsOffice11, ovCustomizationFormOffice11Painter()}};
    for (const TCase& c : styles)
        EXPECT_EQ(UseStyle(c.Style), c.Expected) << "style " << c.Style;
    manager->SetStyle(bmsUseLookAndFeel);
    // The style stays bmsUseLookAndFeel here and just the kind changes, so this covers the way
    // where the manager's look and feel picks the bar painter.
    manager->LookAndFeel()->SetKind(lfOffice11);
    EXPECT_EQ(ovCustomizationFormPainterFor(manager), ovCustomizationFormOffice11Painter());

    struct TClassCase {
        const TovBarPainterClass* Class;
        const TovBarCustomizationFormPainter* Expected;
    };
    const TClassCase classes[] = {{&ovBarXPPainterClass, ovCustomizationFormXPPainter()},
                                  {&SkinnedClass, ovCustomizationFormStandardPainter()},
                                  {&DerivedFlatClass, ovCustomizationFormStandardPainter()}};
    for (const TClassCase& c : classes) {
        EXPECT_EQ(UsePainterClass(c.Class), c.Expected) << c.Class->Name;
        // By now UsePainterClass has put the table's old class back. The same answer on a second
        // call shows that the choice goes by the painter the manager holds and not by the table.
        EXPECT_STREQ(ovCustomizationFormPainterFor(manager)->LookName(), c.Expected->LookName());
    }
    // UsePainterClass stands in the condition for its effect: the condition is evaluated first, so
    // DefaultPainter is read after the skinned painter is in place. The cast proves that the
    // Standard look above came from a real skinned painter and not from a swap that did nothing.
    ASSERT_NE(dynamic_cast<TovBarSkinnedPainter*>(UsePainterClass(&SkinnedClass) ? manager->DefaultPainter()
                                                                                 : nullptr),
              nullptr)
        << "the skinned painter is an Office11 painter by descent, and still gets the Standard look";
}

// What each look paints where.
struct TLookCase {
    // Colours are kept as functions and not as values, because the table is first needed when the
    // tests are named, before a fixture has made a manager, and the flat selection colour has to
    // be asked of one.
    const char* Name;
    TovBarManagerStyle Style;
    std::function<TColor(TovBarManager*)> Selected;   // a selected entry's fill
    std::function<TColor(TovBarManager*)> Unselected; // an unselected entry's fill
    std::function<TColor()> SelectedFrame;            // the frame of a selected entry (clNone: none)
    std::function<TColor()> PartFrame;                // an unselected drop-down part's left line
    std::function<TColor()> UnselectedSquare;         // an unselected glyph square's left edge
};

const TLookCase& LookCase(int AIndex) {
    // A local static is built at the first call, so it does not depend on the order in which
    // globals are set up. The index is not checked and must be 0 to 2. The tests also use the
    // numbers directly, 0 for Standard and 2 for Office11, so a new look belongs at the end.
    static const TLookCase cases[] = {
        {"Standard", bmsStandard, [](TovBarManager*) { return TColor(clHighlight); },
         [](TovBarManager*) { return TColor(clBtnFace); }, [] { return TColor(clNone); },
         [] { return TColor(clBtnShadow); }, [] { return TColor(clBtnFace); }},
        {"Flat", bmsFlat, [](TovBarManager* M) { return M->FlatToolbarSelColor(); },
         [](TovBarManager*) { return TColor(clWindow); }, [] { return TColor(clHighlight); },
         [] { return TColor(clBtnShadow); }, [] { return TColor(clBtnFace); }},
        {"Office11", bmsOffice11, [](TovBarManager*) { return Office11SelectedColor; },
         [](TovBarManager*) { return Office11MenuColor; }, [] { return Office11SelectedBorderColor; },
         [] { return Office11SeparatorColor1; }, [] { return Office11MenuBandColor1; }},
    };
    return cases[AIndex];
}

class EntriesByLookTest : public CustomizationEntriesTest, public ::testing::WithParamInterface<int> {
protected:
    const TLookCase& Look() const { return LookCase(GetParam()); }
    void SetUp() override {
        // The base comes first, since it makes the manager and the items that UseStyle and the
        // tests work on.
        CustomizationEntriesTest::SetUp();
        painter = UseStyle(Look().Style);
        // A fatal check: with another look in use, the colour checks that follow would fail
        // without telling why.
        ASSERT_STREQ(painter->LookName(), Look().Name);
    }
    const TovBarCustomizationFormPainter* painter = nullptr;
};

// The entry rect's geometry: 200 x 22 at (10, 4); the arrow part of a drop-down button is x 197..209,
// a sub-menu arrow's tip column is 210 - 9 = 201, from y 4 + (22 - 7) / 2 = 11 to 17.
constexpr int ArrowX = EntryRect.right - 9;
constexpr int ArrowTop = EntryRect.top + (22 - 7) / 2;
// A rect's right edge lies outside it, so a part 13 wide in an entry ending at 210 begins at 197
// and its last column is 209.
constexpr int PartLeft = EntryRect.right - 13;

// Single pixels are sampled at places clear of text: (150, 6) lies far right of the short caption
// and two rows below the top, so a one pixel frame does not reach it.
TEST_P(EntriesByLookTest, SelectedAndUnselectedEntriesTakeTheLooksColours) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        TPicture picture = Entry(plainButton, selected);
        const TColor fill = Rgb(selected ? Look().Selected(manager) : Look().Unselected(manager));
        EXPECT_EQ(picture.At(150, 6), fill) << "the caption's part";
        const TColor square = Rgb(selected ? Look().Selected(manager) : Look().UnselectedSquare());
        // (The band's first column is its first colour; a selected entry's frame may take the edge.)
        EXPECT_EQ(picture.At(EntryRect.left + (selected ? 1 : 0), 15), square) << "the empty glyph square";
        // The Standard look gives clNone, so its selected entry takes the other branch, where the
        // top row must have the same fill as the inside. An unselected entry goes there in all
        // three looks.
        const TColor frame = Look().SelectedFrame();
        if (selected && frame != clNone) {
            EXPECT_EQ(picture.At(150, EntryRect.top), Rgb(frame)) << "the selection frame";
            EXPECT_EQ(picture.At(EntryRect.right - 1, 15), Rgb(frame));
        } else {
            EXPECT_EQ(picture.At(150, EntryRect.top), fill) << "no frame";
        }
        // Column 210 is the first one outside the entry, and still has the white the picture was
        // made with.
        EXPECT_EQ(picture.At(EntryRect.right, 15), Rgb(clWhite)) << "nothing beyond the entry";
        // Ties the painter's answer to the pixels, so callers that ask for the colour get the one
        // the entry was filled with.
        EXPECT_EQ(Rgb(painter->GetEntryColor(selected, plainButton)), fill);
    }
}

// The points follow from the entry's right edge: the part's line at 197, the arrow from 201 to 204
// in its middle row, y 14. The columns just before the line and before the arrow are checked too,
// so a part or arrow that is too wide fails.
TEST_P(EntriesByLookTest, ADropDownButtonKeepsA13PixelPartWithItsOwnEdgeAndArrow) {
    TPicture plain = Entry(dropDownButton, false);
    EXPECT_EQ(plain.At(PartLeft, 15), Rgb(Look().PartFrame())) << "the part's left line";
    EXPECT_EQ(plain.At(PartLeft - 1, 15), Rgb(Look().Unselected(manager)))
        << "the caption's fill just before it";
    EXPECT_EQ(plain.At(ArrowX, ArrowTop + 3), Rgb(clBtnText)) << "the arrow";
    EXPECT_EQ(plain.At(ArrowX + 3, ArrowTop + 3), Rgb(clBtnText)) << "the arrow's tip";
    EXPECT_NE(plain.At(ArrowX - 1, ArrowTop + 3), Rgb(clBtnText));

    TPicture selected = Entry(dropDownButton, true);
    // The Standard look has no selection frame to take the colour from, so its part is expected to
    // show a raised edge in the highlight colour. The other two looks repeat the frame of the
    // selected entry.
    const TColor partEdge = GetParam() == 0 ? TColor(clBtnHighlight) : Look().SelectedFrame();
    EXPECT_EQ(selected.At(PartLeft, 15), Rgb(partEdge)) << "selected: the part's own edge or frame";
    // Compares the caption's last column, 196, with a point inside the part, (200, 6). Office11 is
    // left out of this check.
    if (GetParam() != 2) {
        EXPECT_NE(selected.At(PartLeft - 1, 15), selected.At(PartLeft + 3, 6))
            << "the part keeps the plain fill";
    }
    EXPECT_EQ(selected.At(PartLeft - 3, 6), Rgb(Look().Selected(manager)));

    // The same two places on a button without the drop-down style show that the line and the arrow
    // come from the style and not from the entry's common drawing.
    TPicture noPart = Entry(plainButton, false);
    EXPECT_EQ(noPart.At(PartLeft, 15), Rgb(Look().Unselected(manager))) << "a plain button has no part";
    EXPECT_NE(noPart.At(ArrowX, ArrowTop + 3), Rgb(clBtnText)) << "and no arrow";
}

TEST_P(EntriesByLookTest, ASubItemShowsItsArrowNinePixelsFromTheRightAndAContainerOnlyParentheses) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        TPicture sub = Entry(subItem, selected);
        const TColor fill = Rgb(selected ? Look().Selected(manager) : Look().Unselected(manager));
        // The arrow's colour is taken from the picture and first compared with the fill, because
        // the checks below would also pass on an empty area if both were the same. At the end it
        // is compared with the caption's colour.
        const TColor ink = sub.At(ArrowX, ArrowTop);
        EXPECT_NE(ink, fill) << "the arrow's corner (x, y)";
        // The triangle's left side is 7 pixels high, y 11 to 17, and it narrows to a tip at (204,
        // 14). In the top row just column 201 is inked, so (204, 11) has the fill.
        for (int y = ArrowTop; y <= ArrowTop + 6; ++y)
            EXPECT_EQ(sub.At(ArrowX, y), ink) << "its left side, y " << y;
        EXPECT_EQ(sub.At(ArrowX + 3, ArrowTop + 3), ink) << "its tip";
        EXPECT_EQ(sub.At(ArrowX - 1, ArrowTop + 3), fill);
        EXPECT_EQ(sub.At(ArrowX + 4, ArrowTop + 3), fill);
        EXPECT_EQ(sub.At(ArrowX + 3, ArrowTop), fill) << "a triangle, not a square";
        EXPECT_EQ(ink, Rgb(painter->GetTextColor(selected))) << "in the caption's colour";

        // The same column as the arrow's left side, so an arrow drawn for a container by mistake
        // would show here.
        TPicture box = Entry(container, selected);
        for (int y = ArrowTop; y <= ArrowTop + 6; ++y)
            EXPECT_EQ(box.At(ArrowX, y), fill) << "a container has no arrow, y " << y;
    }
}

TEST_P(EntriesByLookTest, EditAndComboEntriesHaveACaptionPartThenTheBoxAndOnlyTheComboAButton) {
    // The member needs this-> because the local variable has the same name, and a variable is
    // already in scope in its own initializer: plain edit would pass the new picture itself.
    TPicture edit = Entry(this->edit, false);
    TPicture combo = Entry(this->combo, false);
    // The combo's box: inside its frame (one pixel here, two in the Standard look), a button at the right.
    const int inner = EntryRect.right - (GetParam() == 0 ? 2 : 1);
    // The button is measured back from the inside of the frame: inner is 208 in the Standard look
    // and 209 in the others, less the width the painter itself reports.
    const int buttonLeft = inner - painter->GetComboButtonWidth();
    int comboInk = 0, editInk = 0;
    // Counts the pixels in the text colour where a combo has its button, in both pictures. The
    // button's left column and two rows at the top and bottom are skipped to keep edges out of the
    // count.
    for (int x = buttonLeft + 1; x < inner; ++x)
        for (int y = EntryRect.top + 2; y < EntryRect.bottom - 2; ++y) {
            comboInk += combo.At(x, y) == Rgb(clBtnText) ? 1 : 0;
            editInk += edit.At(x, y) == Rgb(clBtnText) ? 1 : 0;
        }
    EXPECT_GE(comboInk, 6) << "the combo's down arrow";
    EXPECT_EQ(editInk, 0) << "an edit has no button";
    // This point would lie inside the button if the edit had one, so the edit's window colour runs
    // on to there. The combo is sampled 5 pixels left of its button instead.
    EXPECT_EQ(edit.At(buttonLeft + 5, 15), Rgb(clWindow)) << "the edit's interior is the window colour";
    EXPECT_EQ(combo.At(buttonLeft - 5, 15), Rgb(clWindow));
}

// The values are indexes into LookCase and must match its table. The names become part of the test
// names, so they have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Looks, EntriesByLookTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& AInfo) {
                             return LookCase(AInfo.param).Name;
                         });

TEST_F(CustomizationEntriesTest, TheStandardEditCaptionPartIsTheTextPlusSevenThenTheSunkenBox) {
    UseStyle(bmsStandard);
    // This small picture is never looked at; it lends a canvas for measuring. The font must be the
    // one Entry uses, or the width would not match.
    TPicture measure = Picture(10, 10);
    UseListFont(measure.Bitmap->Canvas());
    // The text is measured without the ampersand of the item's caption, which marks the access key
    // and takes no room. If it were 22 pixels wide, the box would start at 10 + 22 + 7 = 39.
    const int boxLeft = EntryRect.left + measure.Bitmap->Canvas()->TextWidth("Find:") + 7;
    TPicture plain = Entry(edit, false);
    EXPECT_EQ(plain.At(boxLeft + 1, 15), Rgb(clBtnFace)) << "the ring in the caption's fill";
    EXPECT_EQ(plain.At(boxLeft + 2, 15), Rgb(clWindow)) << "the interior two pixels in";
    EXPECT_EQ(plain.At(boxLeft - 1, 6), Rgb(clBtnFace));
    // Selecting turns the caption's fill to the highlight and the ring into a sunken edge, dark at
    // the left and light at the right, while the interior still starts two pixels in.
    TPicture selected = Entry(edit, true);
    EXPECT_EQ(selected.At(boxLeft - 1, 6), Rgb(clHighlight)) << "the caption's part";
    EXPECT_EQ(selected.At(boxLeft, 15), Rgb(clBtnShadow)) << "a sunken outer edge";
    EXPECT_EQ(selected.At(EntryRect.right - 1, 15), Rgb(clBtnHighlight));
    EXPECT_EQ(selected.At(boxLeft + 2, 15), Rgb(clWindow));
}

TEST_F(CustomizationEntriesTest, AGlyphSitsOnTheFaceAndIsRaisedWhenSelectedInTheStandardLook) {
    UseStyle(bmsStandard);
    TPicture plain = Entry(glyphButton, false);
    TPicture selected = Entry(glyphButton, true);
    EXPECT_EQ(selected.At(EntryRect.left, 15), Rgb(clBtnHighlight)) << "raised inner edge, left";
    // The glyph square is as wide as the entry is high, 22 pixels, so its columns are 10 to 31 and
    // the right edge lies at 10 + 21.
    EXPECT_EQ(selected.At(EntryRect.left + 21, 15), Rgb(clBtnShadow)) << "and right";
    EXPECT_EQ(selected.At(EntryRect.left + 2, 6), Rgb(clBtnFace)) << "the square keeps the face";
    EXPECT_EQ(plain.At(EntryRect.left, 15), Rgb(clBtnFace)) << "no edge when not selected";
    EXPECT_EQ(selected.At(EntryRect.left + 23, 15), Rgb(clHighlight)) << "the entry is selected beside it";
    int differing = 0;
    // The 16 x 16 area three pixels inside the square is where the image goes. The unselected
    // picture is used, which has no raised edge, so a pixel that is not the face colour comes from
    // the image.
    for (int y = EntryRect.top + 3; y < EntryRect.top + 19; ++y)
        for (int x = EntryRect.left + 3; x < EntryRect.left + 19; ++x)
            differing += plain.At(x, y) != Rgb(clBtnFace) ? 1 : 0;
    EXPECT_GT(differing, 20) << "the image is drawn in the square";
}

TEST_F(CustomizationEntriesTest, CheckBoxesShowCheckedAndDisabledStates) {
    const TovBarCustomizationFormPainter* painter = UseStyle(bmsStandard);
    auto draw = [&](bool AEnabled, bool AChecked) {
        TPicture picture = Picture(20, 20, clWhite);
        painter->DrawCheckBox(picture.Bitmap->Canvas(), TRect{0, 0, 18, 18}, AEnabled, AChecked);
        return picture;
    };
    // Counts a colour in the 12 x 12 middle, 3 to 14 each way. The box itself covers 1 to 16, so
    // its outermost two pixels on each side stay out and a dark edge is not taken for a mark.
    auto count = [](const TPicture& P, TColor AColor) {
        int n = 0;
        for (int y = 3; y < 15; ++y)
            for (int x = 3; x < 15; ++x)
                n += P.At(x, y) == Rgb(AColor) ? 1 : 0;
        return n;
    };
    TPicture on = draw(true, true), off = draw(true, false), grayOn = draw(false, true),
             grayOff = draw(false, false);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(on.At(i, 0), Rgb(clWhite)) << "drawn inside the rect shrunk by 1, x " << i;
        EXPECT_EQ(on.At(0, i), Rgb(clWhite)) << "y " << i;
    }
    // The interior is read from the boxes without a mark, since a check mark could cover the
    // middle.
    EXPECT_EQ(off.At(9, 9), Rgb(clWindow)) << "an enabled box is white inside";
    EXPECT_EQ(grayOff.At(9, 9), Rgb(clBtnFace)) << "a disabled one has the face inside";
    EXPECT_GT(count(on, clBtnText), 5) << "a dark check mark";
    EXPECT_EQ(count(grayOn, clBtnText), 0) << "a disabled mark is not dark";
    EXPECT_GT(count(grayOn, clBtnShadow), 5) << "it is grey";
}

TEST_F(CustomizationEntriesTest, TheStandardFocusIsInsetByTwoAndTheFlatLookDrawsNone) {
    for (TovBarManagerStyle style : {bmsStandard, bmsFlat}) {
        const TovBarCustomizationFormPainter* painter = UseStyle(style);
        TPicture picture = Entry(plainButton, true);
        // A second picture of the same entry without the focus: whatever differs between the two
        // was changed by DrawFocus, whatever colours the look uses.
        TPicture before = Entry(plainButton, true);
        painter->DrawFocus(picture.Bitmap->Canvas(), EntryRect, plainButton);
        int changed = 0, changedOutside = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 220; ++x) {
                if (picture.At(x, y) == before.At(x, y)) continue;
                ++changed;
                // For the entry (10, 4, 210, 26) this gives (12, 6, 208, 24), a ring of 424
                // pixels. A dotted line changes about half of them, well above the 100 asked for.
                const TRect inset = uiGrowRect(EntryRect, -2, -2);
                // The first line alone would accept the whole columns and rows that the sides lie
                // on, so the second keeps the point within the inset rect as well.
                const bool onRing =
                    (x == inset.left || x == inset.right - 1 || y == inset.top || y == inset.bottom - 1) &&
                    x >= inset.left && x < inset.right && y >= inset.top && y < inset.bottom;
                changedOutside += onRing ? 0 : 1;
            }
        if (style == bmsStandard) {
            EXPECT_GT(changed, 100) << "a dotted ring";
            EXPECT_EQ(changedOutside, 0) << "only on the ring two pixels in";
        } else {
            EXPECT_EQ(changed, 0) << "the flat selection frame is the focus mark";
        }
    }
}

} // namespace

namespace {

TEST_F(CustomizationEntriesTest, WithoutVisualStylesTheXPLookFallsBackToTheBaseDrawing) {
    // The two painters are called directly, without giving the manager a look, so a difference
    // could only come from the painters themselves.
    const TovBarCustomizationFormPainter* xp = ovCustomizationFormXPPainter();
    const TovBarCustomizationFormPainter* standard = ovCustomizationFormStandardPainter();
    EXPECT_EQ(xp->GetComboButtonWidth(), 13);
    auto same = [](const TPicture& A, const TPicture& B) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 220; ++x)
                if (A.At(x, y) != B.At(x, y)) return false;
        return true;
    };
    // As wide as the combo button, 13 pixels, and as high as an entry.
    const TRect button{150, 4, 163, 26};
    TPicture themed = Picture(220, 30, clWhite), plain = Picture(220, 30, clWhite);
    xp->DrawComboButton(themed.Bitmap->Canvas(), combo, false, button);
    standard->DrawComboButton(plain.Bitmap->Canvas(), combo, false, button);
    EXPECT_TRUE(same(themed, plain)) << "the combo button";
    // Both pictures start white again, so that nothing of the combo buttons is left under the
    // drop-down parts.
    themed = Picture(220, 30, clWhite);
    plain = Picture(220, 30, clWhite);
    xp->DrawDropDownPart(themed.Bitmap->Canvas(), button, true, dropDownButton);
    standard->DrawDropDownPart(plain.Bitmap->Canvas(), button, true, dropDownButton);
    EXPECT_TRUE(same(themed, plain)) << "the drop-down part";

    // The focus frame keeps to the caption of an entry with a picture.
    TPicture focus = Picture(220, 30, clWhite);
    xp->DrawFocus(focus.Bitmap->Canvas(), EntryRect, glyphButton);
    EXPECT_EQ(focus.At(EntryRect.left, 15), Rgb(clWhite));
    bool ringAfterSquare = false;
    // Column 32 is the first one after the 22 pixel glyph square. One changed pixel in it is
    // enough, because the frame may be dotted and a fixed point could fall into a gap.
    for (int y = EntryRect.top; y < EntryRect.bottom; ++y)
        ringAfterSquare |= focus.At(EntryRect.left + 22, y) != Rgb(clWhite);
    EXPECT_TRUE(ringAfterSquare);
}

} // namespace
