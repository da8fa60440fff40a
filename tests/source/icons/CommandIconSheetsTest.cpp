// Pictures of the command pictures for looking at, under build/test-output/icons/: the contact sheets
// (each size on white and on the ribbon's grey, grouped by family and labelled, the small size also
// enlarged), and every picture as the Office11 bar painter draws it — normal, hot, pressed and disabled —
// on a toolbar, in a menu and on large buttons, taken from the image lists the main window makes.
#include "CommandImageListsFixture.h"
#include "gallery/BarStandIns.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Clock.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "source/mainform/CommandIcons.h"
#include "source/mainform/CommandImageLists.h"
#include "tools/commandicons/CommandIconArt.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/painting/BarOffice11Painter.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/painters/PaintersInit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace bar_standins;

// Makes the folder on the way, so callers can open the returned path at once; a folder that
// already exists is left as it is.
std::string OutputPath(const std::string& Name) {
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "icons";
    std::filesystem::create_directories(dir);
    return (dir / Name).string();
}

// "ActionZoomToSelection" -> "Zoom To Selection".
std::string Label(const std::string& Command) {
    std::string name = Command;
    // rfind with position 0 can only match at the start, so a prefix word further inside a name
    // stays.
    for (const char* prefix : {"Action", "Bar.", "Menu."})
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size());
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A space goes only between a small letter and a capital, so a run of capitals stays
        // together: "ZoomToFFT" gives "Zoom To FFT". The casts matter because the ctype functions
        // are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            label += ' ';
        label += name[i];
    }
    return label;
}

// sStateCount is the length of StateNames and also the number of the extra colour column on the
// large-button sheet, so a new state belongs before it.
enum TState { sNormal, sHot, sPressed, sDisabled, sStateCount };
const char* const StateNames[sStateCount] = {"normal", "hot", "pressed", "disabled"};

class CommandIconSheets : public CommandImageListsFixture {
protected:
    void SetUp() override {
        CommandImageListsFixture::SetUp();
        manager = new TovBarManager(form);
        // A fixed font in place of the system's keeps text widths, and with them the cell sizes,
        // from following the machine's settings. The negative height asks for 11 pixels of
        // character height.
        manager->SetUseSystemFont(false);
        manager->Font()->SetName("Tahoma");
        manager->Font()->SetHeight(-11);
        manager->SetImages(lists.Small);
        manager->SetLargeImages(lists.Large);
        painter = std::make_unique<TovBarOffice11Painter>();
        bar = manager->Bars()->Add();
        bar->SetCaption("Pictures");
    }
    void TearDown() override {
        standIns.clear();
        CommandImageListsFixture::TearDown();
    }
    // The base SetUp calls this before it makes the form, so the bars are started by the time
    // SetUp here creates the manager.
    void InitializeDrawing() override { uiBarsInitialize(); }
    void FinalizeDrawing() override {
        painter.reset();
        uiBarsFinalize();
    }

    // Expects a control that holds its one item and has been laid out, since it works on the
    // control of the first link. sNormal changes nothing.
    void ApplyState(TCustomovBarControl* Control, TovBarItem* Item, TState State) {
        TovBarItemControl* itemControl = Control->ItemLinks()->Items(0)->Control();
        ASSERT_NE(itemControl, nullptr);
        // Pressed includes everything hot has, as a button is pressed with the mouse over it.
        if (State == sHot || State == sPressed) {
            itemControl->SetSelectedByMouse(true);
            Control->SetSelectedControl(itemControl);
            itemControl->SetHotPartIndex(0);
        }
        if (State == sPressed) itemControl->SetPressed(true);
        // This state is set on the item, not on its control, so an item can't be shared between
        // the cells of different states.
        if (State == sDisabled) Item->SetEnabled(false);
    }

