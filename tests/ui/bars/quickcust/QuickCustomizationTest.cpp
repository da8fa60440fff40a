// The quick customization popup behind a toolbar's mark, on the headless screen with real toolbar
// windows: what it lists, the "Add or Remove Buttons" list, Reset only where a toolbar can be reset, where
// it opens near the screen's edges and beside vertical toolbars, and the press that closes it.
#include "../BarsTestSupport.h"
#include "../gallery/BarGalleryArt.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/HintWindow.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/customize/form/BarCustomizationForm.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/popupcontrols/BarQuickControl.h"
#include "ui/bars/popupcontrols/QuickCustItemControls.h"
#include "ui/bars/popupcontrols/QuickCustItems.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/PaintersInit.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace bars_test;
using olva::win::InjectMouse;
using olva::win::MouseAction;

namespace {

// The whole parent path is created, so AName may carry a subfolder:
// "completion/floating-mark-quick-popup.png" also makes bars/completion. create_directories
// accepts folders that already exist and throws when it cannot make one, which fails the test
// before any picture is written.
std::string OutputPath(const std::string& AName) {
    const std::filesystem::path file = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / AName;
    std::filesystem::create_directories(file.parent_path());
    return file.string();
}

// The screen's pixels of R (black outside the screen).
bool SaveScreenArea(const RECT& R, const std::string& AName) {
    // Without a composed screen there is nothing to copy, and false lets the caller's EXPECT_TRUE
    // report it.
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    if (screen == nullptr) return false;
    TSurface picture(R.right - R.left, R.bottom - R.top);
    // Pixel (x, y) of the picture is screen pixel (R.left + x, R.top + y). The Contains check must
    // come before the read, because callers widen R by 10 pixels and that margin can reach past
    // the screen.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Row(y)[x] =
                screen->Contains(R.left + x, R.top + y) ? screen->Row(R.top + y)[R.left + x] : 0;
    return SaveSurfaceToPng(picture, OutputPath(AName));
}

// The fixture gives each test a shown form at (100, 100) with one manager on it. The helpers act
// through injected input or the toolbar's own calls and then pump messages, so a test reads state
// only after the resulting messages have been handled.
class QuickCustomizationTest : public BarsTest {
protected:
    // The base runs first because the form used below comes from it. The painters and the bar
    // window factory are set before the manager exists, so they are in place for any toolbar a
    // test adds.
    void SetUp() override {
        BarsTest::SetUp();
        uiPaintersInitialize();
        ovSetBarWindowFactory(ovBarWindows());
        PlaceForm(100, 100, 400, 300);
        form->Show();
        olva::win::PumpMessages();
        manager = MakeManager();
        manager->SetStyle(bmsOffice11);
        manager->SetImages(bar_gallery::MakeGalleryImages(form, 16));
    }
    // The form goes first, while the painters are still initialized, and the pointer is cleared so
    // that the base class does not meet a deleted form. The buttons were created with the form as
    // their owner and are not deleted one by one.
    void TearDown() override {
        delete form;
        form = nullptr;
        uiPaintersFinalize();
        BarsTest::TearDown();
    }
    // Pumping here lets the messages of the move and resize be handled before a caller reads any
    // rectangle.
    void PlaceForm(int ALeft, int ATop, int AWidth, int AHeight) {
        form->SetBounds(ALeft, ATop, AWidth, AHeight);
        olva::win::PumpMessages();
    }
    // A toolbar in the dock of the style with one button per caption (each with a picture).
    TovBar* AddToolbar(const std::vector<std::string>& ACaptions, TovBarDockingStyle AStyle = dsTop) {
        TovBar* bar = manager->AddToolbar(false, false);
        bar->SetCaption("Edit");
        for (size_t i = 0; i < ACaptions.size(); ++i) {
            auto* button = new TovBarButton(form);
            button->SetCaption(ACaptions[i]);
            // The remainder keeps the index within 0 to GalleryImageCount - 1 however many
            // captions are passed, so pictures repeat on a long toolbar.
            button->SetImageIndex(static_cast<int>(i % bar_gallery::GalleryImageCount));
            bar->ItemLinks()->AddItem(button);
        }
        // The buttons are already linked when the dock changes, and the default dsTop makes no
        // docking call at all. The pump after it lets the toolbar's window settle before the
        // caller asks for it.
        if (AStyle != dsTop) bar->ChangeDockingStyle(AStyle, nullptr);
        olva::win::PumpMessages();
        return bar;
    }
    // Captions(30) gives "Command 0" to "Command 29". They are all different, so a comparison of
    // caption lists also checks which links are listed and in what order.
    static std::vector<std::string> Captions(int ACount) {
        std::vector<std::string> captions;
        for (int i = 0; i < ACount; ++i)
            captions.push_back("Command " + std::to_string(i));
        return captions;
    }
    // The cast gives null when the bar has no control or one of another type. Tests ask again
    // after redocking instead of keeping a pointer from before.
    static TovBarControl* Window(TovBar* ABar) { return dynamic_cast<TovBarControl*>(ABar->GetControl()); }
    // Whole-number halves: a mark at (900, 100)-(911, 130) gives (905, 115), which lies inside the
    // rectangle.
    static TPoint Centre(const TRect& R) { return TPoint{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
    // The cursor is set and a move is injected too, so code that asks for the cursor's position
    // and code that reads the mouse message see the same point. P is in screen coordinates.
    void Click(const TPoint& P) {
        SetCursorPos(P.x, P.y);
        InjectMouse(MouseAction::Move, P.x, P.y);
        InjectMouse(MouseAction::LeftDown, P.x, P.y);
        // The button is held while the press is handled, as a hand holds it.
        olva::win::PumpMessages();
        InjectMouse(MouseAction::LeftUp, P.x, P.y);
        olva::win::PumpMessages();
    }
    // The mark's rectangle is read at each call, so this still hits after the toolbar has moved.
    // With the popup closed the press opens it, with it open the press closes it. The bar must
    // have its toolbar window.
    void ClickMark(TovBar* ABar) { Click(Centre(Window(ABar)->GetMarkScreenRect())); }
    // Screen coordinates, so the results compare directly with GetMarkScreenRect. The zeroed start
    // leaves an empty rectangle if the call fails.
    static RECT WindowRect(TCustomovBarControl* AControl) {
        RECT r{};
        GetWindowRect(AControl->Handle(), &r);
        return r;
    }
    // The popup's "&Add or Remove Buttons" entry (its last link), or null.
    static TovBarQuickAccessItem* AccessItem(TovBarPopupControl* APopup) {
        TovBarItemLinks* links = APopup->ItemLinks();
        // An empty popup has to be caught here, since the last index would otherwise be Count() -
        // 1 = -1.
        if (links == nullptr || links->Count() == 0) return nullptr;
        return dynamic_cast<TovBarQuickAccessItem*>(links->Items(links->Count() - 1)->Item());
    }
    // Opens "&Add or Remove Buttons" by a click on it; its menu.
    TCustomovBarControl* OpenList(TovBarPopupControl* APopup) {
        TovBarQuickAccessItem* item = AccessItem(APopup);
        // A click needs a control to aim at, so the entry must exist, have a link, and that link
        // must have its control. The result is also null when the click opened no menu, so callers
        // assert it.
        if (item == nullptr || item->LinkCount() == 0 || item->Links(0)->Control() == nullptr) return nullptr;
        Click(Centre(APopup->GetItemControlRect(item->Links(0)->Control())));
        return dynamic_cast<TCustomovBarControl*>(item->ItemLinks()->BarControl());
    }
    static std::vector<std::string> CaptionsOf(TovBarItemLinks* ALinks) {
        std::vector<std::string> captions;
        for (int i = 0; i < ALinks->Count(); ++i) {
            TovBarItemLink* link = ALinks->Items(i);
            // A list entry without its control (its menu closed) is named by the link it stands for.
            TovBarItemLink* stoodFor = TovBarQuickCustItem::StandsFor(link);
            // The live control's caption comes first because it is what the user sees. Without
            // one, an entry standing for a toolbar link takes that link's caption, and an entry
            // standing for none, such as "&Customize...", falls back to its own.
            captions.push_back(link->Control() != nullptr ? link->Control()->GetCaption()
                               : stoodFor != nullptr      ? stoodFor->EffectiveCaption()
                                                          : link->EffectiveCaption());
        }
        return captions;
    }

    // Set by SetUp from MakeManager; TearDown does not delete it directly.
    TovBarManager* manager = nullptr;
};

TEST_F(QuickCustomizationTest, TheMarkListsTheLinksThatFoundNoRoomThenAddOrRemoveButtons) {
    TovBar* bar = AddToolbar(Captions(30));
    TovBarControl* toolbar = Window(bar);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->HasMark());
    // The expected list is worked out from the toolbar's own layout before the popup opens, so it
    // does not lean on the code under test. A link counts as hidden when it has no control or its
    // rectangle is empty.
    std::vector<std::string> hidden;
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
        TovBarItemLink* link = bar->ItemLinks()->Items(i);
        if (link->Control() == nullptr || uiIsRectEmpty(TRect(link->ItemRect)))
            hidden.push_back(link->EffectiveCaption());
    }
    ASSERT_FALSE(hidden.empty()) << "thirty buttons do not fit a 400-pixel form";
    // Some buttons must still be showing, otherwise a popup that simply listed all thirty would
    // pass as well.
    ASSERT_LT(hidden.size(), 30u);

