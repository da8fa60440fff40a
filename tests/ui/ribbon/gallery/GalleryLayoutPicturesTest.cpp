// Gallery groups painted by their view infos through real bar painters — Office11, and the skinned
// painter on the ribbon's Silver 2010 skin — into build/test-output/ribbon/gallery/layout/: picture
// positions, captions with wrapped descriptions, every state, touching cells with their frames, headers
// and a pull-highlighted range.
#include "GalleryArt.h"
#include "GalleryTestSupport.h"
#include "tests/ui/ribbon/skins/RibbonSkinTestSupport.h"
#include "tests/ui/ribbon/skins/RibbonTestSkin.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "ui/bars/BarPainterChoice.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/skins/Ribbon2010Skins.h"

#include <functional>
#include <memory>

namespace gallery_test {
namespace {

using namespace gallery_art;

// The layout's control view info on a real painter: the menu gallery's background behind cells.
class TPainterViewInfo : public TTestControlViewInfo {
public:
    using TTestControlViewInfo::TTestControlViewInfo;
    // The sheet calls this for a whole band and cells call it again for their own background, so
    // both get the same fill from the painter under test.
    void DrawBackground(TuiCanvas* ACanvas, const TRect& R) override {
        Painter->DropDownGalleryDrawBackground(ACanvas->Handle(), R);
    }
};

// All three are in pixels. A full-width section has 760 - 2 * 12 = 736 pixels for its groups, and
// each section gives up 18 pixels at its top to the title.
constexpr int PageWidth = 760;
constexpr int Margin = 12;
constexpr int TitleHeight = 18;

// The sheet owns one view info that its sections share. The painter, the font and the gallery are
// only borrowed and must outlive it. Group view infos live for a single Section call, so nothing
// of their layout carries over to the next band.
class TLayoutSheet {
public:
    TLayoutSheet(TTestGalleryItem* AGallery, TovBarPainter* APainter, TFont* AFont)
        : FGallery(AGallery), FFont(AFont) {
        FView = std::make_unique<TPainterViewInfo>(AGallery);
        // Painter and font have to be in place before the first Section call, because measuring a
        // group already needs the font and drawing the background uses the painter.
        FView->Painter = APainter;
        FView->Font = AFont;
        FView->RightIndent = 1;
        // Text colours are fixed here for each state, so captions look the same under both
        // painters. The values are plain greys with three equal bytes, so the order of red and
        // blue does not matter.
        FView->Colors[gtcNormal] = 0x202020;
        FView->Colors[gtcHot] = 0x202020;
        FView->Colors[gtcSelected] = 0x101010;
        FView->Colors[gtcDisabled] = 0x9A9A9A;
    }

    TPainterViewInfo* View() const { return FView.get(); }

