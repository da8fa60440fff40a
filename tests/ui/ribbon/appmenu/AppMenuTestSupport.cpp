/*
 * Builds and drives the application menu for the tests. SetUp installs the window factory, starts
 * the ribbon unit and picks the test skin; MakeMenu then creates the menu and hooks its events,
 * and OpenAt runs a script inside the menu's own loop. The lookups from Window to Current read the
 * open windows, so they are meant for such a script. What was clicked and why the menu closed
 * collects in vectors that a test reads afterwards.
 */
#include "AppMenuTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/skins/RibbonTestSkin.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarWindowFactory.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/skins/Ribbon2010Skins.h"

#include <filesystem>

namespace appmenu_test {

IovBarControl* AppMenuWindowFactory::CreateToolbarControl(TovBar* ABar) {
    // A toolbar with no dock, or with another kind of dock control, fails this cast and gets its
    // window from the menu tests' factory.
    if (dynamic_cast<TovDockControl*>(ABar->GetRealDockControl()) != nullptr)
        return ovMakeToolbarWindow(ABar);
    return menus_test::MenuWindowFactory::CreateToolbarControl(ABar);
}

void AppMenuTest::SetUp() {
    MenusTest::SetUp();
    appMenuFactory.Painter = menuFactory.Painter;
    ovSetBarWindowFactory(&appMenuFactory);
    uiRibbonInitialize();
    skinPainter = std::make_unique<skin_test::TTestSkinPainter>();
    menuPainter = skinPainter.get();
}

void AppMenuTest::TearDown() {
    // The menus go with the form, while the ribbon unit still runs.
    delete form;
    // Cleared because the base TearDown still runs after this, and the menu was freed along with
    // its owner, the form.
    form = nullptr;
    menu = nullptr;
    // Users go before what they use: silverPainter was built on silverSkin, and silverSkin on
    // silver.
    skinPainter.reset();
    silverPainter.reset();
    silverSkin.reset();
    silver.reset();
    uiRibbonFinalize();
    MenusTest::TearDown();
}

void AppMenuTest::UseSilver2010() {
    silver = std::make_unique<TovSilverRibbon2010Skin>();
    silverSkin = std::make_unique<ribbon_skin_test::TRibbonTestSkin>(*silver);
    // As the ribbon tells its skin: the File button the menu opens under.
    silverSkin->Context.ApplicationButtonBounds = TRect{0, 0, 56, 23};
    silverPainter = std::make_unique<TovBarSkinnedPainter>(silverSkin.get());
    // Read at popup time, so the choice applies to the next opening, whether it is made before or
    // after MakeMenu.
    menuPainter = silverPainter.get();
}

TovBarCustomApplicationMenu* AppMenuTest::MakeMenu() {
    menu = new TovBarCustomApplicationMenu(form);
    menu->ExtraPane()->SetHeader("Recent Files");
    menu->ExtraPane()->SetWidthRatio(2.0);
    menu->ItemOptions()->SetShowShortCuts(false);
    // The window exists only once the menu pops up, so the painter is handed over here and not
    // when the menu is made.
    menu->OnPopup = TNotifyEvent(
        [this](TObject*) {
            if (TovBarSubMenuControl* window = menu->GetSubMenuControl()) window->SetPainter(menuPainter);
        },
        this);
    menu->OnCloseUpWithReason = [this](TObject*, TovBarCloseUpReason AReason) {
        closeReasons.push_back(AReason);
    };
    // AIndex is the document's place in the collection, not the row of its entry.
    menu->ExtraPane()->OnItemClick = TovBarExtraPaneNotifyEvent(
        [this](TObject*, int AIndex) { clickedDocuments.push_back(AIndex); }, this);
    return menu;
}

void AppMenuTest::AddDocuments(const std::vector<std::string>& APaths) {
    for (const std::string& path : APaths)
        menu->ExtraPaneItems()->Add()->SetText(path);
}

void AppMenuTest::AddButton(const std::string& ACaption, int* AClicks, int AWidth) {
    TovBarApplicationMenuButton* button = menu->Buttons()->Add();
    button->SetItem(Command(ACaption, AClicks));
    button->SetWidth(AWidth);
}

void AppMenuTest::OpenAt(int X, int Y, std::function<void()> AScript) {
    // Keeps the cursor off the menu's corner, so that no item starts out hot: a popup at 150, 150
    // puts it at 110, 110.
    PlaceCursor(X - 40, Y - 40);
    // Posted before Popup, which does not return until the menu has closed.
    PostScript(std::move(AScript));
    menu->Popup(X, Y);
}

TovBarApplicationMenuControl* AppMenuTest::Window() const {
    return dynamic_cast<TovBarApplicationMenuControl*>(menu->GetSubMenuControl());
}

TovBarExtraPaneControl* AppMenuTest::Pane() const {
    return Window() != nullptr ? Window()->ExtraPaneControl() : nullptr;
}

std::vector<std::string> AppMenuTest::EntryCaptions() const {
    std::vector<std::string> captions;
    if (Pane() == nullptr) return captions;
    for (TovBarItemControl* control : Pane()->EntryControls())
        captions.push_back(control->Item()->Caption());
    return captions;
}

// AIndex counts the listed entries from the top, not the documents. The pane must be open; an
// index out of range gives null.
TovBarItemControl* AppMenuTest::Entry(int AIndex) const {
    const std::vector<TovBarItemControl*> entries = Pane()->EntryControls();
    return AIndex >= 0 && AIndex < static_cast<int>(entries.size()) ? entries[AIndex] : nullptr;
}

TRect AppMenuTest::ScreenRectOf(TovBarItemControl* AControl) const {
    return AControl->ParentBar()->GetItemControlRect(AControl);
}

TPoint AppMenuTest::CentreOf(TovBarItemControl* AControl) const {
    const TRect r = ScreenRectOf(AControl);
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string AppMenuTest::Current() const {
    TovBarItemControl* control = Window() != nullptr ? Window()->CurrentControl() : nullptr;
    return control != nullptr ? control->Item()->Caption() : std::string();
}

void AppMenuTest::SaveMenuPicture(const std::string& AName) {
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "ribbon" / "appmenu";
    std::filesystem::create_directories(dir);
    RECT r{};
    ::GetWindowRect(Window()->Handle(), &r);
    // The name is made relative to the bars folder, so smoke.png becomes
    // ../ribbon/appmenu/smoke.png. The picture takes in 8 pixels around the window.
    SaveScreenPart(TRect{r.left - 8, r.top - 8, r.right + 8, r.bottom + 8},
                   std::filesystem::relative(dir / AName, std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars"));
}

} // namespace appmenu_test