    ClickMark(bar);
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(toolbar->QuickPopup(), popup);
    EXPECT_EQ(toolbar->GetMarkState(), 2);
    EXPECT_EQ(popup->Kind(), bckQuickCustomization);
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    std::vector<std::string> expected = hidden;
    expected.push_back("&Add or Remove Buttons");
    EXPECT_EQ(CaptionsOf(popup->ItemLinks()), expected);
    // The copies stand for the toolbar's own links, and the commands begin their own group.
    const int count = popup->ItemLinks()->Count();
    // The loop stops one short because the last link is "&Add or Remove Buttons", which stands for
    // no toolbar link. A copy is a separate link that points back through SourceLink and shares
    // the source's item.
    for (int i = 0; i + 1 < count; ++i) {
        TovBarItemLink* copy = popup->ItemLinks()->Items(i);
        ASSERT_NE(copy->SourceLink, nullptr);
        EXPECT_EQ(copy->SourceLink->Links(), bar->ItemLinks());
        EXPECT_EQ(copy->Item(), copy->SourceLink->Item());
    }
    EXPECT_TRUE(popup->ItemLinks()->Items(count - 1)->BeginGroup());
    // The internal bar is hidden and offers no quick customizing of its own.
    ASSERT_NE(popup->InternalBar(), nullptr);
    EXPECT_TRUE(popup->InternalBar()->Hidden());
    EXPECT_FALSE(popup->InternalBar()->AllowQuickCustomizing());
    // The manager's whole item list is searched, so the popup's own entry would be found at
    // whatever position it had been registered.
    for (int i = 0; i < manager->ItemCount(); ++i)
        EXPECT_NE(manager->Items(i), AccessItem(popup))
            << "the popup's entries are no commands of the manager";
}

TEST_F(QuickCustomizationTest, ABarShowingEverythingWithoutQuickCustomizingGivesAnEmptyPopup) {
    TovBar* bar = AddToolbar({"A", "B"});
    bar->SetAllowQuickCustomizing(false);
    TovBarControl* toolbar = Window(bar);
    ASSERT_NE(toolbar, nullptr);
    // The toolbar had its window before quick customizing was turned off, so it is rebuilt to lay
    // itself out under the new setting before the mark is checked.
    toolbar->Rebuild();
    olva::win::PumpMessages();
    EXPECT_FALSE(toolbar->IsTruncated());
    EXPECT_FALSE(toolbar->HasMark()) << "neither truncated nor quick-customizable";
    // Pressed anyway (from the keyboard's mark helper), the popup has nothing to show.
    toolbar->SetMarkState(2);
    // The popup object exists even with nothing to list; it is the link count that is 0, not the
    // pointer that is null.
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ItemLinks()->Count(), 0);
    toolbar->SetMarkState(0);
    olva::win::PumpMessages();
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr) << "a mark back to normal frees its popup";
}

