// The Customize window on the headless screen with real toolbar windows: one window per process, the
// other managers' windows disabled while it is open and enabled again however it ends, the toolbar
// check boxes, the toolbar actions with their dialogs and message boxes answered by script, lists kept in
// step with the model, and pictures of the Toolbars and Commands pages.
#include "../BarsTestSupport.h"
#include "WindowPicture.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/InkExtent.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/customize/dialogs/BarNameDialog.h"
#include "ui/bars/customize/form/BarCustomizationForm.h"
#include "ui/bars/owner/BarOwnerMessages.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/PaintersInit.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

using namespace bars_test;
using olva::win::InjectKey;
using olva::win::InjectMouse;
using olva::win::MouseAction;
using olva::win::PumpMessages;

namespace {

// Drives a live Customize window with injected mouse and key input and compares the window, the
// manager and the toolbars after pumping messages. Commands that open a modal window do not return
// until it closes, so a test first queues script steps and then triggers the command. The
// application's idle handler offers the active form to the front step and drops that step once it
// reports success. Steps must therefore be queued before the trigger and in the order the windows
// appear. What the steps saw is kept in the fixture for checks afterwards.
class CustomizationFormTest : public BarsTest {
protected:
    // The base fixture runs first because the window placed and shown here is its form. Painters
    // and the bar window factory are in place before the manager is made.
    void SetUp() override {
        BarsTest::SetUp();
        uiPaintersInitialize();
        ovSetBarWindowFactory(ovBarWindows());
        form->SetBounds(420, 60, 500, 400);
        form->Show();
        PumpMessages();
        manager = MakeManager();
        // Idle handling is the one place the script can run while a modal loop holds the test's
        // own call stack.
        Application()->OnIdle = TIdleEvent(
            [this](TObject*, bool& ADone) {
                // In the VCL a false ADone makes the application ask for idle again instead of
                // waiting for the next message, so a step whose window is not up yet gets another
                // try.
                ADone = false;
                if (steps.empty()) return;
                TCustomForm* active = Screen()->ActiveForm();
                // A step that answers false stays at the front, and later steps wait behind it
                // even if their window is the one showing.
                if (active == nullptr || !steps.front()(active)) return;
                // The step is removed only after it has run. It merely queues its keys, so they
                // are handled when the modal loop takes messages again, with the following step
                // already at the front.
                steps.pop_front();
            },
            this);
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken off before the windows go and before
        // anything pumps messages again.
        Application()->OnIdle = nullptr;
        delete otherForm;
        delete form;
        // The form belongs to the base fixture, whose TearDown still follows, so the freed pointer
        // is not left in it.
        form = nullptr;
        // Lets messages left over from destroying the windows run while the painters are still
        // initialized.
        PumpMessages();
        uiPaintersFinalize();
        BarsTest::TearDown();
    }
    // Makes a bar with three buttons in category 0, named after the bar: "One" gets "One 1", "One
    // 2" and "One 3". AOwner is the component owner of the buttons, so they are freed with that
    // form.
    TovBar* AddToolbar(TovBarManager* AManager, TComponent* AOwner, const std::string& ACaption) {
        TovBar* bar = AManager->AddToolbar(false, false);
        bar->SetCaption(ACaption);
        for (int i = 0; i < 3; ++i) {
            auto* button = new TovBarButton(AOwner);
            button->SetCaption(ACaption + " " + std::to_string(i + 1));
            button->SetCategory(0);
            bar->ItemLinks()->AddItem(button);
        }
        PumpMessages();
        return bar;
    }
    // A second window with its own manager and a floating toolbar.
    void MakeOtherManager() {
        // The form has no owner, so the test or TearDown must delete it. The manager is created
        // with the form as its owner and goes with it.
        otherForm = new TForm(nullptr);
        otherForm->SetBounds(40, 500, 300, 200);
        otherForm->Show();
        otherManager = new TovBarManager(otherForm);
        otherBar = AddToolbar(otherManager, otherForm, "Other");
        // dsNone takes the bar out of its dock, which gives the tests a floating window to check
        // apart from its form.
        otherBar->ChangeDockingStyle(dsNone, nullptr);
        PumpMessages();
    }
    static TovBarCustomizationForm* CustomizeForm() {
        // Gives null both when no Customize window is open and when the open one is of another
        // class; the tests use the first case to see whether Open worked.
        return dynamic_cast<TovBarCustomizationForm*>(BarCustomizingForm());
    }
    void Open() {
        manager->SetIsCustomizing(true);
        PumpMessages();
        // ASSERT_NE can stand only in a function returning void, and on failure it returns from
        // Open, not from the calling test.
        ASSERT_NE(nullptr, CustomizeForm());
    }
    static POINT CentreOf(TWinControl* AControl) {
        // Half the control's own size, then turned into screen coordinates, which is what the
        // injected mouse input takes.
        POINT p{AControl->Width() / 2, AControl->Height() / 2};
        ClientToScreen(AControl->Handle(), &p);
        return p;
    }
    static void ClickAt(POINT P) {
        // The cursor is moved first so that the press lands on the window under P. The single pump
        // at the end handles the move, press and release in order.
        InjectMouse(MouseAction::Move, P.x, P.y);
        InjectMouse(MouseAction::LeftDown, P.x, P.y);
        InjectMouse(MouseAction::LeftUp, P.x, P.y);
        PumpMessages();
    }
    // A point of a list entry: ADx pixels from the entry's left edge, at its middle.
    static POINT EntryPoint(TListBox* AList, int AIndex, int ADx) {
        // ItemRect is relative to the list's client area, so the point still has to be converted
        // to the screen.
        const RECT r = AList->ItemRect(AIndex);
        POINT p{r.left + ADx, (r.top + r.bottom) / 2};
        ClientToScreen(AList->Handle(), &p);
        return p;
    }
    static void Press(int AKey) {
        // The key goes to whatever window has the focus, so tests focus the list before pressing.
        InjectKey(AKey, true);
        InjectKey(AKey, false);
        PumpMessages();
    }
    // Script steps, run while a modal window waits; each answers true when it has done its part.
    void WhenMessageBox(int AKey) {
        // The key is captured by value because the step runs long after this call has returned.
        // The fixture is captured to record the box's text.
        steps.push_back([this, AKey](TCustomForm* AActive) {
            const std::string text = MessageBoxText(AActive);
            // An empty text means the active form is not a message box; the step waits for a later
            // idle call.
            if (text.empty()) return false;
            boxTexts.push_back(text);
            InjectKey(AKey, true);
            InjectKey(AKey, false);
            return true;
        });
    }
    void WhenNameDialog(const std::string& AName, int AKey) {
        steps.push_back([this, AName, AKey](TCustomForm* AActive) {
            auto* dialog = dynamic_cast<TovBarNameEd*>(AActive);
            // The cast fails while another window is active, such as the message box that reports
            // a duplicate, so the step cannot type into the wrong window.
            if (dialog == nullptr) return false;
            dialog->EName->SetText(AName);
            // Read after the new text is set, so it tells whether the dialog accepts AName and not
            // the name it opened with.
            okEnabled.push_back(dialog->BOK->Enabled());
            InjectKey(AKey, true);
            InjectKey(AKey, false);
            return true;
        });
    }
    void SavePicture(TCustomForm* AForm, const std::string& AName) {
        customform_test::SaveWindowPicture(AForm->Handle(), AName);
    }