    // A titled band holding the groups laid out one below the other in a content of AWidth; APaint may
    // change the view's state per cell before it paints.
    int Section(TuiCanvas* ACanvas, int ATop, const std::string& ATitle,
                const std::vector<TovRibbonGalleryGroup*>& AGroups, int AWidth,
                const std::function<void(TovRibbonGalleryGroupItemViewInfo*)>& ABeforeCell = nullptr) {
        // The result is the top for the next section's title, so callers chain the sections
        // through one running y. Layout comes first for all groups and painting second, since the
        // background needs the final bottom.
        Title(ACanvas, ATitle, ATop);
        int top = ATop + TitleHeight;
        std::vector<std::unique_ptr<TovRibbonGalleryGroupViewInfo>> infos;
        int bottom = top;
        for (TovRibbonGalleryGroup* group : AGroups) {
            infos.push_back(std::make_unique<TovRibbonGalleryGroupViewInfo>(FView.get(), group));
            // The height is measured for the same width that is then laid out, and the group's
            // span is also passed as the visible area. Rows outside the visible area get no cells,
            // so a smaller rectangle would leave rows out of the picture.
            const int height = infos.back()->GetHeight(AWidth);
            infos.back()->Calculate(bottom, bottom + height,
                                    TRect{Margin, bottom, Margin + AWidth, bottom + height});
            bottom += height + 4;
        }
        // The background goes down before any header or cell, as it covers the whole band and
        // would paint over them. It starts 2 pixels above the groups, just where the title's
        // rectangle ends: ATop + 18 - 2.
        FView->DrawBackground(ACanvas, TRect{Margin, top - 2, Margin + AWidth, bottom});
        for (auto& info : infos) {
            info->Header()->Paint(ACanvas);
            for (int i = 0; i < info->ItemViewInfoCount(); ++i) {
                TovRibbonGalleryGroupItemViewInfo* cell = info->ItemViewInfos(i);
                // The callback runs right before its own cell is painted, because the view has
                // room for just one hot and one pressed item. A sheet that shows several states
                // side by side has to switch them from cell to cell.
                if (ABeforeCell) ABeforeCell(cell);
                cell->Paint(ACanvas);
            }
        }
        // Hot and pressed are cleared so that the last cell's state does not leak into the next
        // section. A caller that wants a hot item must therefore set it again for each section.
        FView->Hot = nullptr;
        FView->Pressed = nullptr;
        // The bottom already includes the 4 pixels added after the last group, so the next title
        // starts 14 pixels below the last group's end.
        return bottom + 10;
    }

    void Title(TuiCanvas* ACanvas, const std::string& AText, int ATop) {
        TFont bold;
        // The bold style is put on a copy, because the shared font is also the one that cells are
        // measured and painted with.
        bold.Assign(FFont);
        bold.SetStyle(TFontStyles{fsBold});
        ACanvas->SetFont(&bold);
        HDC dc = TovBarPainter::TextDC(ACanvas);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, 0x303030);
        RECT r{Margin, ATop, PageWidth - Margin, ATop + TitleHeight - 2};
        // DT_VCENTER only has an effect together with DT_SINGLELINE, so the two flags belong
        // together.
        DrawTextA(dc, AText.c_str(), static_cast<int>(AText.size()), &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

private:
    TTestGalleryItem* FGallery;
    TFont* FFont;
    std::unique_ptr<TPainterViewInfo> FView;
};

class GalleryLayoutPicturesTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        font.SetName("Tahoma");
        // A negative height asks for a character height of 11 pixels without the font's internal
        // leading, as is usual for Windows fonts.
        font.SetHeight(-11);
        gallery = MakeGallery();
        // Multiple selection is needed because two sections show two selected cells at once: items
        // 2 and 3 among the states, and 5 and 9 among the swatches.
        gallery->GalleryOptions()->SetItemSelectionMode(gsmMultiple);
    }

    // Shapes and their names repeat when a group has more items than there are shapes, as the
    // index is taken modulo FadeShapeCount. Each call adds another group to the same gallery, but
    // a section lays out only the groups passed to it.
    TovRibbonGalleryGroup* FadeGroup(TFadeKind AKind, int ACount, int ASize,
                                     const std::string& AHeader = "") {
        TovRibbonGalleryGroup* group = AddGroup(gallery, ACount, AHeader);
        for (int i = 0; i < ACount; ++i) {
            TBitmap picture;
            DrawFadeThumbnail(&picture, AKind, i % FadeShapeCount, ASize);
            group->Items()->Items(i)->SetGlyph(&picture);
            group->Items()->Items(i)->SetCaption(FadeShapeName(i % FadeShapeCount));
        }
        group->Options()->SetSpaceBetweenItemsHorizontally(4);
        group->Options()->SetSpaceBetweenItemsVertically(4);
        return group;
    }