    // One item on its own stand-in toolbar (or menu), placed and sized.
    struct TCell {
        std::function<void(TuiCanvas*)> Paint;
        TSize Size;
    };
    TCell ToolbarCell(TovBarItem* Item, TState State) {
        auto toolbar = std::make_unique<TStandInToolbar>(manager, bar);
        toolbar->SetPainter(painter.get());
        toolbar->MarkShown = false;
        toolbar->Add(Item);
        toolbar->Layout();
        ApplyState(toolbar.get(), Item, State);
        // Taken before the move, which leaves the unique_ptr empty.
        TStandInToolbar* t = toolbar.get();
        standIns.push_back(std::move(toolbar));
        const TRect client = t->GetClientRect();
        return {[t](TuiCanvas* C) { t->PaintTo(C); },
                TSize{client.right - client.left, client.bottom - client.top}};
    }
    TCell MenuCell(TovBarItem* Item, TState State) {
        auto menu = std::make_unique<TStandInMenu>(manager);
        menu->SetPainter(painter.get());
        menu->Add(Item);
        // Laid out before the state is applied, as for the toolbar; the size is then read back
        // from the result.
        menu->Layout(190);
        ApplyState(menu.get(), Item, State);
        TStandInMenu* m = menu.get();
        standIns.push_back(std::move(menu));
        const TRect r = m->GetWindowRectLocal();
        return {[m](TuiCanvas* C) { m->PaintTo(C); }, TSize{r.right - r.left, r.bottom - r.top}};
    }

    // A sheet of every picture in every state: Columns groups a row, each group the states side by side.
    void WriteStateSheet(const std::string& Name, int Columns, int StateCount,
                         const std::function<TCell(int Picture, int State)>& Make) {
        // Works in two passes: the bitmap's size depends on the largest cell, so all cells are
        // made and measured before any is painted.
        const int count = static_cast<int>(CommandIcons().size());
        std::vector<std::vector<TCell>> cells(count);
        int cellW = 0, cellH = 0;
        for (int i = 0; i < count; ++i)
            for (int s = 0; s < StateCount; ++s) {
                cells[i].push_back(Make(i, s));
                cellW = std::max<int>(cellW, cells[i].back().Size.cx);
                cellH = std::max<int>(cellH, cells[i].back().Size.cy);
            }
        // With four states and cells 30 wide a group takes 4 * 32 + 12 = 140 pixels. The top 24
        // are kept for the title.
        const int gap = 6, groupW = StateCount * (cellW + 2) + gap * 2, top = 24;
        // Rounds up so that a part-filled last row counts: 25 pictures in 10 columns give (25 + 9)
        // / 10 = 3 rows.
        const int rows = (count + Columns - 1) / Columns;
        const int width = Columns * groupW + 2 * gap, height = top + rows * (cellH + gap) + gap;
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(width, height);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(RECT{0, 0, width, height});
        TuiCanvas canvas(bitmap.Canvas());
        std::string title = "Command pictures, Office11 painter, " + Name + " - states:";
        for (int s = 0; s < StateCount; ++s)
            title += std::string(" ") + (s < sStateCount ? StateNames[s] : "normal, in colour");
        bitmap.Canvas()->TextOut(gap, 4, title);
        for (int i = 0; i < count; ++i) {
            // Pictures fill the rows from left to right: with 3 columns, picture 7 stands in
            // column 1 of row 2, counted from 0.
            const int gx = gap + (i % Columns) * groupW, gy = top + (i / Columns) * (cellH + gap);
            for (int s = 0; s < StateCount; ++s) {
                const TCell& cell = cells[i][s];
                HDC dc = canvas.Handle();
                const int x = gx + s * (cellW + 2);
                OffsetViewportOrgEx(dc, x, gy, nullptr);
                cell.Paint(&canvas);
                OffsetViewportOrgEx(dc, -x, -gy, nullptr);
            }
        }
        const std::string file = OutputPath(Name + ".png");
        EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(bitmap.Handle()), file)) << file;
    }

    TovBarManager* manager = nullptr;
    TovBar* bar = nullptr;
    std::unique_ptr<TovBarPainter> painter;
    std::vector<std::unique_ptr<TCustomovBarControl>> standIns;
};

void WritePng(const art::TArt& Picture, const std::string& Name) {
    const std::string png = Picture.ToPng();
    // Binary mode keeps line-feed bytes in the PNG from being translated on Windows; trunc
    // replaces the picture of an earlier run.
    std::ofstream out(OutputPath(Name + ".png"), std::ios::binary | std::ios::trunc);
    out.write(png.data(), std::streamsize(png.size()));
    EXPECT_TRUE(out.good()) << Name;
}