TEST_F(QuickCustomizationTest, UncheckingAnEntryHidesTheCommandAndLeavesTheListOpen) {
    TovBar* bar = AddToolbar({"Cut", "Copy", "Paste"});
    ClickMark(bar);
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr);
    TCustomovBarControl* list = OpenList(popup);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(IsWindowVisible(list->Handle()));
    EXPECT_EQ(list->Kind(), bckQuickCustomization);
    std::vector<std::string> captions = CaptionsOf(list->ItemLinks());
    // Each command, then Customize (the manager was never loaded, so no Reset).
    EXPECT_EQ(captions, (std::vector<std::string>{"Cut", "Copy", "Paste", "&Customize..."}));
    // This is the toolbar's own link, not the list's copy. Unchecking hides it without removing
    // it, so the pointer and the index stay good for the checks below.
    TovBarItemLink* copyLink = bar->ItemLinks()->Items(1);
    auto* entry = dynamic_cast<TovBarQuickCustItemControl*>(list->ItemLinks()->Items(1)->Control());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->StoodForLink(), copyLink);
    EXPECT_TRUE(entry->IsChecked());
    EXPECT_EQ(entry->CheckColumnWidth(), uiHeightOfRect(entry->GetBoundsRect())) << "a square column";

    // The rectangle is copied by value before the click, because the click lays the toolbar out
    // again and the old place would be lost.
    const RECT copyPlace = copyLink->ItemRect;
    // The point is worked out once and serves both clicks, so the second does not depend on the
    // entry's control having survived the first.
    const TPoint at = Centre(list->GetItemControlRect(entry));
    Click(at);
    EXPECT_FALSE(copyLink->Visible()) << "the command left the toolbar";
    EXPECT_EQ(copyLink->Control(), nullptr);
    // Paste is still link 2, since Copy keeps its index 1 while hidden. Only the left edge is
    // compared, as that is what shows the gap has closed.
    EXPECT_EQ(bar->ItemLinks()->Items(2)->ItemRect.left, copyPlace.left) << "Paste moved into its place";
    ASSERT_EQ(ovBarOpenQuickControl(), popup) << "the popup stays open";
    ASSERT_TRUE(IsWindowVisible(list->Handle())) << "and so does the list";
    // The control is looked up again through the list instead of reusing entry, which may have
    // been replaced when the toolbar changed.
    auto* again = dynamic_cast<TovBarQuickCustItemControl*>(list->ItemLinks()->Items(1)->Control());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsChecked());

    Click(at);
    EXPECT_TRUE(copyLink->Visible()) << "a second click brings the command back";
    EXPECT_TRUE(IsWindowVisible(list->Handle()));
}

