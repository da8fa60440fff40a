// The status bar and its panel styles: registration, colours and fonts that follow the bar, one hint panel
// per bar, the lock keys' cells and their poll, lamps, minimum widths, the hosted container, and a picture
// of a whole bar under build/test-output/bars/extitems/.
#include "tests/ui/bars/BarPaintingTestSupport.h"
#include "tests/ui/bars/gallery/BarGallery.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/statusbar/StatusBar.h"
#include "ui/bars/statusbar/StatusBarContainer.h"
#include "ui/bars/statusbar/StatusBarKeyboardState.h"
#include "ui/bars/statusbar/StatusBarPanelStyles.h"
#include "ui/core/base/ClassRefs.h"
#include "ui/core/base/Registries.h"
#include "ui/core/graphics/Canvas.h"

#include <cstring>
#include <filesystem>

using namespace bars_test;

namespace bars_status_bar_test {

// Fixture that puts one bar on the form and keeps the keyboard state as it was found. The lock-key
// tests write to the thread's real key table, so SetUp stores all 256 bytes and TearDown puts them
// back; without that, a toggle set by one test would show up in the next.
class StatusBarTest : public BarPaintingTest {
protected:
    void SetUp() override {
        BarPaintingTest::SetUp();
        // Zeroed first so that TearDown still writes defined bytes if GetKeyboardState fails.
        std::memset(savedKeys, 0, sizeof savedKeys);
        GetKeyboardState(savedKeys);
        bar = new TovStatusBar(form);
        bar->SetAlign(alNone); // placed by the tests, not along the form's bottom
        bar->SetParent(form);
        bar->SetBounds(0, 0, 480, 22);
    }
    void TearDown() override {
        // Restored before the base class tears down, and whether or not the test changed a key.
        SetKeyboardState(savedKeys);
        BarPaintingTest::TearDown();
    }
    // A panel of the style kind (0 text, 1 container, 2 keyboard state, 3 lamps).
    TovStatusBarPanel* Panel(int AKind, int AWidth = 80) {
        TovStatusBarPanel* panel = bar->Panels()->Add();
        panel->SetStyleKind(AKind);
        panel->SetWidth(AWidth);
        return panel;
    }
    // Gives nullptr when the panel currently has a style of another class, so the tests use it
    // both to reach a style and to check which one is in place. Setting another kind changes the
    // style object, so fetch it again after SetStyleKind rather than keep the old pointer.
    template <typename T> static T* StyleOf(TovStatusBarPanel* APanel) {
        return dynamic_cast<T*>(APanel->PanelStyle());
    }
    // SetKeyboardState replaces the whole table, so the current bytes are read first and only one
    // is changed. In a key's byte 0x80 means held down and 0x01 means toggled on.
    static void SetKeyByte(int AKey, BYTE AValue) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[AKey] = AValue;
        SetKeyboardState(keys);
    }

    TovStatusBar* bar = nullptr;
    BYTE savedKeys[256];
};

} // namespace bars_status_bar_test
using namespace bars_status_bar_test;