    // Null after the test has freed the manager itself; code that uses it after that has to check.
    TovBarManager* manager = nullptr;
    // Deleted and cleared by a test that needs a fresh one for each pass. TearDown deletes what is
    // left, and deleting null does nothing.
    TForm* otherForm = nullptr;
    TovBarManager* otherManager = nullptr;
    TovBar* otherBar = nullptr;
    // First in, first out: the front step is the only one offered the active form.
    std::deque<std::function<bool(TCustomForm*)>> steps;
    // One text for each message box answered by a step, in the order they were shown.
    std::vector<std::string> boxTexts;
    // One entry for each name dialog step, whether or not its key closed the dialog.
    std::vector<bool> okEnabled;
};

// The ways the window can end: its own button, the system close command, a call from code, and the
// loss of the manager it customizes.
enum class EndWay { CloseButton, CloseBox, ShowFalse, ManagerFreed };

// Disabling other windows is a process-wide side effect, so each way out has to undo it. A way
// that skipped it would leave the other manager's windows dead to input. One loop runs the same
// checks for the four ways.
TEST_F(CustomizationFormTest, OtherWindowsAreDisabledWhileOpenAndEnabledAgainHoweverItEnds) {
    for (EndWay way : {EndWay::CloseButton, EndWay::CloseBox, EndWay::ShowFalse, EndWay::ManagerFreed}) {
        SCOPED_TRACE(static_cast<int>(way));
        // ManagerFreed leaves the pointer null, so a pass that follows it needs a new manager.
        if (manager == nullptr) manager = MakeManager();
        TovBar* own = AddToolbar(manager, form, "Own");
        // Floated so that the customized manager also has a separate window, which must stay
        // enabled while the other manager's is disabled.
        own->ChangeDockingStyle(dsNone, nullptr);
        MakeOtherManager();
        // The window handles are taken before opening, so the later checks ask about the same
        // windows that were there beforehand.
        HWND otherFloating = otherBar->GetControl()->Handle();
        HWND ownFloating = own->GetControl()->Handle();
        ASSERT_NE(nullptr, otherFloating);
        Open();
        EXPECT_FALSE(IsWindowEnabled(otherFloating)) << "another manager's floating toolbar";
        EXPECT_FALSE(IsWindowEnabled(otherForm->Handle())) << "another manager's form";
        EXPECT_TRUE(IsWindowEnabled(ownFloating)) << "the customized toolbars take drops";
        EXPECT_TRUE(IsWindowEnabled(form->Handle())) << "its docked toolbars take drops";
        EXPECT_TRUE(IsWindowEnabled(CustomizeForm()->Handle()));

        switch (way) {
        case EndWay::CloseButton:
            ClickAt(CentreOf(CustomizeForm()->BClose));
            break;
        case EndWay::CloseBox:
            // The same command the system issues for a window's close box. It is posted, so
            // nothing happens until the pump below.
            PostMessage(CustomizeForm()->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            PumpMessages();
            break;
        case EndWay::ShowFalse:
            ShowBarCustomizingForm(manager, false);
            PumpMessages();
            break;
        case EndWay::ManagerFreed:
            // The manager is destroyed while its window is still open, so the window has to close
            // without being asked through the manager.
            delete manager;
            manager = nullptr;
            PumpMessages();
            break;
        }
        EXPECT_EQ(nullptr, BarCustomizingForm());
        // After ManagerFreed there is no manager left to ask, only the windows.
        if (manager != nullptr) {
            EXPECT_FALSE(manager->IsCustomizing());
            EXPECT_EQ(nullptr, manager->Designer())
                << "the run-time selection controller left with the window";
        }
        EXPECT_TRUE(IsWindowEnabled(otherForm->Handle()));
        EXPECT_TRUE(IsWindowEnabled(otherFloating)) << "another manager's floating toolbar";
        EXPECT_TRUE(IsWindowEnabled(otherForm->Handle())) << "another manager's form";
        delete otherForm;
        // Cleared so that TearDown does not delete it a second time; the next pass makes another
        // form, manager and bar.
        otherForm = nullptr;
        PumpMessages();
    }
}

TEST_F(CustomizationFormTest, OnlyOneCustomizeWindowExistsInTheProcess) {
    AddToolbar(manager, form, "Standard");
    MakeOtherManager();
    Open();
    TovBarCustomCustomizationForm* first = BarCustomizingForm();
    // The refusal is silent: the call returns normally, and the proof is that the window, its
    // manager and the second manager's state stay as they were.
    otherManager->SetIsCustomizing(true);
    PumpMessages();
    EXPECT_EQ(first, BarCustomizingForm());
    EXPECT_FALSE(otherManager->IsCustomizing()) << "opening while another manager customizes is ignored";
    EXPECT_EQ(manager, BarCustomizingForm()->BarManager());
}

// The check box square is as wide as the entry is high, so the horizontal offset of a click
// decides between toggling and selecting.
TEST_F(CustomizationFormTest, TheCheckBoxShowsAndHidesABarAndBeepsForOneThatMayNotClose) {
    TovBar* one = AddToolbar(manager, form, "One");
    TovBar* fixed = AddToolbar(manager, form, "Fixed");
    fixed->SetAllowClose(false);
    TovBar* hidden = AddToolbar(manager, form, "Hidden");
    // Hidden is a different thing from not visible: of the three bars made, this one is left out
    // of the list, which gives a count of 2.
    hidden->SetHidden(true);
    Open();
    TListBox* list = CustomizeForm()->lbBarsList;
    ASSERT_EQ(2, list->Count()) << "hidden bars are not listed at run time";
    EXPECT_EQ("One", list->Items()->Strings(0));
    EXPECT_EQ(one, list->Items()->Objects(0));

    // 4 pixels from the left edge falls inside the square.
    ClickAt(EntryPoint(list, 0, 4));
    EXPECT_FALSE(one->Visible()) << "a click in the square";
    // One entry height passes the square, and 20 more pixels land on the name. The bar was just
    // hidden, so a wrong toggle would show it again.
    ClickAt(EntryPoint(list, 0, list->ItemHeight() + 20));
    EXPECT_FALSE(one->Visible()) << "a single click beside the square only selects";
    // The count is a running total, so the test compares it with its value just before the click.
    const int beeps = olva::win::BeepCount();
    ClickAt(EntryPoint(list, 1, 4));
    EXPECT_TRUE(fixed->Visible());
    EXPECT_EQ(beeps + 1, olva::win::BeepCount());

    // Space acts on the focused entry, so both the focus and the item index are set before the
    // key.
    list->SetFocus();
    list->SetItemIndex(0);
    Press(VK_SPACE);
    EXPECT_TRUE(one->Visible()) << "Space toggles the focused bar";
}

TEST_F(CustomizationFormTest, NewAsksANameRefusesADuplicateAndCancelMakesNothing) {
    AddToolbar(manager, form, "Standard");
    Open();
    TListBox* list = CustomizeForm()->lbBarsList;
    // This count is also the index the new bar will have, since a new bar goes to the end; with
    // one bar before, the new one is at 1.
    const int bars = manager->Bars()->Count();

    WhenNameDialog("", VK_RETURN); // OK is disabled: Enter does nothing
    // The refused empty name left the dialog open, so this step finds the same command still
    // waiting for a name.
    WhenNameDialog("Standard", VK_RETURN);
    WhenMessageBox(VK_RETURN);
    // After the duplicate message is dismissed the user is asked again, and a free name ends the
    // command.
    WhenNameDialog("Mixing", VK_RETURN);
    list->SetFocus();
    // Insert in the list starts the New command. Press returns after the whole dialog sequence has
    // ended, so the results can be checked right below.
    Press(VK_INSERT);
    // Three name steps ran: the empty name, the duplicate and the accepted one. The message box
    // adds nothing here.
    ASSERT_EQ(3u, okEnabled.size());
    EXPECT_FALSE(okEnabled[0]) << "OK is disabled for an empty name";
    ASSERT_EQ(1u, boxTexts.size());
    EXPECT_EQ("A toolbar named 'Standard' already exists. Type another name.", boxTexts[0]);
    ASSERT_EQ(bars + 1, manager->Bars()->Count());
    TovBar* made = manager->Bars()->GetItem(bars);
    EXPECT_EQ("Mixing", made->Caption());
    EXPECT_NE(-1, list->Items()->IndexOf("Mixing"));

    WhenNameDialog("Never", VK_ESCAPE);
    CustomizeForm()->aNewToolBar->Execute();
    PumpMessages();
    EXPECT_EQ(bars + 1, manager->Bars()->Count()) << "Cancel makes nothing";
}

TEST_F(CustomizationFormTest, RenameIsRefusedForPredefinedBarsAndTheOwnCaptionIsAccepted) {
    TovBar* predefined = AddToolbar(manager, form, "Standard");
    // Only the first bar is predefined, so the Rename action must change its state as the
    // selection moves from entry 0 to entry 1.
    predefined->SetPredefined(true);
    TovBar* mine = AddToolbar(manager, form, "Mine");
    Open();
    TovBarCustomizationForm* customize = CustomizeForm();
    customize->lbBarsList->SetFocus();
    ClickAt(EntryPoint(customize->lbBarsList, 0, 40));
    EXPECT_FALSE(customize->aRenameToolBar->Enabled());
    ClickAt(EntryPoint(customize->lbBarsList, 1, 40));
    EXPECT_TRUE(customize->aRenameToolBar->Enabled());
    // Two steps for two separate Execute calls: accepting "Mine" ends the first dialog, and the
    // second step waits for the next one.
    WhenNameDialog("Mine", VK_RETURN);
    WhenNameDialog("Mine too", VK_RETURN);
    customize->aRenameToolBar->Execute();
    EXPECT_EQ("Mine", mine->Caption()) << "its own caption is no duplicate";
    EXPECT_TRUE(boxTexts.empty());
    customize->aRenameToolBar->Execute();
    PumpMessages();
    EXPECT_EQ("Mine too", mine->Caption());
    EXPECT_EQ("Mine too", customize->lbBarsList->Items()->Strings(1)) << "the entry follows the model";
}

TEST_F(CustomizationFormTest, DeleteAsksAndOnlyOkDeletesThenTheNextBarIsSelected) {
    AddToolbar(manager, form, "One");
    TovBar* two = AddToolbar(manager, form, "Two");
    TovBar* three = AddToolbar(manager, form, "Three");
    Open();
    TListBox* list = CustomizeForm()->lbBarsList;
    // 40 pixels in is meant to hit the name, so the click selects "Two" without toggling its
    // visibility.
    ClickAt(EntryPoint(list, 1, 40));
    ASSERT_EQ(two, list->Items()->Objects(list->ItemIndex()));
    WhenMessageBox(VK_ESCAPE);
    Press(VK_DELETE);
    EXPECT_EQ(3, manager->Bars()->Count()) << "Cancel keeps the bar";
    ASSERT_EQ(1u, boxTexts.size());
    EXPECT_EQ("Are you sure you want to delete the 'Two' toolbar?", boxTexts[0]);
    WhenMessageBox(VK_RETURN);
    // The message box had the focus in between, and the next Delete has to reach the list.
    list->SetFocus();
    Press(VK_DELETE);
    EXPECT_EQ(2, manager->Bars()->Count());
    ASSERT_EQ(2, list->Count());
    // "Three" moves from index 2 to index 1, the place the deleted bar had, and the selection
    // stays at that place.
    EXPECT_EQ(three, list->Items()->Objects(list->ItemIndex())) << "the entry after the deleted one";
}

TEST_F(CustomizationFormTest, ListsFollowTheModelAndTheCommandsPageShowsTheCategory) {
    TovBar* standard = AddToolbar(manager, form, "Standard");
    Open();
    TovBarCustomizationForm* customize = CustomizeForm();
    // Changes are made on the model directly, not through the window, so the list can be right
    // only if the window hears of them.
    manager->AddToolbar(false, false);
    PumpMessages();
    EXPECT_EQ(2, customize->lbBarsList->Count()) << "a toolbar made meanwhile";
    standard->SetCaption("Main");
    PumpMessages();
    EXPECT_EQ("Main", customize->lbBarsList->Items()->Strings(0));

    customize->ShowCommandsPage();
    PumpMessages();
    ASSERT_GE(customize->lbCategories->Count(), 1);
    EXPECT_EQ(0, customize->lbCategories->ItemIndex());
    // At least the three buttons that AddToolbar put into category 0, the category selected when
    // the page opens.
    EXPECT_GE(customize->lbItems->Count(), 3);
    EXPECT_EQ(22, customize->lbItems->ItemHeight());
}

TEST_F(CustomizationFormTest, PicturesOfTheToolbarsAndCommandsPages) {
    AddToolbar(manager, form, "Standard");
    TovBar* fixed = AddToolbar(manager, form, "Formatting");
    fixed->SetAllowClose(false);
    TovBar* off = AddToolbar(manager, form, "Effects");
    // A bar that is not visible keeps its entry, unlike a hidden one; "Effects" is therefore entry
    // 2 below.
    off->SetVisible(false);
    Open();
    TovBarCustomizationForm* customize = CustomizeForm();
    customize->SetBounds(40, 40, customize->Width(), customize->Height());
    PumpMessages();
    SavePicture(customize, "customize-toolbars.png");
    {
        // The toolbars' names are in the list's own font: "Effects" is no wider than that font makes it.
        TListBox* list = customize->lbBarsList;
        // Reads the composed screen rather than asking the list, so the check covers what was
        // really drawn.
        const std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        ASSERT_NE(screen, nullptr);
        const RECT item = list->ItemRect(2);
        POINT origin{0, 0};
        ClientToScreen(list->Handle(), &origin);
        // Right of the check box (as wide as the entry is high).
        const int textLeft = item.left + (item.bottom - item.top) + 2;
        // DarkInk gets screen coordinates, so the list's origin is added to the entry's rectangle.
        // Starting past the square keeps the check mark out of the measured width.
        const test_ink::TInkExtent ink = test_ink::DarkInk(*screen, origin.x + textLeft, origin.y + item.top,
                                                           origin.x + item.right, origin.y + item.bottom);
        // Without this check an empty area, having no width, would pass the comparison below.
        ASSERT_TRUE(ink.Any()) << "no name drawn";
        EXPECT_LE(ink.Width(), uiMeasureTextExtent(list->Font(), "Effects").cx);
    }
    customize->ShowCommandsPage();
    PumpMessages();
    customize->lbItems->SetItemIndex(1);
    customize->lbItems->Invalidate();
    PumpMessages();
    SavePicture(customize, "customize-commands.png");
    // The right edge of Close lies within the client area, so the button is not cut off.
    EXPECT_TRUE(customize->BClose->Left() + customize->BClose->Width() <= customize->ClientWidth());
}

TEST_F(CustomizationFormTest, TheWindowFollowsItsOwnersMovesHidesAndComesBackWithIt) {
    AddToolbar(manager, form, "Standard");
    Open();
    TovBarCustomizationForm* customize = CustomizeForm();
    RECT before{};
    ::GetWindowRect(customize->Handle(), &before);
    // The size is passed unchanged, so the Customize window has a pure move of 30 and 20 pixels to
    // follow.
    form->SetBounds(form->Left() + 30, form->Top() + 20, form->Width(), form->Height());
    PumpMessages();
    RECT after{};
    ::GetWindowRect(customize->Handle(), &after);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left) << "moved, not sized";

    form->Hide();
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(customize->Handle())) << "hidden with its owner";
    form->Show();
    PumpMessages();
    EXPECT_TRUE(::IsWindowVisible(customize->Handle())) << "and back with it";
    // The owner was shown by the user's action, so the Customize window must come back without
    // becoming the active window.
    EXPECT_NE(::GetActiveWindow(), customize->Handle()) << "without taking the activation";
}