TEST_F(QuickCustomizationTest, ResetIsOfferedOnlyForAPredefinedResettableBarOfAManagerThatCanReset) {
    // Offered is true in the one row where all four conditions hold. Each other row turns off
    // exactly one of them, so a failure points to the condition that was ignored.
    struct Case {
        bool ManagerLoaded;
        bool ManagerAllowReset;
        bool Predefined;
        bool BarAllowReset;
        bool Offered;
    };
    // A manager that was never loaded first: loading is once and for all.
    const Case cases[] = {
        {false, true, true, true, false}, {true, true, true, true, true},   {true, false, true, true, false},
        {true, true, false, true, false}, {true, true, true, false, false},
    };
    TovBar* bar = AddToolbar({"Cut", "Copy"});
    bool loaded = false;
    for (const Case& c : cases) {
        // Loaded() runs once, on reaching the first row that wants it. A row with ManagerLoaded
        // false placed after that would still be tested against a loaded manager.
        if (c.ManagerLoaded && !loaded) {
            loaded = true;
            manager->Loaded();
            // Loading applies the bar's streamed (hidden) state: shown again.
            bar->SetVisible(true);
            olva::win::PumpMessages();
        }
        // All rows share one manager and one bar, so the three settings are written in every round
        // and nothing carries over from the row before.
        manager->AllowReset = c.ManagerAllowReset;
        bar->SetPredefined(c.Predefined);
        bar->AllowReset = c.BarAllowReset;
        ASSERT_NE(Window(bar), nullptr);
        TovBarControl* toolbar = Window(bar);
        toolbar->SetMarkState(2);
        TovBarPopupControl* popup = ovBarOpenQuickControl();
        ASSERT_NE(popup, nullptr);
        TovBarQuickAccessItem* item = AccessItem(popup);
        ASSERT_NE(item, nullptr);
        // The list is filled directly without opening its menu, so the captions can be read with
        // no click. CaptionsOf then names the commands through the links they stand for.
        item->RefillList();
        const std::vector<std::string> captions = CaptionsOf(item->ItemLinks());
        std::vector<std::string> expected{"Cut", "Copy"};
        if (c.Offered) expected.push_back("&Reset Toolbar");
        expected.push_back("&Customize...");
        EXPECT_EQ(captions, expected)
            << c.ManagerLoaded << c.ManagerAllowReset << c.Predefined << c.BarAllowReset;
        // The first entry after the commands begins the group.
        ASSERT_EQ(item->ItemLinks()->Count(), static_cast<int>(expected.size()));
        // With two commands the index after them is 2. When Reset is offered it sits there and
        // Customize follows at 3 without a group of its own; otherwise Customize itself is at 2
        // and begins the group. The count asserted above keeps these indexes in range.
        EXPECT_TRUE(item->ItemLinks()->Items(2)->BeginGroup());
        if (c.Offered) {
            EXPECT_FALSE(item->ItemLinks()->Items(3)->BeginGroup());
        }
        // Setting the mark back closes this round's popup, so the next row gets one built under
        // its own settings.
        toolbar->SetMarkState(0);
        olva::win::PumpMessages();
    }
}

