// Group measurements from the ribbon bar painter (rows, captions, collapsed-group shape, glyph sizes),
// and how split buttons look in the 2010 and 2013 styles compared with 2007.
#include "GroupsTestSupport.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "ui/bars/Bar.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <memory>

using namespace ribbon_groups_test;

namespace {

using RibbonBarPainterTest = RibbonGroupsTest;

TEST_F(RibbonBarPainterTest, RowAndCaptionHeightsFollowTheFont) {
    TovRibbonBarPainter* painter = Painter();
    ASSERT_NE(painter, nullptr);
    TFont font;
    font.SetSize(9);
    EXPECT_EQ(painter->GetGroupRowHeight(16, &font),
              painter->GetItemHeight(16, uiMeasureTextHeight(&font) + 3));
    EXPECT_EQ(painter->GalleryGetItemHeight(16, &font), painter->GetGroupRowHeight(16, &font));
    // A larger font makes taller rows; a caption font below 8 points measures as 8.
    TFont large;
    large.SetSize(16);
    EXPECT_GT(painter->GetGroupRowHeight(16, &large), painter->GetGroupRowHeight(16, &font));
    TFont tiny, eight;
    tiny.SetSize(5);
    eight.SetSize(8);
    EXPECT_EQ(painter->GetGroupCaptionHeight(&tiny), painter->GetGroupCaptionHeight(&eight));
    EXPECT_EQ(painter->GetGroupCaptionHeight(&eight), uiMeasureTextHeight(&eight) + 1);
}

TEST_F(RibbonBarPainterTest, TheCollapsedGlyphFrameTakesItsShareOfTheGroupHeight) {
    TovRibbonBarPainter* painter = Painter();
    IovSkin* skin = ribbon;
    // Measured once with the skin of the time; measured again for the skin chosen since.
    painter->CalculateCollapsedGroupProportion();
    const TRect glyph = skin->GetContentOffsets(ovSkinPartCollapsedTabGroupGlyphBackground);
    const TRect group = skin->GetContentOffsets(ovSkinPartCollapsedTabGroup);
    // The glyph frame's own margins, 16 pixels of glyph and the fixed 3 + 4 around it, against three
    // 16-pixel rows and the group's frame.
    EXPECT_EQ(painter->CollapsedGroupScaleNumerator(), glyph.top + glyph.bottom + 16 + 7);
    EXPECT_GT(painter->CollapsedGroupScaleDenominator(), 3 * painter->GetItemHeight(16, 0));
    // The caption sits in the lower part of the button, below the glyph frame.
    const TRect button{0, 0, 60, 90};
    const TRect caption = painter->GetCollapsedGroupCaptionBounds(button);
    EXPECT_EQ(caption.left, group.left + 1);
    EXPECT_EQ(caption.right, 60 - group.right - 1);
    EXPECT_EQ(caption.bottom, 90 - group.bottom);
    const int inner = 90 - group.top - group.bottom;
    EXPECT_EQ(caption.top, group.top + inner * painter->CollapsedGroupScaleNumerator() /
                                           painter->CollapsedGroupScaleDenominator());
}

TEST_F(RibbonBarPainterTest, ACollapsedGroupDrawsItsGlyphAtMostSixteenPixels) {
    struct Case {
        int Width, Height;
        TSize Drawn;
    };
    const Case cases[] = {{0, 0, {16, 16}},   {16, 16, {16, 16}}, {12, 8, {12, 8}},
                          {32, 24, {16, 12}}, {24, 32, {12, 16}}, {40, 10, {16, 4}}};
    for (const Case& c : cases) {
        TBitmap glyph;
        if (c.Width > 0) glyph.SetSize(c.Width, c.Height);
        EXPECT_EQ(TovRibbonBarPainter::GetCollapsedGroupGlyphSize(c.Width > 0 ? &glyph : nullptr), c.Drawn)
            << c.Width << "x" << c.Height;
    }
}

TEST_F(RibbonBarPainterTest, ACollapsedGroupIsAsWideAsItsCaptionOrItsGlyphFrame) {
    TovRibbonTab* tab = AddTab("Home");
    ribbon->SetActiveTab(tab);
    TovBar* shortBar = AddGroup(tab, "X");
    AddSmallButton(shortBar, "One");
    TovBar* longBar = AddGroup(tab, "A group caption far wider than any glyph frame");
    AddSmallButton(longBar, "Two");
    LayOut(800);
    TovRibbonBarPainter* painter = Painter();
    IovSkin* skin = ribbon;
    const TRect group = skin->GetContentOffsets(ovSkinPartCollapsedTabGroup);
    const int frameWidth =
        group.left + group.right + painter->GetCollapsedGroupGlyphFrameSize(ribbon->GetGroupHeight()) + 6;
    EXPECT_EQ(painter->GetCollapsedGroupWidth(GroupControl(shortBar)), frameWidth);
    EXPECT_GT(painter->GetCollapsedGroupWidth(GroupControl(longBar)), frameWidth + 100);
    // The collapsed size the group takes in the row.
    LayOut(100);
    EXPECT_TRUE(GroupControl(shortBar)->GroupViewInfo()->Collapsed());
    EXPECT_EQ(GroupControl(shortBar)->GroupViewInfo()->ContentSize.cx, frameWidth);
}

TEST_F(RibbonBarPainterTest, SplitButtonStatesOfThe2010StyleAndThe2007One) {
    TovRibbonBarPainter* painter = Painter();
    struct Case {
        const char* What;
        bool Pressed, Down, DroppedDown, SelectedByKey, IsDropDown;
        int Hot;
        int Main2010, DropDown2010;
    };
    // Hot -1: nothing hot; 0 the main part; 1 the drop-down part.
    const Case cases[] = {
        {"pressed", true, false, false, false, false, 0, 4, -1},
        {"down and dropped", false, true, true, false, false, -1, 3, 5},
        {"down, main part hot", false, true, false, false, false, 0, 7, 6},
        {"down, selected by key", false, true, false, true, false, -1, 7, -2},
        {"down, nothing hot", false, true, false, false, false, -1, 6, 6},
        {"dropped", false, false, true, false, false, -1, 5, 5},
    };
    for (const Case& c : cases) {
        TovBarButtonLikeControlDrawParams p(nullptr);
        p.IsPressed = c.Pressed;
        p.Down = c.Down;
        p.DroppedDown = c.DroppedDown;
        p.SelectedByKey = c.SelectedByKey;
        p.IsDropDown = c.IsDropDown;
        p.HotPartIndex = c.Hot;
        ribbon->SetStyle(rs2010);
        EXPECT_EQ(painter->GetItemState(&p, 0), c.Main2010) << c.What;
        // -1: the inherited part state; -2: inherited too (selected by key)
        if (c.DropDown2010 >= 0) {
            EXPECT_EQ(painter->GetItemState(&p, 1), c.DropDown2010) << c.What;
        }
        EXPECT_EQ(painter->GetItemState(&p, 2), 0) << c.What;
        ribbon->SetStyle(rs2013);
        EXPECT_EQ(painter->GetItemState(&p, 0), c.Main2010) << c.What << " (2013)";
        // The 2007 style and customizing keep the skinned painter's own states.
        ribbon->SetStyle(rs2007);
        const int inherited = painter->TovBarSkinnedPainter::GetItemState(&p, 0);
        EXPECT_EQ(painter->GetItemState(&p, 0), inherited) << c.What << " (2007)";
        ribbon->SetStyle(rs2010);
        p.IsCustomizing = true;
        EXPECT_EQ(painter->GetItemState(&p, 0), painter->TovBarSkinnedPainter::GetItemState(&p, 0)) << c.What;
    }
}

} // namespace