TEST_F(StatusBarTest, TheFourStylesAreRegisteredInOrderAndAPanelSwitchesBetweenThem) {
    TuiRegisteredClasses* styles = GetRegisteredStatusBarPanelStyles();
    ASSERT_EQ(styles->Count(), 4);
    // The position is what counts here: SetStyleKind(2) must give the keyboard style because that
    // style is registered third.
    const char* descriptions[] = {"Text Panel", "Container Panel", "Keyboard State Panel",
                                  "State Indicator Panel"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(styles->GetDescription(i), descriptions[i]) << i;

    TovStatusBarPanel* panel = bar->Panels()->Add();
    EXPECT_NE(StyleOf<TovStatusBarTextPanelStyle>(panel), nullptr) << "a new panel shows text";
    panel->SetStyleKind(2);
    EXPECT_NE(StyleOf<TovStatusBarKeyboardStatePanelStyle>(panel), nullptr);
    panel->SetStyleKind(3);
    EXPECT_NE(StyleOf<TovStatusBarStateIndicatorPanelStyle>(panel), nullptr);
    panel->SetStyleKind(7);
    EXPECT_NE(StyleOf<TovStatusBarStateIndicatorPanelStyle>(panel), nullptr)
        << "an unknown kind changes nothing";

    // The registration is counted: a second start and its end leave the styles in place.
    ovStatusBarStart();
    ovStatusBarEnd();
    EXPECT_EQ(GetRegisteredStatusBarPanelStyles()->Count(), 4);
}

TEST_F(StatusBarTest, AStyleTakesTheBarsColourAndFontUntilItsOwnAreSet) {
    bar->SetColor(clInfoBk);
    bar->Font()->SetName("DejaVu Sans");
    TovStatusBarTextPanelStyle* style = StyleOf<TovStatusBarTextPanelStyle>(Panel(0));
    EXPECT_EQ(style->Color(), clInfoBk);
    // The stored colour starts at 0: setting 0 is no change and leaves the bar's colour.
    style->SetColor(static_cast<TColor>(0));
    EXPECT_FALSE(style->ColorAssigned());
    EXPECT_EQ(style->Color(), clInfoBk);
    // From the first real change on, the style keeps its own colour and no longer looks at the
    // bar's.
    style->SetColor(clRed);
    EXPECT_TRUE(style->ColorAssigned());
    EXPECT_EQ(style->Color(), clRed);

    EXPECT_TRUE(style->ParentFont());
    EXPECT_EQ(style->Font()->Name(), "DejaVu Sans");
    // The size is changed on the font object itself and not through a setter of the style, so the
    // style has to be told by its font that it changed.
    style->Font()->SetSize(14);
    EXPECT_FALSE(style->ParentFont()) << "any change of the style's font makes it the style's own";
    // Following the bar again discards the style's own size of 14; the size read below is the
    // bar's.
    style->SetParentFont(true);
    EXPECT_TRUE(style->ParentFont());
    EXPECT_EQ(style->Font()->Size(), bar->Font()->Size());
}

// Turning the hints on in one text panel turns them off in the bar's other text panels, so at most
// one panel shows them. The rule works across panels, which is why a lamp panel, having no such
// setting, stands among them.
TEST_F(StatusBarTest, OnlyOneTextPanelOfABarShowsTheHints) {
    auto* first = StyleOf<TovStatusBarTextPanelStyle>(Panel(0));
    auto* second = StyleOf<TovStatusBarTextPanelStyle>(Panel(0));
    Panel(3); // a panel of another style among them is passed over
    first->SetAutoHint(true);
    second->SetAutoHint(true);
    EXPECT_FALSE(first->AutoHint());
    EXPECT_TRUE(second->AutoHint());
    // Turning the last one off does not hand the hints back to the first panel: a bar may have no
    // hint panel at all.
    second->SetAutoHint(false);
    EXPECT_FALSE(first->AutoHint());
    EXPECT_FALSE(second->AutoHint());
}

TEST_F(StatusBarTest, ALockKeyLightsWhileToggledOnButNotWhileHeld) {
    auto* keys = StyleOf<TovStatusBarKeyboardStatePanelStyle>(Panel(2));
    // A cell is lit only when the toggle bit is set and the held bit is clear. 0x81 is a key
    // toggled on but still down, so it stays dark until the release leaves 0x01.
    struct {
        BYTE State;
        bool Lit;
    } cases[] = {{0x00, false}, {0x01, true}, {0x81, false}, {0x80, false}};
    for (const auto& c : cases) {
        SetKeyByte(VK_CAPITAL, c.State);
        EXPECT_EQ(keys->IsKeyActive(ovksCapsLock), c.Lit) << int(c.State);
    }
    EXPECT_EQ(keys->Appearance(ovksInsert)->ActiveCaption(), "OVR");
    EXPECT_EQ(keys->Appearance(ovksInsert)->InactiveCaption(), "INS");
    EXPECT_EQ(keys->Appearance(ovksNumLock)->InactiveFontColor(), clBtnShadow);
}

TEST_F(StatusBarTest, TheHostSeedsTheLockKeysToggles) {
    // The middle argument sets Num Lock, the outer two Caps Lock and Scroll Lock.
    olva::win::SetLockKeyToggles(true, false, true);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 0xFF, 1);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 0xFF, 0);
    EXPECT_EQ(GetKeyState(VK_SCROLL) & 0xFF, 1);
    // A held key stays held.
    SetKeyByte(VK_NUMLOCK, 0x80);
    olva::win::SetLockKeyToggles(false, true, false);
    // GetKeyState returns a signed 16-bit value with the held flag in its top bit, so a held key
    // reads as negative. The lowest bit is the toggle, which must change without clearing the held
    // flag.
    EXPECT_LT(GetKeyState(VK_NUMLOCK), 0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 0x01, 1);
}