TEST_F(QuickCustomizationTest, CustomizeFromTheListOpensTheCustomizeWindow) {
    TovBar* bar = AddToolbar({"Cut", "Copy"});
    ClickMark(bar);
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr);
    TCustomovBarControl* list = OpenList(popup);
    ASSERT_NE(list, nullptr);
    TovBarItemLinks* links = list->ItemLinks();
    // Customize is looked up as the last link, and its caption is asserted before the click so
    // that a change in order cannot make the test press another entry.
    TovBarItemLink* customize = links->Items(links->Count() - 1);
    ASSERT_EQ(customize->EffectiveCaption(), "&Customize...");
    ASSERT_NE(customize->Control(), nullptr);
    Click(Centre(list->GetItemControlRect(customize->Control())));
    EXPECT_TRUE(manager->IsCustomizing());
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr) << "the popup closed with the click";
    olva::win::PumpMessages();
    TovBarCustomCustomizationForm* window = BarCustomizingForm();
    ASSERT_NE(window, nullptr) << "the Customize window is open";
    EXPECT_TRUE(window->Visible());
    // The form is checked for only after another pump, which lets the messages that follow Close
    // run before the pointer and the customizing state are read.
    window->Close();
    olva::win::PumpMessages();
    EXPECT_EQ(BarCustomizingForm(), nullptr);
    EXPECT_FALSE(manager->IsCustomizing()) << "closing the window ends customizing";
}

TEST_F(QuickCustomizationTest, ThePressOnTheMarkThatClosesThePopupDoesNotOpenItAgain) {
    TovBar* bar = AddToolbar(Captions(30));
    ClickMark(bar);
    TovBarPopupControl* first = ovBarOpenQuickControl();
    ASSERT_NE(first, nullptr);
    // The weak link turns false once the popup is destroyed, so its end can be tested without
    // touching first, which dangles from then on.
    TWeakLink<TovBarPopupControl> firstAlive(first);
    ClickMark(bar);
    EXPECT_FALSE(firstAlive) << "the popup was freed";
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr) << "and no other opened";
    // The state need not be 0 here: the pointer still rests on the mark, and a mark under the
    // pointer has state 1. State 2 is the pressed one that goes with an open popup.
    EXPECT_NE(Window(bar)->GetMarkState(), 2);
    // The next press opens it as usual.
    ClickMark(bar);
    EXPECT_NE(ovBarOpenQuickControl(), nullptr);
    // A press elsewhere closes it too.
    Click(TPoint{300, 300});
    // The form covers (100, 100) to (500, 400), so (300, 300) is a point inside it away from the
    // toolbar at its top. The pointer has left the mark, which is why the state can be expected to
    // be exactly 0 this time.
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr);
    EXPECT_EQ(Window(bar)->GetMarkState(), 0);
}