TEST_F(CustomizationFormTest, AMinimizedOwnerGivesTheWindowBackWhereItWas) {
    AddToolbar(manager, form, "Standard");
    Open();
    TovBarCustomizationForm* customize = CustomizeForm();
    RECT before{};
    ::GetWindowRect(customize->Handle(), &before);
    // A minimized owner stands at its icon's place: no move the window follows.
    ::ShowWindow(form->Handle(), SW_MINIMIZE);
    ::SetWindowPos(form->Handle(), nullptr, 0, 1000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    ASSERT_TRUE(::IsIconic(form->Handle()));
    RECT meanwhile{};
    ::GetWindowRect(customize->Handle(), &meanwhile);
    // The owner was put at (0, 1000) while minimized; a window that followed that change would no
    // longer be at its old left and top.
    EXPECT_EQ(meanwhile.left, before.left) << "not taken to the icon's place";
    EXPECT_EQ(meanwhile.top, before.top);
    ::ShowWindow(form->Handle(), SW_RESTORE);
    PumpMessages();
    RECT after{};
    ::GetWindowRect(customize->Handle(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // A move after the restore is still followed.
    form->SetBounds(form->Left() + 30, form->Top() + 20, form->Width(), form->Height());
    PumpMessages();
    ::GetWindowRect(customize->Handle(), &after);
    // Measured from the place before minimizing: neither the minimize nor the restore may have
    // left an offset behind.
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
}

TEST_F(CustomizationFormTest, WhileTheWindowIsActiveTheCustomizedFormKeepsItsActiveCaption) {
    AddToolbar(manager, form, "Standard");
    Open();
    std::vector<WPARAM> ncActivations;
    // The old procedure is kept because the hook passes each message on to it, and it is put back
    // afterwards.
    TControl::TWndMethod previous = form->WindowProc;
    form->WindowProc = [&](TMessage& AMessage) {
        if (AMessage.Msg == WM_NCACTIVATE) ncActivations.push_back(AMessage.WParam);
        previous(AMessage);
    };
    ::SetActiveWindow(CustomizeForm()->Handle());
    PumpMessages();
    // The hook refers to local variables of this test, so it must be gone before they are.
    form->WindowProc = previous;
    ASSERT_FALSE(ncActivations.empty());
    // A form that loses activation is first told to draw an inactive caption. Earlier entries may
    // therefore be FALSE, and the last one decides what the user sees.
    EXPECT_EQ(ncActivations.back(), static_cast<WPARAM>(TRUE)) << "the last word on the caption: active";
}

TEST_F(CustomizationFormTest, TheWheelScrollsTheListUnderTheCursorAndHelpAsksForTheTopic) {
    TovBar* bar = AddToolbar(manager, form, "Standard");
    // Together with the bar's own three buttons this makes 33 commands in category 0, enough for
    // the list to scroll.
    for (int i = 0; i < 30; ++i) {
        auto* button = new TovBarButton(form);
        button->SetCaption("Command " + std::to_string(i));
        button->SetCategory(0);
        bar->ItemLinks()->AddItem(button);
    }
    Open();
    TovBarCustomizationForm* customize = CustomizeForm();
    customize->ShowCommandsPage();
    PumpMessages();
    // The focus is put on the other list on purpose: wheel input that went to the focused control
    // would scroll the categories instead.
    customize->lbCategories->SetFocus();
    PumpMessages();
    ASSERT_EQ(customize->ActiveControl(), customize->lbCategories);
    ASSERT_EQ(customize->lbItems->TopIndex(), 0);
    const POINT over = CentreOf(customize->lbItems);
    InjectMouse(MouseAction::Move, over.x, over.y);
    // One notch down moves the top entry from 0 to 3; the opposite notch further below brings it
    // back to 0.
    InjectMouse(MouseAction::Wheel, over.x, over.y, -WHEEL_DELTA);
    PumpMessages();
    EXPECT_EQ(customize->lbItems->TopIndex(), 3) << "the system's three lines, on the list under the cursor";
    EXPECT_EQ(customize->lbCategories->TopIndex(), 0);
    InjectMouse(MouseAction::Wheel, over.x, over.y, WHEEL_DELTA);
    PumpMessages();
    EXPECT_EQ(customize->lbItems->TopIndex(), 0);

    std::vector<int> topics;
    // Stands in for the help system and collects the requested topics.
    ovSetBarHelpHandler([&](int AContext, const TPoint* APopup) {
        topics.push_back(AContext);
        EXPECT_EQ(APopup, nullptr) << "the topic, not a popup";
    });
    int handlerCalls = 0;
    manager->OnHelpButtonClick = TNotifyEvent([&](TObject*) { ++handlerCalls; }, this);
    // Without a help context the manager's event still fires but no topic is requested; with 77
    // set both happen. That gives two event calls and one topic.
    customize->HelpButtonClick();
    EXPECT_TRUE(topics.empty()) << "no help context: no topic";
    manager->HelpContext = 77;
    customize->HelpButtonClick();
    // The handler refers to the local topics vector and is installed globally, so it is removed
    // before the test ends.
    ovSetBarHelpHandler(nullptr);
    EXPECT_EQ(handlerCalls, 2);
    EXPECT_EQ(topics, std::vector<int>{77});
}

} // namespace