    // Paints the sheet with the painter and writes it under the name.
    void PaintSheet(TovBarPainter* APainter, const std::string& AName) {
        // The working bitmap is taller than needed and is cropped at the end. Sections added later
        // must keep y within 1500, or the bottom of the sheet has no pixels to copy.
        auto bitmap = ribbon_skin_test::MakeCanvas(PageWidth, 1500, 0xFFFFFFFF);
        TuiCanvas canvas(bitmap->Canvas());
        TLayoutSheet sheet(gallery, APainter, &font);
        TPainterViewInfo* view = sheet.View();
        int y = Margin;

        const TovRibbonGalleryImagePosition positions[] = {gipLeft, gipRight, gipTop, gipBottom};
        const char* const positionNames[] = {"Pictures left", "Pictures right", "Pictures top",
                                             "Pictures bottom"};
        // The four groups differ only in the picture position, so differences between these bands
        // come from that option alone.
        for (int p = 0; p < 4; ++p) {
            TovRibbonGalleryGroup* group = FadeGroup(fkFadeIn, 4, 32);
            group->Options()->SetItemImagePosition(positions[p]);
            y = sheet.Section(&canvas, y, positionNames[p], {group}, PageWidth - 2 * Margin);
        }

        TovRibbonGalleryGroup* described = FadeGroup(fkCrossFade, 3, 40);
        // This text kind does two things at once: it shows the description under the caption and
        // makes the caption bold.
        described->Options()->SetItemTextKind(itkCaptionAndDescription);
        const char* const descriptions[] = {"Both sides change at the same rate across the overlap",
                                            "The new sound rises quickly while the old one lingers",
                                            "The old sound drops fast and the new one arrives late"};
        for (int i = 0; i < 3; ++i)
            described->Items()->Items(i)->SetDescription(descriptions[i]);
        y = sheet.Section(&canvas, y, "Bold captions with wrapped descriptions", {described},
                          PageWidth - 2 * Margin);

        TovRibbonGalleryGroup* states = FadeGroup(fkFadeOut, 6, 32);
        const char* const stateNames[] = {"Normal",        "Hot",     "Selected",
                                          "Hot, selected", "Pressed", "Disabled"};
        for (int i = 0; i < 6; ++i)
            states->Items()->Items(i)->SetCaption(stateNames[i]);
        // Click events are locked while the selection is prepared. The lock is taken and released
        // in pairs, here and again for the swatches below.
        gallery->LockGroupItemClickEvents(true);
        states->Items()->Items(2)->SetSelected(true);
        states->Items()->Items(3)->SetSelected(true);
        gallery->LockGroupItemClickEvents(false);
        states->Items()->Items(5)->SetEnabled(false);
        // Selected and disabled are stored in the items above, while hot and pressed belong to the
        // view and are chosen here by index. Cell 3 gets both kinds: its flag is set and the view
        // calls it hot. The null branches matter too, as they take the state off again before the
        // following cell.
        y = sheet.Section(&canvas, y, "States", {states}, PageWidth - 2 * Margin,
                          [&](TovRibbonGalleryGroupItemViewInfo* ACell) {
                              const int index = ACell->Item()->Index();
                              view->Hot = index == 1 || index == 3 ? ACell->Item() : nullptr;
                              view->Pressed = index == 4 ? ACell->Item() : nullptr;
                          });

        TovRibbonGalleryGroup* swatches = AddGroup(gallery, 16, "", "");
        for (int i = 0; i < 16; ++i) {
            TBitmap picture;
            DrawSwatch(&picture, SwatchColor(i), 22, 22);
            swatches->Items()->Items(i)->SetGlyph(&picture);
        }
        // A spacing of -1 makes neighbours overlap by one pixel, so they share a frame line. Cells
        // 22 pixels wide then start 21 pixels apart. This is the case where a hot or selected
        // frame can be hidden by the cell painted after it.
        swatches->Options()->SetSpaceBetweenItems(-1);
        gallery->LockGroupItemClickEvents(true);
        swatches->Items()->Items(5)->SetSelected(true);
        swatches->Items()->Items(9)->SetSelected(true);
        gallery->LockGroupItemClickEvents(false);
        // The width of 8 * 22 + 1 = 177 wraps the 16 swatches into rows, so shared edges occur
        // both across and down. Cell 9 is the one that is selected and hot together.
        y = sheet.Section(&canvas, y, "Touching cells: hot (3), selected (5), hot and selected (9)",
                          {swatches}, 8 * 22 + 1, [&](TovRibbonGalleryGroupItemViewInfo* ACell) {
                              const int index = ACell->Item()->Index();
                              view->Hot = index == 3 || index == 9 ? ACell->Item() : nullptr;
                          });

        const TAlignment alignments[] = {taLeftJustify, taCenter, taRightJustify};
        const char* const headers[] = {"Fade in, left", "Fade out, centred", "Cross-fade, right"};
        std::vector<TovRibbonGalleryGroup*> headed;
        for (int i = 0; i < 3; ++i) {
            // The loop index is cast to TFadeKind, so pictures and header texts match only as long
            // as that enum keeps the order used in the headers array.
            TovRibbonGalleryGroup* group = FadeGroup(static_cast<TFadeKind>(i), 5, 24, headers[i]);
            group->Header()->SetAlignment(alignments[i]);
            group->Options()->SetSpaceAfterGroupHeader(2);
            headed.push_back(group);
        }
        // The three groups go into one section, stacked below each other at 500 pixels. Each
        // header is aligned within that width and not within the page.
        y = sheet.Section(&canvas, y, "Headers", headed, 5 * 100);

        TovRibbonGalleryGroup* pulled = FadeGroup(fkFadeIn, 8, 24);
        pulled->Options()->SetItemPullHighlightingMode(iphmStartToFinish);
        // Unlike in the state sections, one item stays hot for all cells. Each cell compares its
        // own place with the hot one, so items 0 to 4 are highlighted, five in all, and 5 to 7
        // stay normal.
        view->Hot = pulled->Items()->Items(4);
        y = sheet.Section(&canvas, y, "Pull-highlighting from the start to the hot cell (5)", {pulled},
                          PageWidth - 2 * Margin,
                          [&](TovRibbonGalleryGroupItemViewInfo*) { view->Hot = pulled->Items()->Items(4); });

        // Only now is the used height known: y is the running bottom after the last section, and
        // the copy drops the blank rest of the tall bitmap.
        auto cropped = ribbon_skin_test::MakeCanvas(PageWidth, y, 0xFFFFFFFF);
        BitBlt(ribbon_skin_test::DCOf(*cropped), 0, 0, PageWidth, y, ribbon_skin_test::DCOf(*bitmap), 0, 0,
               SRCCOPY);
        // A sheet that is still all white would mean that nothing was painted. The check does not
        // stop the test, so the picture is written even when it fails.
        EXPECT_FALSE(ribbon_skin_test::IsUniform(*cropped, 0xFFFFFFFF));
        EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(cropped->Handle()),
                                     ribbon_skin_test::RibbonOutputPath("gallery/layout", AName)));
    }

    TFont font;
    TTestGalleryItem* gallery = nullptr;
};

TEST_F(GalleryLayoutPicturesTest, Office11) {
    const TovBarPainterClass* office11 = ovBarPainterClassOf(bpiOffice11);
    // The painter is created through this pointer on the next line, so the test has to stop here
    // when the class is not found.
    ASSERT_NE(nullptr, office11);
    std::unique_ptr<TovBarPainter> painter(office11->Create(nullptr));
    PaintSheet(painter.get(), "layout-office11.png");
}

TEST_F(GalleryLayoutPicturesTest, SkinnedOnSilver2010) {
    // The three objects build on each other by reference or pointer, skin data first and painter
    // last. Declared in this order, they are destroyed in reverse, so the painter never outlives
    // its skin.
    TovSilverRibbon2010Skin silver;
    ribbon_skin_test::TRibbonTestSkin skin(silver);
    TovBarSkinnedPainter painter(&skin);
    PaintSheet(&painter, "layout-silver2010.png");
}

} // namespace
} // namespace gallery_test