// Resting on a toolbar's mark shows its hint, "More Buttons", after the hint's pause, 20 pixels under the
// pointer; moving on to a command takes it down, and pressing the mark opens the popup without it.
TEST_F(QuickCustomizationTest, RestingOnTheMarkShowsMoreButtonsUnderThePointer) {
    TovBar* bar = AddToolbar(Captions(30));
    TovBarControl* toolbar = Window(bar);
    ASSERT_TRUE(toolbar->HasMark());
    TovBarHintController& hints = TovBarHintController::Instance();
    // The text is empty while no hint window shows, so comparing it with "More Buttons" works
    // whether the hint is gone or another one has taken its place.
    const auto hintText = [&] {
        char text[128] = {};
        if (hints.IsWindowVisible()) ::GetWindowText(hints.Window()->Handle(), text, sizeof(text));
        return std::string(text);
    };
    const auto pointAt = [](const TPoint& P) {
        SetCursorPos(P.x, P.y);
        InjectMouse(MouseAction::Move, P.x, P.y);
        olva::win::PumpMessages();
    };
    const TPoint mark = Centre(toolbar->GetMarkScreenRect());
    pointAt(mark);
    ASSERT_EQ(toolbar->GetMarkState(), 1);
    EXPECT_TRUE(hints.Requested());
    EXPECT_EQ(hints.HintObject(), toolbar);
    EXPECT_FALSE(hints.IsWindowVisible()) << "not before the pause";
    Run(1100);
    ASSERT_TRUE(hints.IsWindowVisible());
    EXPECT_EQ(hintText(), "More Buttons");
    RECT shown{};
    GetWindowRect(hints.Window()->Handle(), &shown);
    EXPECT_EQ(shown.left, mark.x);
    EXPECT_EQ(shown.top, mark.y + 20);

    // On to the first command: the mark goes back to normal and its hint with it.
    TovBarItemControl* first = bar->ItemLinks()->Items(0)->Control();
    ASSERT_NE(first, nullptr);
    pointAt(Centre(toolbar->GetItemControlRect(first)));
    EXPECT_EQ(toolbar->GetMarkState(), 0);
    // This asks that the hint no longer belongs to the toolbar, not that there is none, because
    // the command now under the pointer may have requested its own.
    EXPECT_NE(hints.HintObject(), toolbar);
    EXPECT_NE(hintText(), "More Buttons");

    // Back on the mark and pressed: the popup opens and no hint stands over it.
    pointAt(mark);
    // The hint has to be standing again before the press, or the checks after it would pass
    // without the press having taken anything down.
    Run(1100);
    EXPECT_EQ(hintText(), "More Buttons");
    ClickMark(bar);
    ASSERT_NE(ovBarOpenQuickControl(), nullptr);
    EXPECT_FALSE(hints.IsWindowVisible());
    EXPECT_FALSE(hints.Requested());
    Click(TPoint{300, 300});
}

TEST_F(QuickCustomizationTest, ThePopupOpensUnderTheMarkAndKeepsInsideTheWorkArea) {
    // Work area 1920 x 1040 (a task bar below). A form near its right edge and one at its bottom.
    struct Case {
        const char* Name;
        TPoint FormAt;
        TovBarDockingStyle Style;
    };
    // The right-edge form spans 1510 to 1910, leaving 10 pixels beside it, and the bottom one
    // spans 740 to 1040, flush with the work area. The last form starts at 1860 and runs off the
    // screen, so its left dock leaves too little room for a popup on the right.
    const Case cases[] = {{"middle", {300, 200}, dsTop},
                          {"right edge", {1920 - 410, 200}, dsTop},
                          {"bottom", {300, 1040 - 300}, dsBottom},
                          {"left dock", {300, 200}, dsLeft},
                          {"left dock, right edge", {1920 - 60, 200}, dsLeft}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaceForm(c.FormAt.x, c.FormAt.y, 400, 300);
        TovBar* bar = AddToolbar(Captions(30), c.Style);
        bar->SetCaption("Bar" + std::to_string(index++));
        TovBarControl* toolbar = Window(bar);
        ASSERT_NE(toolbar, nullptr);
        ASSERT_TRUE(toolbar->HasMark());
        ClickMark(bar);
        TovBarPopupControl* popup = ovBarOpenQuickControl();
        ASSERT_NE(popup, nullptr);
        const TRect mark = toolbar->GetMarkScreenRect();
        const RECT r = WindowRect(popup);
        // These bounds hold for all five cases; the branches below then pin down the edge that
        // ties the popup to the mark in each.
        EXPECT_GT(r.right - r.left, 0);
        EXPECT_LE(r.right, 1920);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.bottom, 1040);
        const std::string name = c.Name;
        if (name == "middle") {
            EXPECT_EQ(r.top, mark.bottom) << "under the mark";
            EXPECT_EQ(r.right, mark.right) << "right-aligned with a docked toolbar's mark";
        } else if (name == "right edge") {
            EXPECT_EQ(r.top, mark.bottom);
            EXPECT_LE(r.right, 1920);
        } else if (name == "bottom") {
            EXPECT_EQ(r.bottom, mark.top) << "above the mark";
        } else if (name == "left dock") {
            EXPECT_EQ(r.left, mark.right) << "to the right of a vertical toolbar's mark";
            EXPECT_EQ(r.top, mark.top);
        } else {
            EXPECT_EQ(r.right, mark.left) << "to the left of the mark at the right edge";
        }
        // The popup is closed and the bar hidden, so the next case's toolbar does not share its
        // dock with this one.
        Window(bar)->SetMarkState(0);
        olva::win::PumpMessages();
        bar->SetVisible(false);
        olva::win::PumpMessages();
    }
}

