/*
 * Builds the world the ribbon group tests run in and gives them short ways to fill it. SetUp
 * creates the library, then a form that owns a bar manager and a ribbon, and the helpers add tabs,
 * groups and buttons to those shared objects. Changes reach the screen layout through LayOut,
 * which tests call after adding content and before measuring. The lookup helpers then hand back
 * the controls and the painter the layout produced, or null when there is none of the expected
 * kind.
 */
#include "GroupsTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <filesystem>

namespace ribbon_groups_test {

// The caller owns the returned bitmap. AColor goes to GDI unconverted, so it has to be a plain
// colour value, not a system colour constant.
TBitmap* MakeGlyph(int AWidth, int AHeight, TColor AColor) {
    auto* bitmap = new TBitmap;
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(AWidth, AHeight);
    HDC dc = bitmap->Canvas()->Handle();
    HBRUSH clear = CreateSolidBrush(0xFF00FF);
    RECT all{0, 0, AWidth, AHeight};
    FillRect(dc, &all, clear);
    DeleteObject(clear);
    HBRUSH fill = CreateSolidBrush(AColor);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HPEN pen = CreatePen(PS_SOLID, 1, AColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Starting at 1 and ending one short of each edge leaves a border of the clear colour, corners
    // included, around the shape.
    RoundRect(dc, 1, 1, AWidth - 1, AHeight - 1, AWidth / 3, AHeight / 3);
    // The old pen and brush go back first, because GDI objects must not be deleted while selected
    // into a DC.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(fill);
    HBRUSH mark = CreateSolidBrush(0xFFFFFF);
    // The middle third: a 32-pixel glyph gets 10 to 22, a 16-pixel one 5 to 11, right and bottom
    // edges excluded.
    RECT inner{AWidth / 3, AHeight / 3, AWidth - AWidth / 3, AHeight - AHeight / 3};
    FillRect(dc, &inner, mark);
    DeleteObject(mark);
    bitmap->SetTransparent(true);
    return bitmap;
}

void RibbonGroupsTest::SetUp() {
    library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>();
    form = TCustomForm::New<TForm>(nullptr);
    form->SetName("Form1");
    form->SetBounds(0, 0, 1000, 300);
    manager = new TovBarManager(form);
    manager->SetName("BarManager1");
    ribbon = TovCustomRibbon::New<TovRibbon>(form);
    ribbon->SetName("Ribbon1");
    ribbon->SetParent(form);
    ribbon->SetBarManager(manager);
    ribbon->SetStyle(rs2010);
    ribbon->SetColorSchemeName("Silver");
    form->Show();
    form->HandleNeeded();
    ribbon->HandleNeeded();
    LayOut(1000);
}

// Reverse of SetUp: the form goes while the library is still up, taking the manager and ribbon it
// owns along.
void RibbonGroupsTest::TearDown() {
    delete form;
    library.reset();
}

// The new tab is not made active here; a test that measures its groups calls SetActiveTab itself.
TovRibbonTab* RibbonGroupsTest::AddTab(const std::string& ACaption) {
    TovRibbonTab* tab = ribbon->Tabs()->Add();
    tab->SetCaption(ACaption);
    return tab;
}

TovBar* RibbonGroupsTest::AddGroup(TovRibbonTab* ATab, const std::string& ACaption,
                                   TovRibbonTabGroup** AGroup) {
    TovBar* bar = manager->Bars()->Add();
    // Count is read after Add, so it includes the new bar: the first is "Bar1".
    bar->SetName("Bar" + std::to_string(manager->Bars()->Count()));
    bar->SetCaption(ACaption);
    bar->SetVisible(true);
    TovRibbonTabGroup* group = ATab->Groups()->Add();
    group->SetToolBar(bar);
    if (AGroup != nullptr) *AGroup = group;
    return bar;
}

TovBarItemLink* RibbonGroupsTest::AddLargeButton(TovBar* ABar, const std::string& ACaption, TColor AColor) {
    auto* button = new TovBarLargeButton(form);
    // Large and small buttons share one counter, so a large button followed by two small ones
    // gives Large1, Small2, Small3.
    button->SetName("Large" + std::to_string(++nextItem));
    manager->AddItem(button);
    button->SetCaption(ACaption);
    // Both bitmaps are destroyed on return, so the glyph setters must not be left relying on these
    // pointers.
    std::unique_ptr<TBitmap> large(MakeGlyph(32, 32, AColor));
    std::unique_ptr<TBitmap> small(MakeGlyph(16, 16, AColor));
    button->SetLargeGlyph(large.get());
    button->SetGlyph(small.get());
    return ABar->ItemLinks()->AddItem(button);
}

TovBarItemLink* RibbonGroupsTest::AddSmallButton(TovBar* ABar, const std::string& ACaption, TColor AColor) {
    auto* button = new TovBarButton(form);
    button->SetName("Small" + std::to_string(++nextItem));
    manager->AddItem(button);
    button->SetCaption(ACaption);
    std::unique_ptr<TBitmap> small(MakeGlyph(16, 16, AColor));
    button->SetGlyph(small.get());
    TovBarItemLink* link = ABar->ItemLinks()->AddItem(button);
    // Limits the link to the two small views, so the layout can drop the text but has no large
    // view to pick.
    link->ViewLevels = TovBarItemViewLevels{ivlSmallIconWithText, ivlSmallIcon};
    return link;
}

void RibbonGroupsTest::LayOut(int AWidth) {
    form->SetBounds(0, 0, AWidth, 300);
    // Pumps until a round handles nothing, but at most eight times, so messages that keep causing
    // new ones cannot hang a test.
    for (int i = 0; i < 8 && olva::win::PumpMessages() > 0; ++i) {
    }
    // SetUp gets here before any tab exists, hence the null check.
    if (TovRibbonTab* tab = ribbon->ActiveTab()) tab->UpdateDockControl();
    Application()->ProcessMessages();
}

int RibbonGroupsTest::AvailableWidth() const {
    TovRibbonTab* tab = ribbon->ActiveTab();
    // Stays zeroed without an active tab, which makes the width 0.
    TRect bounds{};
    if (tab != nullptr) tab->GetDockControlBounds(bounds);
    return bounds.right - bounds.left;
}

TovRibbonGroupBarControl* RibbonGroupsTest::GroupControl(TovBar* ABar) const {
    return dynamic_cast<TovRibbonGroupBarControl*>(ABar->GetControl());
}

TovRibbonGroupsDockControl* RibbonGroupsTest::Dock(TovRibbonTab* ATab) const {
    return dynamic_cast<TovRibbonGroupsDockControl*>(ATab->DockControl());
}

TovRibbonBarPainter* RibbonGroupsTest::Painter() const {
    return dynamic_cast<TovRibbonBarPainter*>(ribbon->BarPainter());
}

void RibbonGroupsTest::SavePicture(const std::string& AName) {
    // Handles pending messages first so the picture shows the current state.
    Application()->ProcessMessages();
    const std::filesystem::path folder = std::filesystem::path(OlvaTestOutputPath()) / "ribbon" / "groups";
    std::filesystem::create_directories(folder);
    olva::win::SaveWindowPng(form->Handle(), (folder / (AName + ".png")).string());
}

} // namespace ribbon_groups_test