// The notifier compares the watched keys with the states it saw at the last poll and tells the bar
// once if something differs. Poll is called directly here, so the counts do not depend on a timer.
TEST_F(StatusBarTest, ThePollTellsTheBarOnceATickHoweverManyKeysChanged) {
    auto* keys = StyleOf<TovStatusBarKeyboardStatePanelStyle>(Panel(2));
    TovStatusBarKeyboardStateNotifier* notifier = keys->Notifier();
    EXPECT_EQ(notifier->WatchedKeys(), (std::vector<int>{VK_CAPITAL, VK_NUMLOCK, VK_SCROLL, VK_INSERT}));
    // The counts are compared with this starting value, as building the panel may already have
    // caused notices.
    const int before = bar->KeyboardNoticeCount();
    notifier->Poll();
    EXPECT_EQ(bar->KeyboardNoticeCount(), before) << "nothing changed";
    // Two keys change between two polls, yet the count rises by one. The poll after that finds the
    // new states already remembered and adds nothing.
    SetKeyByte(VK_CAPITAL, 0x01);
    SetKeyByte(VK_INSERT, 0x01);
    notifier->Poll();
    EXPECT_EQ(bar->KeyboardNoticeCount(), before + 1);
    notifier->Poll();
    EXPECT_EQ(bar->KeyboardNoticeCount(), before + 1);

    // Removing a key in the middle keeps the others polled in their order; adding one again appends it.
    notifier->RemoveKey(VK_NUMLOCK);
    EXPECT_EQ(notifier->WatchedKeys(), (std::vector<int>{VK_CAPITAL, VK_SCROLL, VK_INSERT}));
    // VK_CAPITAL is still watched at this point, so adding it moves it from the front to the end
    // and does not list it twice.
    notifier->AddKey(VK_CAPITAL);
    EXPECT_EQ(notifier->WatchedKeys(), (std::vector<int>{VK_SCROLL, VK_INSERT, VK_CAPITAL}));
    // Scroll Lock's place in the list has shifted twice by now; its change must still be noticed
    // and counted once.
    SetKeyByte(VK_SCROLL, 0x01);
    notifier->Poll();
    EXPECT_EQ(bar->KeyboardNoticeCount(), before + 2);
}

TEST_F(StatusBarTest, MinimumWidthsOfEachStyle) {
    auto* text = Panel(0)->PanelStyle();
    auto* keys = StyleOf<TovStatusBarKeyboardStatePanelStyle>(Panel(2));
    auto* lamps = StyleOf<TovStatusBarStateIndicatorPanelStyle>(Panel(3));
    EXPECT_EQ(text->GetMinWidth(), 20);
    EXPECT_EQ(lamps->GetMinWidth(), 20) << "no lamps";
    const int allKeys = keys->GetMinWidth();
    // An empty set of keys falls back to a fixed width of 50, not to the 20 of an empty text or
    // lamp panel.
    keys->SetKeyboardStates(TovStatusBarKeyboardStates{});
    EXPECT_EQ(keys->GetMinWidth(), 50) << "no keys";
    keys->SetKeyboardStates(TovStatusBarKeyboardStates{ovksCapsLock});
    const int capsOnly = keys->GetMinWidth();
    EXPECT_GT(capsOnly, 20);
    EXPECT_GT(allKeys, 3 * capsOnly) << "four cells and their separators";

    // Two lamps of 17 pixels: spacing before each and after the last, plus the panel's margins.
    lamps->Indicators()->Add()->SetIndicatorType(sitGreen);
    lamps->Indicators()->Add()->SetIndicatorType(sitRed);
    // The last expectation uses 17 as a plain number, so the test stops here if the lamp's picture
    // has another size.
    ASSERT_EQ(lamps->Indicators()->Items(0)->Bitmap()->Width(), 17);
    ASSERT_EQ(lamps->Indicators()->Items(0)->Bitmap()->Height(), 8);
    const int twoLamps = lamps->GetMinWidth();
    // With two lamps the width is margins + 3 spacings + 34, with one it is margins + 2 spacings +
    // 17. The difference is one lamp and one spacing, and the margins cancel out.
    lamps->Indicators()->Items(1)->SetVisible(false);
    EXPECT_EQ(twoLamps - lamps->GetMinWidth(), 17 + lamps->Spacing()) << "a hidden lamp takes no room";
}