TEST_F(QuickCustomizationTest, PlacementRulesOfTheBaseAndTheQuickControl) {
    // The pure arithmetic, against a work area of 0..1000 x 0..800 and a mark at (900, 100)-(911, 130).
    TovBarQuickControl control(manager);
    const TRect work{0, 0, 1000, 800};
    const TRect owner{900, 100, 911, 130};
    const TSize size{200, 150};
    TPoint p{};
    control.CalcPopupPosition(size, owner, p, 0);
    // Alignment 0 lines up the right edges, 911 - 200 = 711, and the top sits on the owner's
    // bottom, 130. Alignment 1 below lines up the left edges, giving 900.
    EXPECT_EQ(p.x, 711);
    EXPECT_EQ(p.y, 130);
    control.CalcPopupPosition(size, owner, p, 1);
    EXPECT_EQ(p.x, 900);
    // At x = 900 the popup would end at 1100, past the work area's 1000, so it moves to 1000 - 200
    // = 800. Its bottom, 130 + 150 = 280, fits, so y stays.
    control.AdjustPopupPosition(p, size, work, owner);
    EXPECT_EQ(p.x, 800) << "shifted left to the work area's right edge";
    EXPECT_EQ(p.y, 130);
    // Below this owner the popup would end at 730 + 150 = 880, past 800, so it flips to 700 - 150
    // = 550. Across it ends at 100 + 200 = 300 and keeps its x.
    const TRect low{100, 700, 111, 730};
    control.CalcPopupPosition(size, low, p, 1);
    control.AdjustPopupPosition(p, size, work, low);
    EXPECT_EQ(p.y, 550) << "above an owner near the bottom";
    EXPECT_EQ(p.x, 100);
}

TEST_F(QuickCustomizationTest, AMovedToolbarTakesItsPopupAlong) {
    TovBar* bar = AddToolbar(Captions(30));
    // Far enough from the screen's left edge that the popup needs no shifting.
    bar->SetFloatLeft(900);
    bar->SetFloatTop(300);
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    TovBarControl* toolbar = Window(bar);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->HasMark());
    // Pressed as the keyboard's mark helper presses it.
    toolbar->SetMarkState(2);
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr);
    const RECT before = WindowRect(popup);
    const RECT window = WindowRect(toolbar);
    // SWP_NOSIZE makes the two zero sizes ignored, so the window only moves. The offsets 40 and 25
    // differ, so a popup that mixed up the axes would be noticed.
    SetWindowPos(toolbar->Handle(), nullptr, window.left + 40, window.top + 25, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    olva::win::PumpMessages();
    ASSERT_EQ(ovBarOpenQuickControl(), popup);
    const RECT after = WindowRect(popup);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);
    TRect owner{};
    popup->GetOwnerRect(owner);
    // The popup's idea of its owner must follow as well, since a rectangle kept from before the
    // move would be 40 and 25 pixels off.
    EXPECT_EQ(owner, toolbar->GetMarkScreenRect());
}

