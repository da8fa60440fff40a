// The control container item on real bar windows of the headless screen: the hosted control sits in the
// item's host form, a child of the toolbar (or menu) window at the item's place; a control belongs to one
// item of a manager; a resized control re-lays out its bars; a bar that goes leaves the control hidden
// and without parent window; a freed control leaves a placeholder. Pictures under bars/extitems/.
#include "tests/ui/bars/extitems/RealBarWindowsTest.h"
#include "tests/ui/bars/skin/TestSkinPainter.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/PaintBox.h"
#include "platform/vcl/TrackBar.h"
#include "platform/win/Painting.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/extitems/BarControlContainerItem.h"
#include "ui/bars/extitems/ControlContainerControl.h"
#include "ui/bars/extitems/ExtItemsUnit.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"

using namespace bars_test;

namespace {

// Hosts a track bar or a paint box in container items and follows it as bars and menus are made,
// painted, resized and removed. Container makes the item, and ToolbarWith puts it between two
// buttons and ends in Settle, because the host form gets its place only while a bar paints. The
// tests then compare real window parents and rectangles with the bounds of the item's control. A
// test that changes a bar later has to settle again before it looks at the new layout.
class ControlContainerItemTest : public RealBarWindowsTest {
protected:
    void SetUp() override {
        RealBarWindowsTest::SetUp();
        volume = new TTrackBar(form);
        volume->SetName("VolumeTrackBar");
        // Away from the docks: at design time it stays on the form.
        volume->SetBounds(20, 300, 120, 26);
        // The size of 120 by 26 set above is what the toolbar test later expects of the item's
        // place. The form is only the first parent: once a bar shows the item, the track bar sits
        // in the host form.
        volume->SetParent(form);
    }
    TovBarButton* Button(const std::string& ACaption) {
        auto* button = new TovBarButton(form);
        button->SetCaption(ACaption);
        return button;
    }
    // The name is part of what is tested, as the placeholder shows it. A test that makes several
    // named items on one form passes its own, because component names must be unique within their
    // owner.
    TovBarControlContainerItem* Container(TControl* AControl, const std::string& AName = "VolumeItem") {
        auto* item = new TovBarControlContainerItem(form);
        item->SetName(AName);
        item->SetControl(AControl);
        return item;
    }
    // A docked toolbar with a button, the item and a button after it, painted.
    TovBar* ToolbarWith(TovBarItem* AItem) {
        // The order of adding fixes the indexes the tests use: 0 is Play, 1 the given item, 2
        // Stop. Calling this twice with the same item gives two bars that each link to it.
        TovBar* bar = manager->AddToolbar(false, false);
        bar->SetCaption("Playback");
        bar->ItemLinks()->AddItem(Button("Play"));
        bar->ItemLinks()->AddItem(AItem);
        bar->ItemLinks()->AddItem(Button("Stop"));
        Settle();
        return bar;
    }
    // Null when the bar has no window, or one of another kind, so callers can test for both at
    // once.
    static TovBarControl* Window(TovBar* ABar) { return dynamic_cast<TovBarControl*>(ABar->GetControl()); }
    // Reads the link anew on each call. Fetch the control again after a Settle, since a new layout
    // may have replaced it.
    static TovBarItemControl* ControlOf(TovBar* ABar, int AIndex) {
        return ABar->ItemLinks()->Items(AIndex)->Control();
    }
    // Lets the bars lay out and paint (the item places its form while its bar paints).
    void Settle() {
        // The first pump handles pending layout work, the redraw then paints each bar and its
        // child windows at once, and the second pump handles what the painting has posted.
        olva::win::PumpMessages();
        for (int i = 0; i < manager->Bars()->Count(); ++i)
            if (TovBarControl* window = Window(manager->Bars()->GetItem(i)); window && window->Handle())
                ::RedrawWindow(window->Handle(), nullptr, nullptr,
                               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        olva::win::PumpMessages();
    }
    // Gives the window's rectangle in the parent's client coordinates, the same ones the item
    // control's bounds use. Mapping from a null window means from the screen, and the RECT is
    // passed as two points. With the parent's client origin at 110,130, a window at 160,135 comes
    // out at 50,5.
    static TRect WindowRectIn(HWND AWnd, HWND AParent) {
        RECT r{};
        ::GetWindowRect(AWnd, &r);
        ::MapWindowPoints(nullptr, AParent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // Owned by the form. A test that frees it early sets this to null.
    TTrackBar* volume = nullptr;
};

} // namespace

TEST_F(ControlContainerItemTest, TheUnitRegistersTheItemWithItsControl) {
    EXPECT_EQ(BarItemList()->ItemControlClassOf(typeid(TovBarControlContainerItem)),
              &ovBarControlContainerControlClass);
    // Takes the registration away and puts it back below, as the registry is shared with the tests
    // that follow. The checks between are non-fatal, so the restoring call is reached even if one
    // fails.
    ovBarExtItemsEnd();
    EXPECT_EQ(BarItemList()->ItemControlClassOf(typeid(TovBarControlContainerItem)), nullptr);
    ovBarExtItemsStart();
}

TEST_F(ControlContainerItemTest, TheControlSitsInAChildFormOfTheToolbarAtTheItemsPlace) {
    TovBarControlContainerItem* item = Container(volume);
    TovBar* bar = ToolbarWith(item);
    TovBarControl* window = Window(bar);
    ASSERT_NE(window, nullptr);
    TovBarItemControl* control = ControlOf(bar, 1);
    ASSERT_NE(control, nullptr);
    // The item takes exactly the track bar's own size, with no border added.
    const TRect place = control->GetBoundsRect();
    EXPECT_EQ(uiWidthOfRect(place), 120);
    EXPECT_EQ(uiHeightOfRect(place), 26);

    TPlaceForm* host = item->PlaceForm();
    ASSERT_TRUE(host->HandleAllocated());
    EXPECT_EQ(::GetParent(host->Handle()), window->Handle());
    // GetParent also returns the owner of a popup window, so the check above would not prove a
    // child by itself; the style bit does.
    EXPECT_NE(::GetWindowLong(host->Handle(), GWL_STYLE) & WS_CHILD, 0) << "a child, not a popup of its own";
    EXPECT_TRUE(::IsWindowVisible(host->Handle()));
    EXPECT_TRUE(uiSameRect(WindowRectIn(host->Handle(), window->Handle()), place));
    EXPECT_EQ(volume->Parent(), host);
    EXPECT_TRUE(uiSameRect(volume->BoundsRect(), TRect{0, 0, 120, 26})) << "it fills the host form";
    EXPECT_TRUE(::IsWindowVisible(volume->Handle()));
    EXPECT_NE(::GetActiveWindow(), host->Handle()) << "placing never activates";

    // The hosted control takes no clicks of the bar: it handles its own.
    EXPECT_FALSE(control->CanClick());
    EXPECT_FALSE(control->CanSelect());
    EXPECT_FALSE(item->IsShortCutSupported());

    const RECT frame = window->ScreenBounds();
    SaveScreenPart(uiGrowRect(frame, 4, 4), "container-trackbar-office11.png");
    // In the test skin the host form paints the skin's toolbar under the control.
    skin_test::TTestSkinPainter skin;
    // The window is given the address of a local painter, so it must be reset to null before this
    // test returns. Keep fatal assertions out of the lines between.
    window->SetPainter(&skin);
    window->RebuildBar(true);
    Settle();
    // Rebuilding the bar's controls for the new painter must leave the host form in the same
    // window.
    EXPECT_EQ(::GetParent(host->Handle()), window->Handle());
    SaveScreenPart(uiGrowRect(window->ScreenBounds(), 4, 4), "container-trackbar-testskin.png");
    window->SetPainter(nullptr);
}

TEST_F(ControlContainerItemTest, AControlBelongsToOneItemOfAManager) {
    TovBarControlContainerItem* first = Container(volume);
    auto* second = new TovBarControlContainerItem(form);
    try {
        // Must throw; getting past this line is the failure. The checks after the catch make sure
        // that the refused call changed neither item.
        second->SetControl(volume);
        ADD_FAILURE() << "the same control was taken twice";
    } catch (const EovException& e) {
        EXPECT_EQ(e.Message(),
                  "You cannot assign the same control to more than one TovBarControlContainerItem");
    }
    EXPECT_EQ(second->Control(), nullptr);
    EXPECT_EQ(first->Control(), volume);

    // Another manager's item may take it.
    auto* otherForm = TCustomForm::New<TForm>(nullptr);
    // An item finds its manager through the form that owns it, as the check below shows. That puts
    // this item under a different manager from the first one, so the rule against sharing does not
    // apply.
    auto* otherManager = new TovBarManager(otherForm);
    auto* foreign = new TovBarControlContainerItem(otherForm);
    EXPECT_EQ(foreign->BarManager(), otherManager);
    foreign->SetControl(volume);
    EXPECT_EQ(foreign->Control(), volume);
    // Lets go of the track bar before the other form and its item are deleted; the first item
    // still refers to it.
    foreign->SetControl(nullptr);
    delete otherForm;
}

TEST_F(ControlContainerItemTest, AResizedControlReLaysOutTheBarsThatShowIt) {
    // A paint box has no window of its own, so it covers the second kind of control a container
    // can hold.
    auto* meter = new TPaintBox(form);
    meter->SetName("LevelMeter");
    meter->SetBounds(0, 0, 60, 20);
    meter->SetParent(form);
    struct TCase {
        const char* Name;
        TControl* Control;
    };
    for (const TCase& c : {TCase{"window control", volume}, TCase{"control without a window", meter}}) {
        SCOPED_TRACE(c.Name);
        TovBarControlContainerItem* item = Container(c.Control, std::string("Item") + c.Control->Name());
        TovBar* bar = ToolbarWith(item);
        // Measured before the resize, so the check below compares a shift and not a fixed
        // position. The track bar grows from 120 to 200 and the paint box from 60 to 140; in both
        // rounds Stop has to move by 80.
        const int stopLeft = ControlOf(bar, 2)->GetBoundsRect().left;
        const int width = c.Control->Width();
        c.Control->SetBounds(0, 0, width + 80, c.Control->Height());
        Settle();
        TovBarItemControl* control = ControlOf(bar, 1);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(uiWidthOfRect(control->GetBoundsRect()), width + 80);
        EXPECT_EQ(ControlOf(bar, 2)->GetBoundsRect().left, stopLeft + 80) << "the next button moved along";
        EXPECT_EQ(c.Control->Width(), width + 80) << "the bar keeps the control's own size";
        // The bar goes before the item it links to, and the last Settle clears up, so the second
        // round starts without the first toolbar.
        delete bar;
        delete item;
        Settle();
    }
}

TEST_F(ControlContainerItemTest, ABarThatGoesLeavesTheControlHiddenWithoutParentWindow) {
    TovBarControlContainerItem* item = Container(volume);
    TovBar* bar = ToolbarWith(item);
    TPlaceForm* host = item->PlaceForm();
    // Makes sure there was a parent window to lose; otherwise the null check after the deletion
    // would prove nothing.
    ASSERT_NE(host->ParentWindow(), nullptr);
    delete bar;
    olva::win::PumpMessages();
    EXPECT_EQ(host->ParentWindow(), nullptr);
    EXPECT_FALSE(host->Visible());
    // Either no window at all or a hidden one will do. HandleAllocated is asked first, because
    // reading Handle can itself create the window in VCL.
    EXPECT_FALSE(host->HandleAllocated() && ::IsWindowVisible(host->Handle()));
    EXPECT_FALSE(volume->Showing());
    EXPECT_TRUE(host->Enabled()) << "enabled again for the next bar";
    EXPECT_EQ(item->Control(), volume) << "the control stays the item's";

    // A new bar takes it again.
    TovBar* again = ToolbarWith(item);
    // The pointer from before the deletion is used on purpose: the item keeps one host form for
    // its lifetime on these bars and moves it from window to window.
    ASSERT_TRUE(host->HandleAllocated());
    EXPECT_EQ(::GetParent(host->Handle()), Window(again)->Handle());
    EXPECT_TRUE(volume->Showing());
}

TEST_F(ControlContainerItemTest, TheControlShowsOnOneBarAtATimeAndMovesOnWhenThatBarGoes) {
    TovBarControlContainerItem* item = Container(volume);
    TovBar* first = ToolbarWith(item);
    // Two bars now link to the item, but there is just one host form, so only one of them can show
    // the control.
    TovBar* second = ToolbarWith(item);
    TPlaceForm* host = item->PlaceForm();
    ASSERT_TRUE(host->HandleAllocated());
    // Whichever bar painted last holds the form; the other one goes.
    TovBar* holder = ::GetParent(host->Handle()) == Window(first)->Handle() ? first : second;
    // Removes the bar that does not hold the form. This must not disturb the other one, so pumping
    // messages is enough and no repaint is forced.
    delete (holder == first ? second : first);
    olva::win::PumpMessages();
    ASSERT_TRUE(host->HandleAllocated());
    EXPECT_EQ(::GetParent(host->Handle()), Window(holder)->Handle());
    EXPECT_TRUE(::IsWindowVisible(host->Handle()));
    EXPECT_TRUE(volume->Showing());

    // With a third bar the control still settles in one of them; when that one goes, the other takes it.
    TovBar* third = ToolbarWith(item);
    ASSERT_TRUE(host->HandleAllocated());
    const HWND parent = ::GetParent(host->Handle());
    ASSERT_TRUE(parent == Window(holder)->Handle() || parent == Window(third)->Handle());
    // Now the holder itself goes. If the form sits in the holder's window, remaining is the third
    // bar and the holder is deleted; if it sits in the third bar, the roles swap.
    TovBar* remaining = parent == Window(holder)->Handle() ? third : holder;
    delete (remaining == third ? holder : third);
    // A full Settle is needed here, since the remaining bar takes over the form only when it
    // paints.
    Settle();
    ASSERT_TRUE(host->HandleAllocated());
    EXPECT_EQ(::GetParent(host->Handle()), Window(remaining)->Handle());
    EXPECT_TRUE(volume->Showing());
}

TEST_F(ControlContainerItemTest, AFreedControlLeavesAPlaceholderNamingTheItem) {
    TovBarControlContainerItem* item = Container(volume);
    TovBar* bar = ToolbarWith(item);
    delete volume;
    volume = nullptr;
    // Checked before Settle: the item must drop its pointer as soon as the control is freed, not
    // at the next paint.
    EXPECT_EQ(item->Control(), nullptr);
    Settle();
    auto* control = dynamic_cast<TovBarControlContainerControl*>(ControlOf(bar, 1));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsHosting());
    // With no control left to name, the text falls back to the item's own name.
    EXPECT_EQ(control->PlaceholderText(), "VolumeItem");
    EXPECT_FALSE(item->PlaceForm()->Visible());
    // Renaming shows at once.
    item->SetName("PanItem");
    Settle();
    EXPECT_EQ(dynamic_cast<TovBarControlContainerControl*>(ControlOf(bar, 1))->PlaceholderText(), "PanItem");
}

TEST_F(ControlContainerItemTest, AtDesignTimeAHatchedPlaceholderNamesTheControl) {
    TovBarControlContainerItem* item = Container(volume);
    // Switched on before the bar is made, so the item is never hosted on it and the host form
    // stays hidden.
    manager->SetDesigning(true);
    TovBar* bar = ToolbarWith(item);
    auto* control = dynamic_cast<TovBarControlContainerControl*>(ControlOf(bar, 1));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsHosting());
    EXPECT_TRUE(control->CanSelect()) << "the designer selects it";
    // While a control is assigned, the text carries the control's name and not the item's.
    EXPECT_EQ(control->PlaceholderText(), "The place for the VolumeTrackBar");
    EXPECT_FALSE(item->PlaceForm()->Visible());
    Settle();
    TovBarControl* window = Window(bar);
    const TRect place = control->GetBoundsRect();
    // The frame in the shadow colour, the hatch inside it.
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    // The composed surface starts at the top left of the virtual screen, which can be negative
    // when a monitor lies left of the main one. With an origin of -1280, screen x 200 is column
    // 1480. The mask in the helper below drops the top byte, so only the colour is compared.
    const RECT origin = olva::win::VirtualScreen();
    const TPoint topLeft = window->ClientToScreenPoint(TPoint{place.left, place.top});
    auto pixel = [&](int X, int Y) {
        return screen->Pixel(topLeft.x + X - origin.left, topLeft.y + Y - origin.top) & 0xFFFFFF;
    };
    const std::uint32_t shadow = pixel(0, 0);
    // The opposite corner has the same colour as the first, so the frame reaches both ends of the
    // item's place.
    EXPECT_EQ(pixel(uiWidthOfRect(place) - 1, uiHeightOfRect(place) - 1), shadow);
    int hatched = 0;
    // Looks at the eleven pixels 1 to 11 of row 3, leaving out the frame at 0. Between one and ten
    // of them must have the shadow colour: none would mean no hatch, all eleven a solid fill.
    for (int x = 1; x < 12; ++x)
        hatched += pixel(x, 3) == shadow;
    EXPECT_GT(hatched, 0) << "hatch lines cross the inside";
    EXPECT_LT(hatched, 11) << "with the background between them";
    SaveScreenPart(uiGrowRect(window->ScreenBounds(), 4, 4), "container-design-placeholder-office11.png");
    manager->SetDesigning(false);
}

TEST_F(ControlContainerItemTest, InAMenuTheControlSitsInTheMenuAndLeavesWithIt) {
    TovBarControlContainerItem* item = Container(volume);
    auto* popup = new TovBarPopupMenu(form);
    popup->ItemLinks()->AddItem(Button("Louder"));
    popup->ItemLinks()->AddItem(item);
    popup->ItemLinks()->AddItem(Button("Quieter"));
    popup->PopupEx(200, 150, 0, 0, true, nullptr, false, nullptr);
    TovBarSubMenuControl* menu = popup->GetSubMenuControl();
    ASSERT_NE(menu, nullptr);
    ::RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    olva::win::PumpMessages();
    // Settle redraws only the manager's bars, so the menu window was repainted directly above;
    // without a paint the host form would have no place yet.
    TPlaceForm* host = item->PlaceForm();
    ASSERT_TRUE(host->HandleAllocated());
    EXPECT_EQ(::GetParent(host->Handle()), menu->Handle());
    TovBarItemControl* control = popup->ItemLinks()->Items(1)->Control();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(uiSameRect(WindowRectIn(host->Handle(), menu->Handle()), control->GetBoundsRect()));
    // Working the hosted control must not close the menu around it.
    EXPECT_FALSE(control->CloseMenusOnClick());
    RECT bounds{};
    ::GetWindowRect(menu->Handle(), &bounds);
    SaveScreenPart(uiGrowRect(bounds, 4, 4), "container-trackbar-in-menu-office11.png");
    // The handle is copied while the menu is still open, because the menu object must not be used
    // after CloseUp.
    const HWND menuWindow = menu->Handle();
    menu->CloseUp(bcrOther);
    olva::win::PumpMessages();
    EXPECT_FALSE(::IsWindow(menuWindow));
    // Closing the menu releases the form just as deleting a toolbar does, although the popup and
    // its links still exist.
    EXPECT_EQ(host->ParentWindow(), nullptr);
    EXPECT_FALSE(volume->Showing());
}