TEST_F(StatusBarTest, TheContainerCoversItsPanelAndStretchesItsControls) {
    // This panel comes first so that the container's panel does not start at the bar's left edge;
    // a container left at 0 would fail the check.
    Panel(0, 120);
    TovStatusBarPanel* panel = Panel(1, 150);
    auto* style = StyleOf<TovStatusBarContainerPanelStyle>(panel);
    ASSERT_NE(style->Container(), nullptr);
    TovStatusBarContainerControl* container = style->Container();
    EXPECT_EQ(container->Parent(), bar);
    auto* child = new TovStatusBarContainerControl(form); // any control will do as the hosted one
    child->SetParent(container);
    // The container's panel is the last on the bar. With the grip off, the expected bounds do not
    // depend on it.
    bar->SetSizeGrip(false);
    bar->LayoutPanels();
    const TRect cell = panel->Bounds();
    EXPECT_GE(container->Left(), cell.left);
    EXPECT_LE(container->Left() + container->Width(), cell.right);
    EXPECT_GT(container->Width(), 100);
    // The hosted control was never given a size, so its width and height can only come from the
    // container stretching it.
    EXPECT_EQ(child->Width(), container->Width());
    EXPECT_EQ(child->Height(), container->Height());

    // Hiding the panel, or the bar showing one simple text, hides the container.
    panel->SetVisible(false);
    EXPECT_FALSE(container->Visible());
    panel->SetVisible(true);
    EXPECT_TRUE(container->Visible());
    bar->SetSimplePanel(true);
    EXPECT_FALSE(container->Visible());
    bar->SetSimplePanel(false);

    // The container destroyed by its owner: the panel goes back to showing text.
    delete container;
    // The style object has been replaced along with the kind, so neither container nor style may
    // be used from here on.
    EXPECT_NE(StyleOf<TovStatusBarTextPanelStyle>(panel), nullptr);
}

// A container belongs to the bar it sits on, so Assign cannot take over the source's pointer. It
// takes the source container's name and looks for a control with that name among the children of
// its own bar, ignoring case.
TEST_F(StatusBarTest, AssigningAContainerStyleTakesTheBarsContainerOfTheSameName) {
    // The style to copy lives on another bar; its container's name differs from ours only in case.
    auto* other = new TovStatusBar(form);
    other->SetParent(form);
    TovStatusBarPanel* source = other->Panels()->Add();
    source->SetStyleKind(1);
    StyleOf<TovStatusBarContainerPanelStyle>(source)->Container()->SetName("volumecontainer");
    auto* namesake = new TovStatusBarContainerControl(nullptr);
    namesake->SetName("VolumeContainer");
    namesake->SetParent(bar);

    auto* target = StyleOf<TovStatusBarContainerPanelStyle>(Panel(1));
    // Set to the opposite of the source's value beforehand, so that true afterwards proves that
    // Assign copied it.
    target->SetAlignControl(false);
    target->Assign(source->PanelStyle());
    EXPECT_EQ(target->Container(), namesake);
    EXPECT_TRUE(target->AlignControl());

    // No namesake among the bar's children: no container.
    StyleOf<TovStatusBarContainerPanelStyle>(source)->Container()->SetName("Elsewhere");
    // The style still holds the namesake from the first Assign. A failed search must clear it, not
    // keep the earlier match.
    target->Assign(source->PanelStyle());
    EXPECT_EQ(target->Container(), nullptr);
}

// Paints one bar with three of the styles at once, checks that no background is left and saves the
// result for viewing. The saved picture is not compared with a stored one.
TEST_F(StatusBarTest, PictureOfABarWithTextLampsKeysAndAContainer) {
    bar->SetBounds(0, 0, 560, 24);
    auto* text = StyleOf<TovStatusBarTextPanelStyle>(Panel(0, 230));
    // The path is meant to be too long for the 230 pixel panel, so that the path shortening chosen
    // below is seen in the picture.
    text->Owner()->SetText("/home/ann/Recordings/Spring festival/Rehearsals/take 12.wav");
    text->SetEllipsisType(ovetSmartPath);
    auto* lamps = StyleOf<TovStatusBarStateIndicatorPanelStyle>(Panel(3));
    for (TovStatusBarStateIndicatorType type : {sitGreen, sitYellow, sitRed, sitOff})
        lamps->Indicators()->Add()->SetIndicatorType(type);
    // All four keys are set explicitly, two on and two off, so the picture shows lit and dark
    // cells and does not change with the machine's own lock keys.
    SetKeyByte(VK_CAPITAL, 0x01);
    SetKeyByte(VK_NUMLOCK, 0x01);
    SetKeyByte(VK_SCROLL, 0x00);
    SetKeyByte(VK_INSERT, 0x00);
    Panel(2);
    Panel(0, 60)->SetText("44.1 kHz");
    // Fuchsia serves as a marker that the bar does not paint with: a pixel of it left after
    // PaintTo is a pixel the bar missed.
    TPicture picture = Picture(560, 24, clFuchsia);
    bar->PaintTo(picture.Canvas.get());
    EXPECT_EQ(picture.Count(clFuchsia), 0) << "the bar covers all of itself";
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
    // Does nothing if the folder is already there; the save below needs it to exist.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "statusbar.png").string();
    EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(picture.Bitmap->Handle()), file)) << file;
}