TEST(CommandIconContactSheets, EachSizeOnWhiteAndOnTheRibbonGreyGroupedByFamily) {
    const art::TRgb white = art::Hex(0xffffff), silver = art::Hex(0xe9edf1);
    for (int size : {16, 32})
        for (const auto& [background, name] : {std::pair{white, "white"}, std::pair{silver, "silver"}}) {
            std::unique_ptr<art::TArt> sheet = commandicons::DrawContactSheet(size, background, 1);
            // Stops before a nearly empty sheet is written: the 32-pixel one must be over 320
            // pixels high.
            ASSERT_GT(sheet->Height(), size * 10);
            WritePng(*sheet, "contact-" + std::to_string(size) + "-" + name);
        }
    // The small pictures four times as large, to judge their pixels; and each family large on the grey.
    WritePng(*commandicons::DrawContactSheet(16, white, 4), "contact-16-enlarged");
    // The sizes of the denser screens: the small ones at 125, 150 and 175 % enlarged to judge how their
    // lines fit the pixels, and every size of the large ones as it is.
    for (int size : {20, 24, 28})
        WritePng(*commandicons::DrawContactSheet(size, white, 3),
                 "contact-" + std::to_string(size) + "-enlarged");
    for (int size : {40, 48, 56, 64, 80, 96})
        WritePng(*commandicons::DrawContactSheet(size, silver, 1),
                 "contact-" + std::to_string(size) + "-silver");
    // Counts through the families by value, with Program as the last. Factors 6 and 3 bring both
    // sizes to 96 pixels, so the two sheets of a family compare directly.
    for (int f = 0; f <= static_cast<int>(TIconFamily::Program); ++f) {
        const auto family = static_cast<TIconFamily>(f);
        for (int size : {16, 32})
            WritePng(*commandicons::DrawContactSheet(size, silver, size == 16 ? 6 : 3, &family),
                     "family" + std::to_string(f) + "-" + std::to_string(size));
    }
}

TEST_F(CommandIconSheets, TheOffice11PainterDrawsEveryPictureInEveryStateOnToolbarsMenusAndLargeButtons) {
    // The sheets use a picture's place in the table as its image index, so both lists must match
    // the table in length.
    ASSERT_EQ(lists.Small->Count(), static_cast<int>(CommandIcons().size()));
    ASSERT_EQ(lists.Large->Count(), static_cast<int>(CommandIcons().size()));
    // Makes a new item on each call, because the disabled state stays on the item it was set on.
    auto button = [this](int Picture, TovBarPaintStyle Style) {
        auto* item = new TovBarButton(form);
        item->SetCaption(Label(CommandIcons()[Picture].Command));
        item->SetImageIndex(Picture);
        item->SetPaintStyle(Style);
        return item;
    };
    WriteStateSheet("office11-toolbar", 10, sStateCount, [&](int Picture, int State) {
        return ToolbarCell(button(Picture, psStandard), static_cast<TState>(State));
    });
    WriteStateSheet("office11-menu", 3, sStateCount, [&](int Picture, int State) {
        return MenuCell(button(Picture, psCaptionGlyph), static_cast<TState>(State));
    });
    // Large buttons show their picture grey until the mouse is on them; the last column in colour.
    WriteStateSheet("office11-large", 3, sStateCount + 1, [&](int Picture, int State) {
        auto* large = new TovBarLargeButton(form);
        large->SetCaption(Label(CommandIcons()[Picture].Command));
        large->SetLargeImageIndex(Picture);
        large->SetShowCaption(true);
        large->SetGlyphLayout(glTop);
        // Off only in the extra column, which is how its picture keeps its colours without being
        // hot.
        large->SetAutoGrayScale(State != sStateCount);
        // The extra column's number is no TState to apply, so it is drawn as normal.
        return ToolbarCell(large, State == sStateCount ? sNormal : static_cast<TState>(State));
    });
}

} // namespace
