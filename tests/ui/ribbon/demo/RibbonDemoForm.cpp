/*
 * Brings the window system and the UI library up and down, draws glyphs in code, and fills a form
 * with a ribbon, its tabs, groups and buttons. The library object has to be made first and outlive
 * the form, since the form uses everything it initializes. The form's constructor sets up the bar
 * manager and ribbon, then builds the quick access bar and the tabs, where each group is a bar
 * from the manager docked in a tab. One running glyph count colours the buttons in the order they
 * are made. Afterwards a caller can resize the form, pump its messages and save the ribbon's part
 * of its window image.
 */
#include "RibbonDemoForm.h"
#include "../gallery/GalleryDemoTab.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>
#include <filesystem>

namespace ribbon_demo {

// The position here is the tab's index in FTabs, and BuildTabs places groups and the context by
// that index. Moving a caption therefore leaves its groups behind on the old position.
const char* const DemoTabCaptions[9] = {"Home",           "Modify and Select", "Amplify and Effects",
                                        "Generate Sound", "Waveform and Zoom", "Dynamics",
                                        "Workspace",      "Monitor Input",     "Monitor Levels"};

// ---- Library

TRibbonDemoLibrary::TRibbonDemoLibrary(bool AFakeClock) {
    olva::win::ResetWindowSystem();
    if (AFakeClock) {
        // The override keeps a reference to the clock, so the clock is made first. Both are in
        // place before the library starts, so code that reads the time during start-up already
        // sees the fake one.
        FClock = std::make_unique<TFakeClock>(0, 100000);
        FClockOverride = std::make_unique<TClockOverride>(*FClock);
    }
    InitializeVcl();
    uiCoreInitialize();
    uiPaintersInitialize();
    uiRibbonInitialize();
}

TRibbonDemoLibrary::~TRibbonDemoLibrary() {
    uiRibbonFinalize();
    uiBarsFinalize();
    uiPaintersFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    // The window system is reset while the fake clock is still in force; only then is the override
    // removed, and the clock it refers to goes last.
    olva::win::ResetWindowSystem();
    FClockOverride.reset();
    FClock.reset();
}

// ---- Glyphs

std::unique_ptr<TBitmap> DemoGlyph(int ASize, int AShape, int AColorIndex) {
    static constexpr TColor Colors[] = {0x9C5A1E, 0x2E8B3C, 0x2B5FC8, 0x8A3E9C,
                                        0x1F8FBF, 0x5B5B5B, 0x3070D0, 0xB07020};
    // Callers pass a growing count, which wraps round the eight colours: 10 gives 10 % 8 = 2, the
    // third one. The index must not be negative, as the remainder would then fall before the
    // array.
    const TColor ink = Colors[AColorIndex % 8];
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(ASize, ASize);
    TCanvas* canvas = bitmap->Canvas();
    // A 24-bit bitmap has no alpha channel, so the ground is filled with the one colour that is
    // declared transparent at the end. A shape drawn in that colour would vanish.
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(TRect{0, 0, ASize, ASize});
    canvas->Pen()->SetColor(ink);
    // The pen is 1 wide at 16 pixels and 2 at 32; the lower limit matters below 12, where the
    // division gives 0.
    canvas->Pen()->SetWidth(std::max(1, ASize / 12));
    canvas->Brush()->SetColor(ink);
    const int m = ASize / 8, s = ASize;
    // Shapes wrap like colours, so a caller may add to a shape number without checking it: 8 draws
    // the waveform again. Remainder 7 has no case of its own and lands in the default.
    switch (AShape % 8) {
    case 0: { // a waveform
        const int mid = s / 2;
        const int heights[] = {2, 5, 3, 7, 4, 6, 2, 5, 3};
        // At 32 pixels the margin is 4 and the step (32 - 8) / 9 = 2. The heights are scaled so
        // that 7, the tallest, just reaches the margin: 7 * 12 / 7 = 12 either side of the middle,
        // while 2 gives 24 / 7 = 3.
        const int step = std::max(1, (s - 2 * m) / 9);
        for (int i = 0; i < 9; ++i) {
            const int x = m + i * step + step / 2;
            const int h = heights[i] * (s / 2 - m) / 7;
            canvas->MoveTo(x, mid - h);
            // LineTo leaves out its end point, as in GDI, so the extra pixel keeps the stroke even
            // about the middle.
            canvas->LineTo(x, mid + h + 1);
        }
        break;
    }
    case 1: // play
        canvas->Polygon({POINT{m + s / 8, m}, POINT{s - m, s / 2}, POINT{m + s / 8, s - m}});
        break;
    case 2: // a cross of blades
        canvas->MoveTo(m, m);
        canvas->LineTo(s - m, s - m);
        canvas->MoveTo(s - m, m);
        canvas->LineTo(m, s - m);
        canvas->Ellipse(m, s - m - s / 4, m + s / 4, s - m);
        break;
    case 3: // a page
        canvas->Brush()->SetColor(clWhite);
        canvas->Rectangle(m + s / 8, m, s - m - s / 8, s - m);
        // At 16 pixels the lines fall at 5, 7, 9 and 11. The step is at least 2 because s / 6 is 0
        // for sizes under 6, and the loop would then never advance.
        for (int y = m + s / 5; y < s - m - 2; y += std::max(2, s / 6)) {
            canvas->MoveTo(m + s / 4, y);
            canvas->LineTo(s - m - s / 4, y);
        }
        break;
    case 4: // a record dot
        canvas->Ellipse(m, m, s - m, s - m);
        break;
    case 5: { // level bars
        // At 32 pixels each bar is 6 wide with a gap of 3: they start at 4, 13 and 22 and rise 8,
        // 16 and 24 from the bottom margin, the last ending at 28, exactly on the right margin.
        const int w = std::max(2, (s - 2 * m) / 4);
        for (int i = 0; i < 3; ++i) {
            const int h = (i + 1) * (s - 2 * m) / 3;
            canvas->FillRect(TRect{m + i * (w + w / 2), s - m - h, m + i * (w + w / 2) + w, s - m});
        }
        break;
    }
    case 6: // a magnifier
        // Without a clear brush the lens would be filled with ink and look like a disc.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Ellipse(m, m, s - m - s / 4, s - m - s / 4);
        // At 32 pixels the lens spans 4 to 20, and its ring crosses the diagonal near 18, which is
        // where the handle starts.
        canvas->MoveTo(s - m - s / 3, s - m - s / 3);
        canvas->LineTo(s - m, s - m);
        break;
    default: // a star
        // Eight points clockwise from the top, tips and inner corners in turn: at 32 pixels the
        // tips touch 4 and 28 and the inner corners lie at 12 and 20.
        canvas->Polygon({POINT{s / 2, m}, POINT{s / 2 + s / 8, s / 2 - s / 8}, POINT{s - m, s / 2},
                         POINT{s / 2 + s / 8, s / 2 + s / 8}, POINT{s / 2, s - m},
                         POINT{s / 2 - s / 8, s / 2 + s / 8}, POINT{m, s / 2},
                         POINT{s / 2 - s / 8, s / 2 - s / 8}});
        break;
    }
    bitmap->SetTransparentColor(clFuchsia);
    bitmap->SetTransparent(true);
    return bitmap;
}

// ---- Form

TRibbonDemoForm::TRibbonDemoForm(const TRibbonDemoOptions& AOptions) : FOptions(AOptions) {
    // The form has no owner, so the destructor has to free it; that holds for one from MakeForm
    // too, which the demo takes over.
    FForm = AOptions.MakeForm ? AOptions.MakeForm() : TCustomForm::New<TForm>(nullptr);
    FForm->SetName("RibbonDemoForm");
    FForm->SetCaption("OLVA Audio Editor");
    FForm->SetBounds(40, 40, AOptions.Width, AOptions.Height);
    FManager = new TovBarManager(FForm);
    FManager->SetName("DemoBarManager");
    // Nine points, as a desktop ribbon reads best.
    FManager->Font()->SetSize(9);
    FRibbon = AOptions.MakeRibbon ? AOptions.MakeRibbon(FForm) : TovCustomRibbon::New<TovRibbon>(FForm);
    FRibbon->SetName("DemoRibbon");
    // The whole build runs inside one update, and every BeginUpdate needs its EndUpdate, so an
    // early return must not be added between them.
    FRibbon->BeginUpdate();
    FRibbon->SetParent(FForm);
    FRibbon->SetBarManager(FManager);
    FRibbon->SetStyle(AOptions.Style);
    FRibbon->SetColorSchemeName(AOptions.ColorScheme);
    FRibbon->ApplicationButton()->SetText(AOptions.ApplicationButtonText);
    // The event is bound to this object's address, which is one reason the demo must not be copied
    // or moved.
    if (AOptions.HelpButton) FRibbon->OnHelpButtonClick = TovRibbonEvent(this, &TRibbonDemoForm::HelpClick);
    BuildItems();
    BuildTabs();
    // Comes after BuildTabs so that the nine fixed tabs keep indexes 0 to 8.
    if (AOptions.GalleryTab) BuildGalleryDemoTab(*this);
    FRibbon->SetActiveTab(FTabs[0]);
    FRibbon->EndUpdate();
    // Shown last, so that the first paint sees the finished ribbon. Pump then dispatches that
    // paint before the constructor returns.
    if (AOptions.Show) {
        FForm->Show();
        Pump();
    }
}

TRibbonDemoForm::~TRibbonDemoForm() {
    // The manager, ribbon, bars and buttons go with the form; deleting one of them here as well
    // would free it twice.
    delete FForm;
}

void TRibbonDemoForm::HelpClick(TovCustomRibbon*) {
    ++FHelpClicks;
}

// Makes a button owned by the form, with a 16 pixel glyph and, for a large one, a 32 pixel glyph
// of the same shape and colour. With a null bar the button is linked nowhere, and the caller adds
// it to a link list itself. The colour follows the order of calls: with the quick access bar's
// four buttons taking 0 to 3, Paste gets 4, and without that bar it gets 0. A button inserted
// early thus recolours those after it.
TovBarButton* TRibbonDemoForm::AddButton(TovBar* ABar, const std::string& ACaption, int AShape, bool ALarge) {
    TovBarButton* button = ALarge ? new TovBarLargeButton(FForm) : new TovBarButton(FForm);
    button->SetCaption(ACaption);
    auto small = DemoGlyph(16, AShape, FGlyphCount);
    button->SetGlyph(small.get());
    if (ALarge) {
        auto large = DemoGlyph(32, AShape, FGlyphCount);
        button->SetLargeGlyph(large.get());
    }
    ++FGlyphCount;
    if (ABar != nullptr) ABar->ItemLinks()->AddItem(button);
    return button;
}

TovBar* TRibbonDemoForm::AddGroup(TovRibbonTab* ATab, const std::string& ACaption) {
    TovBar* bar = FManager->Bars()->Add();
    // The count already includes the new bar, and the quick access bar when there is one, so the
    // numbers in these names shift with that option.
    bar->SetName("Group" + std::to_string(FManager->Bars()->Count()));
    bar->SetCaption(ACaption);
    // The picture a collapsed group shows.
    auto glyph = DemoGlyph(16, FManager->Bars()->Count() % 8, FManager->Bars()->Count());
    bar->SetGlyph(glyph.get());
    // Docked in its tab's groups row before it shows, so that it never opens as a floating window.
    TovRibbonTabGroup* group = ATab->Groups()->Add();
    group->SetToolBar(bar);
    bar->SetVisible(true);
    return bar;
}

// Looks through the tabs in order and answers the first group whose toolbar has exactly this
// caption; groups without a toolbar are passed over. Captions can repeat: "Markers" is on both
// Home and Workspace, and Home's is the one found.
TovRibbonTabGroup* TRibbonDemoForm::Group(const std::string& ACaption) const {
    for (TovRibbonTab* tab : FTabs)
        for (int i = 0; i < tab->Groups()->Count(); ++i) {
            TovRibbonTabGroup* group = tab->Groups()->Items(i);
            if (group->ToolBar() != nullptr && group->ToolBar()->Caption() == ACaption) return group;
        }
    return nullptr;
}

void TRibbonDemoForm::BuildItems() {
    // Without this option the bar pointer stays null, which is also what QuickAccessBar() then
    // answers.
    if (!FOptions.QuickAccessToolbar) return;
    FQuickAccessBar = FManager->Bars()->Add();
    FQuickAccessBar->SetName("QuickAccess");
    FQuickAccessBar->SetCaption("Quick Access Toolbar");
    FQuickAccessBar->SetVisible(true);
    AddButton(FQuickAccessBar, "Save", 3, false);
    AddButton(FQuickAccessBar, "Undo", 2, false);
    AddButton(FQuickAccessBar, "Redo", 7, false);
    AddButton(FQuickAccessBar, "Play", 1, false);
    FRibbon->QuickAccessToolbar()->SetToolbar(FQuickAccessBar);
}

void TRibbonDemoForm::BuildTabs() {
    for (int i = 0; i < 9; ++i) {
        TovRibbonTab* tab = FRibbon->Tabs()->Add();
        tab->SetName("DemoTab" + std::to_string(i + 1));
        tab->SetCaption(DemoTabCaptions[i]);
        FTabs.push_back(tab);
    }
    FContext = FRibbon->Contexts()->Add();
    FContext->SetCaption("Recording Tools");
    FContext->SetColor(static_cast<TColor>(0x3A9CE8));
    FTabs[7]->SetContext(FContext);
    FTabs[8]->SetContext(FContext);
    FContext->SetVisible(FOptions.ContextVisible);

    // Home: a large split button and small buttons, a button group, a group with a caption button.
    TovBar* clipboard = AddGroup(FTabs[0], "Clipboard");
    AddButton(clipboard, "Paste", 3, true)->SetButtonStyle(bsDropDown);
    AddButton(clipboard, "Cut", 2, false);
    AddButton(clipboard, "Copy", 3, false);
    AddButton(clipboard, "Paste Mix", 0, false);
    TovBar* transport = AddGroup(FTabs[0], "Transport");
    const char* const transportCaptions[] = {"Play", "Pause", "Stop", "Loop"};
    for (int i = 0; i < 4; ++i) {
        // The group position belongs to the link, not the button, so the button is made without a
        // bar and linked here to get hold of its link. Play starts the group and the other three
        // join it. The shapes run 1, 2, 3, 1, so Loop looks like Play but for its colour.
        TovBarItemLink* link =
            transport->ItemLinks()->AddItem(AddButton(nullptr, transportCaptions[i], 1 + i % 3, false));
        link->ButtonGroup = i == 0 ? bgpStart : bgpMember;
    }
    TovBar* file = AddGroup(FTabs[0], "File");
    AddButton(file, "Open", 3, true);
    AddButton(file, "Save As", 3, true)->SetButtonStyle(bsDropDown);
    file->CaptionButtons()->Add()->Hint = "File options";
    // The rest of Home: what a sound editor keeps at hand, enough to fill 1600 pixels and to shrink in
    // stages on narrower forms.
    TovBar* edit = AddGroup(FTabs[0], "Edit");
    AddButton(edit, "Undo", 2, true);
    AddButton(edit, "Redo", 7, true);
    AddButton(edit, "Delete", 2, false);
    AddButton(edit, "Trim", 2, false);
    AddButton(edit, "Crop", 5, false);
    TovBar* effects = AddGroup(FTabs[0], "Effects");
    AddButton(effects, "Amplify", 5, true);
    AddButton(effects, "Normalize", 5, true);
    AddButton(effects, "Fade In", 0, false);
    AddButton(effects, "Fade Out", 0, false);
    AddButton(effects, "Reverse", 1, false)->SetButtonStyle(bsDropDown);
    TovBar* markers = AddGroup(FTabs[0], "Markers");
    AddButton(markers, "Add Bookmark", 4, true);
    AddButton(markers, "Add Region", 4, false);
    AddButton(markers, "Next Marker", 1, false);
    AddButton(markers, "Previous Marker", 1, false);
    TovBar* view = AddGroup(FTabs[0], "View");
    AddButton(view, "Zoom In", 6, false);
    AddButton(view, "Zoom Out", 6, false);
    AddButton(view, "Zoom Full", 6, false);
    AddButton(view, "Waveform", 0, false);
    AddButton(view, "Spectrum", 5, false);
    AddButton(view, "Levels", 5, false);

    // Edit: a group that never collapses, a group that never expands, a drop-down.
    TovBar* selection = AddGroup(FTabs[1], "Selection");
    AddButton(selection, "Select All", 0, true);
    AddButton(selection, "Select None", 0, false);
    AddButton(selection, "Invert", 7, false);
    // Found again by caption, which works only once AddGroup has docked the bar. An earlier tab
    // with a group of the same caption would get the restriction instead.
    Group("Selection")->SetRestriction(rtgrNoCollapse);
    TovBar* trim = AddGroup(FTabs[1], "Trim");
    AddButton(trim, "Trim", 2, true);
    AddButton(trim, "Silence", 0, false);
    Group("Trim")->SetRestriction(rtgrNoExpand);
    TovBar* insert = AddGroup(FTabs[1], "Insert");
    auto* fromFile = new TovBarSubItem(FForm);
    fromFile->SetCaption("Insert File");
    // These two buttons are linked into the drop-down only; the bar itself gets a single link, to
    // the sub-item.
    fromFile->ItemLinks()->AddItem(AddButton(nullptr, "At Cursor", 3, false));
    fromFile->ItemLinks()->AddItem(AddButton(nullptr, "At End", 3, false));
    insert->ItemLinks()->AddItem(fromFile);

    // Effects, generators, markers, view, tools and the two recording tabs.
    const struct {
        // An index into FTabs, so it follows the order of DemoTabCaptions.
        int Tab;
        const char* Group;
        const char* Items[3];
        // The first item's shape; the next two take the following numbers. Batch starts at 7, so
        // its others are 8 and 9, which DemoGlyph wraps to 0 and 1.
        int Shape;
    } groups[] = {
        {2, "Amplitude", {"Amplify", "Normalize", "Fade In"}, 5},
        {2, "Delay", {"Echo", "Reverb", "Chorus"}, 0},
        {2, "Filters", {"High Pass", "Low Pass", "Equalizer"}, 5},
        {3, "Generate", {"Silence", "Tone", "Speech"}, 0},
        {4, "Zoom", {"Zoom In", "Zoom Out", "Zoom Full"}, 6},
        {4, "Display", {"Waveform", "Spectrum", "Colors"}, 0},
        {5, "Dynamics", {"Compressor", "Limiter", "Noise Gate"}, 5},
        {6, "Markers", {"Add Bookmark", "Add Region", "Export Regions"}, 4},
        {6, "Batch", {"Batch Convert", "Sample Rate", "Channels"}, 7},
        {7, "Input", {"Record", "Device", "Timer"}, 4},
        {8, "Meters", {"Peak", "RMS", "Reset"}, 5},
    };
    // Each row becomes a group of one large button, one small split button and one small plain
    // button, so a row needs all three captions.
    for (const auto& g : groups) {
        TovBar* bar = AddGroup(FTabs[g.Tab], g.Group);
        AddButton(bar, g.Items[0], g.Shape, true);
        AddButton(bar, g.Items[1], g.Shape + 1, false)->SetButtonStyle(bsDropDown);
        AddButton(bar, g.Items[2], g.Shape + 2, false);
    }
}

// ---- Use

void TRibbonDemoForm::Pump() {
    // Handling a message may post another, so it pumps until a pass finds nothing. The limit of
    // eight passes keeps a window that posts to itself without end from hanging the test.
    for (int i = 0; i < 8 && olva::win::PumpMessages() > 0; ++i) {
    }
}

void TRibbonDemoForm::SetWidth(int AWidth) {
    FForm->SetBounds(FForm->Left(), FForm->Top(), AWidth, FForm->Height());
    Pump();
}

TPoint TRibbonDemoForm::RibbonToScreen(const TPoint& P) const {
    return FRibbon->ClientToScreen(POINT{P.x, P.y});
}

// Pumps first so that pending paints reach the window image, then copies the image's top rows,
// down to the ribbon's bottom edge plus AExtra, into a surface of its own and writes that. The
// answer is empty when a window has no handle, there is no image or the PNG cannot be written.
std::string TRibbonDemoForm::SaveRibbonPicture(const std::string& ARelativePath, int AExtra) {
    Pump();
    if (!FForm->HandleAllocated() || !FRibbon->HandleAllocated()) return {};
    std::shared_ptr<TSurface> image = olva::win::WindowImage(FForm->Handle());
    if (!image) return {};
    RECT window{}, ribbon{};
    // Both rectangles are in screen coordinates, so their difference counts rows from the top of
    // the form's frame. With the form at 40 and the ribbon ending at 220, 180 rows are kept before
    // AExtra, and never more than the image has.
    GetWindowRect(FForm->Handle(), &window);
    GetWindowRect(FRibbon->Handle(), &ribbon);
    // The ribbon's rows with the form's frame around them.
    const int bottom = std::min(image->Height(), int(ribbon.bottom - window.top) + AExtra);
    // A negative AExtra could bring the height to 0 or below, so at least one row is kept.
    TSurface cut(image->Width(), std::max(bottom, 1));
    for (int y = 0; y < cut.Height(); ++y)
        std::copy(image->Row(y), image->Row(y) + image->Width(), cut.Row(y));
    // The path has to be relative, because joining an absolute one would replace the output
    // directory altogether.
    const std::filesystem::path path = std::filesystem::path(OLVA_TEST_OUT_DIR) / ARelativePath;
    std::filesystem::create_directories(path.parent_path());
    return SaveSurfaceToPng(cut, path.string()) ? path.string() : std::string();
}

} // namespace ribbon_demo