TEST_F(QuickCustomizationTest, AFloatingToolbarsMarkOpensThePopupByMouseAndItsCaptionStillDrags) {
    TovBar* bar = AddToolbar(Captions(30));
    bar->SetFloatLeft(900);
    bar->SetFloatTop(300);
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    TovBarControl* toolbar = Window(bar);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->HasMark());
    const RECT before = WindowRect(toolbar);
    const TRect mark = toolbar->GetMarkScreenRect();
    ASSERT_LT(mark.top, before.top + 30) << "the mark lies in the caption strip";
    // Press and release queued together: a press taken for a drag would end at the release rather than
    // wait for it.
    const TPoint onMark = Centre(mark);
    // Click() would not do here, because it pumps messages between the press and the release.
    SetCursorPos(onMark.x, onMark.y);
    InjectMouse(MouseAction::Move, onMark.x, onMark.y);
    InjectMouse(MouseAction::LeftDown, onMark.x, onMark.y);
    InjectMouse(MouseAction::LeftUp, onMark.x, onMark.y);
    olva::win::PumpMessages();
    EXPECT_EQ(WindowRect(toolbar).left, before.left) << "the press on the mark moved nothing";
    EXPECT_EQ(WindowRect(toolbar).top, before.top);
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr) << "the mark opened the popup";
    EXPECT_EQ(toolbar->QuickPopup(), popup);
    const RECT popupRect = WindowRect(popup);
    EXPECT_TRUE(SaveScreenArea(RECT{std::min(popupRect.left, before.left) - 10, before.top - 10,
                                    std::max(popupRect.right, before.right) + 10,
                                    std::max(popupRect.bottom, before.bottom) + 10},
                               "completion/floating-mark-quick-popup.png"));
    ClickMark(bar);
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr) << "a second press closes it";

    // The caption beside the mark still moves the toolbar.
    const TPoint grip{(before.left + mark.left) / 2, (mark.top + mark.bottom) / 2};
    ASSERT_EQ(toolbar->LogicalHitTest(POINT{grip.x - before.left, grip.y - before.top}), HTCAPTION);
    SetCursorPos(grip.x, grip.y);
    InjectMouse(MouseAction::Move, grip.x, grip.y);
    InjectMouse(MouseAction::LeftDown, grip.x, grip.y);
    // The steps go to (-30, +20) and then (-60, +40) from the grip, and the release comes at the
    // second point, so the window should move by exactly -60 and 40. All of it is queued before
    // the pump, ready for the press to be handled as a drag.
    for (int step : {1, 2}) {
        InjectMouse(MouseAction::Move, grip.x - 30 * step, grip.y + 20 * step);
        // A key between two moves keeps the queue from merging them into one.
        olva::win::InjectKey(VK_SHIFT, true);
        olva::win::InjectKey(VK_SHIFT, false);
    }
    InjectMouse(MouseAction::LeftUp, grip.x - 60, grip.y + 40);
    olva::win::PumpMessages();
    EXPECT_EQ(bar->DockingStyle(), dsNone);
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr) << "a drag opens no popup";
    const RECT after = WindowRect(Window(bar));
    EXPECT_EQ(after.left - before.left, -60);
    EXPECT_EQ(after.top - before.top, 40);
}

TEST_F(QuickCustomizationTest, PictureOfAddOrRemoveButtonsOpen) {
    TovBar* bar =
        AddToolbar({"&Open",    "&Save",    "Cu&t",  "&Copy",      "&Paste", "&Undo",    "&Redo",
                    "&Find",    "&Replace", "&Mix",  "&Normalize", "&Echo",  "&Fade in", "Fade &out",
                    "&Silence", "&Amplify", "&Bass", "&Treble",    "&Delay", "&Chorus"});
    ClickMark(bar);
    TovBarPopupControl* popup = ovBarOpenQuickControl();
    ASSERT_NE(popup, nullptr);
    TCustomovBarControl* list = OpenList(popup);
    ASSERT_NE(list, nullptr);
    // One command unchecked, so both looks of an entry show.
    Click(Centre(list->GetItemControlRect(list->ItemLinks()->Items(2)->Control())));
    ASSERT_FALSE(bar->ItemLinks()->Items(2)->Visible());
    olva::win::PumpMessages();
    const RECT formRect = WindowRect(Window(bar));
    const RECT listRect = WindowRect(list);
    const RECT popupRect = WindowRect(popup);
    // The picture spans the toolbar, the popup and the list with 10 pixels around them. Its top
    // comes from the toolbar alone, which is docked at the top with the menus opening below it.
    const int left = std::min({formRect.left, listRect.left, popupRect.left}) - 10;
    const int top = formRect.top - 10;
    const int right = std::max({formRect.right, listRect.right, popupRect.right}) + 10;
    const int bottom = std::max(listRect.bottom, popupRect.bottom) + 10;
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    ASSERT_NE(screen, nullptr);
    TSurface picture(right - left, bottom - top);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Row(y)[x] = screen->Contains(left + x, top + y) ? screen->Row(top + y)[left + x] : 0;
    // The picture is saved to be looked at and is not compared with a stored one, so the test
    // fails here only when saving does.
    ASSERT_TRUE(SaveSurfaceToPng(picture, OutputPath("quick-customization.png")));
}

} // namespace
