/*
 * Checks the shared helpers of the bars code: resource texts, the registry of item classes,
 * manager lookup, and free routines for accelerators, shortcuts, navigation, windows and GDI.
 * Tests on the BarsTest fixture work with its form and, where a manager is needed, one from
 * MakeManager; the plain TEST cases need neither. Texts and registry entries sit behind global
 * accessors, so a test that changes them puts them back before it ends. Lookups that go by window
 * need handles, so HandleNeeded comes before them.
 */
#include "BarsTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarLabels.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/extitems/BarInPlaceSubItem.h"
#include "ui/bars/extitems/BarMRUListItem.h"
#include "ui/bars/extitems/BarStaticItems.h"

using namespace bars_test;

// Leading, trailing and doubled spaces belong to the expected texts, so trimming a resource string
// breaks this test.
TEST_F(BarsTest, TextsAreExactAndReplaceableUnderTheProductSection) {
    // This total and the product's count further down are the same 204; adding or removing a
    // string changes both.
    EXPECT_EQ(ovBarStringCount(), 204);
    const std::pair<const TResStringRec*, const char*> texts[] = {
        {&ovSBAR_TOOLBARNEWNAME, "Custom "},
        {&ovSBAR_DESCRIPTION, "Description  "},
        {&ovSBAR_TABSHEET2, " Commands "},
        {&ovSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX, " ONLY"},
        {&ovSBAR_WANTTORESETUSAGEDATA, "This will delete the record of the commands you've used in this "
                                       "application and restore the default "
                                       "set of visible commands to the menus and toolbars. It will not undo "
                                       "any explicit customizations.   Are "
                                       "you sure you want to proceed?"},
        {&SBlob, "(Blob)"},
        {&ovSBAR_MENUANIM1, "(None)"},
    };
    for (auto [string, text] : texts)
        EXPECT_EQ(uiGetResourceString(*string), text) << string->Identifier;
    TovResourceStringsRepository* repository = ovResourceStringsRepository();
    const int index = repository->IndexOfProduct("Quorvex");
    ASSERT_GE(index, 0);
    TovProductResourceStrings* product = repository->Products(index);
    EXPECT_EQ(product->Count(), 204);
    // Find returns the address of the global record itself, not a copy. That is why writing Text
    // through it changes what uiGetResourceString gives for ovSBAR_CAPTION.
    TResStringRec* caption = product->Find("ovSBAR_CAPTION");
    ASSERT_EQ(caption, &ovSBAR_CAPTION);
    caption->Text = "Anpassen";
    EXPECT_EQ(uiGetResourceString(ovSBAR_CAPTION), "Anpassen");
    // The record outlives the test, so the default text goes back for the tests that run later in
    // the same process.
    caption->Text = "Customize";
}

TEST_F(BarsTest, RegistryCountsVisibleClassesAndMatchesExactClasses) {
    TovBarItemList* list = BarItemList();
    // The unit's own nine, then the ready-made items (ui/bars/extitems).
    EXPECT_EQ(list->VisibleItemClass(8), TuiClassRef::Of<TovBarSeparator>());
    EXPECT_EQ(list->VisibleItemClass(9), TuiClassRef::Of<TovBarStatic>());
    // The last two places are counted from the end, so items may be added between them and
    // TovBarStatic without touching these lines.
    EXPECT_EQ(list->VisibleItemClass(list->VisibleCount() - 2), TuiClassRef::Of<TovBarMRUListItem>());
    EXPECT_EQ(list->VisibleItemClass(list->VisibleCount() - 1), TuiClassRef::Of<TovBarInPlaceSubItem>());
    EXPECT_EQ(list->VisibleItemClass(list->VisibleCount()), nullptr);

    // A descendant with entries of its own shows the exact matching: once they are gone it gets
    // null and nothing from TovBarButton.
    class Derived : public TovBarButton {
    public:
        using TovBarButton::TovBarButton;
    };
    // The registry hands back these very addresses, so the objects must outlive their entries.
    static const TovBarItemControlClass a{"A", nullptr}, b{"B", nullptr};
    const int before = list->Count();
    // Lookup takes the first entry of a class, so Derived gives a although b is registered for it
    // later. Each unregistering removes one entry, the earliest: a goes first, then b. Three added
    // and two removed leave before + 1, the label's entry.
    ovBarRegisterItemClass(TuiClassRef::Of<Derived>(), &a, false, nullptr, nullptr);
    ovBarRegisterItemClass(TuiClassRef::Of<TovBarLabel>(), &b, false, nullptr, nullptr);
    ovBarRegisterItemClass(TuiClassRef::Of<Derived>(), &b, false, nullptr, nullptr);
    auto* item = new Derived(form);
    EXPECT_EQ(item->GetControlClass(), &a);
    ovBarUnregisterItem(TuiClassRef::Of<Derived>());
    EXPECT_EQ(item->GetControlClass(), &b) << "the second entry is still found";
    ovBarUnregisterItem(TuiClassRef::Of<Derived>());
    EXPECT_EQ(item->GetControlClass(), nullptr) << "a descendant that did not register gets none";
    ovBarUnregisterItem(TuiClassRef::Of<Derived>()); // unknown: nothing
    EXPECT_EQ(list->Count(), before + 1);
    // The record is freed first and its slot dropped afterwards. After Delete the last index would
    // name another entry and this record could no longer be reached.
    delete list->Records(list->Count() - 1);
    list->Delete(list->Count() - 1);
}

// With one manager in the list, the search in either direction comes round to the manager it
// started from instead of giving null.
TEST_F(BarsTest, NextManagerWithASingleQualifyingManager) {
    TovBarManager* manager = MakeManager();
    form->HandleNeeded();
    EXPECT_EQ(BarManagerList()->GetNextManager(manager, true), manager);
    EXPECT_EQ(BarManagerList()->GetNextManager(manager, false), manager);
}

// Positions count from 1 and 0 means no accelerator. In "Save &As" the A is character 7, or 6 once
// the ampersand is removed. A doubled ampersand is no marker and shrinks to one on removal, the
// last of several markers wins, and a trailing one marks nothing.
TEST(BarRoutines, AcceleratorPositions) {
    struct Case {
        const char* text;
        bool remove;
        int position;
        const char* after;
    };
    const Case cases[] = {{"Save &As", false, 7, "Save &As"}, {"Save &As", true, 6, "Save As"},
                          {"R&&D", false, 0, "R&&D"},         {"R&&D", true, 0, "R&D"},
                          {"&a&b", false, 4, "&a&b"},         {"none&", false, 0, "none&"}};
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(FindAccelCharPos(text, c.remove), c.position) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

// Where a caption's key is a key tip, the caption underlines that key, and nothing when the key is not one
// character of it.
TEST_F(BarsTest, ACaptionUnderlinesItsKeyTipOrNothing) {
    // Matching ignores case, so "X" marks the x of Mix. The caption's former marker goes even when
    // no new one is set, as "Fade Out &Trim" with "Q" shows.
    const struct {
        const char* Caption;
        const char* Key;
        const char* Drawn;
    } cases[] = {
        {"Dynamic Range Co&mpressor...", "D", "&Dynamic Range Compressor..."},
        {"Dynamic Range Co&mpressor...", "R", "Dynamic &Range Compressor..."},
        {"Ech&o...", "E", "&Echo..."},
        {"Ech&o...", "EC", "Echo..."}, // two keys: no one letter acts alone
        {"&Mix Stereo Channels...", "X", "Mi&x Stereo Channels..."},
        {"Fade Out &Trim", "Q", "Fade Out Trim"}, // not a letter of it
        {"Save && Close", "C", "Save && &Close"}, // a shown ampersand stays one
        {"Speed &Change", "e", "Sp&eed Change"},  // the first place, where no word starts with it
        {"Pitch", "", "Pitch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionUnderliningKey(c.Caption, c.Key), c.Drawn) << c.Caption << " / " << c.Key;
}

TEST_F(BarsTest, ShortCutFromKeyReadsTheKeyboard) {
    EXPECT_EQ(GetShortCutFromKey(0, 0), 0);
    // The keys reach the thread's keyboard state through a focused window.
    form->Show();
    olva::win::PumpMessages();
    olva::win::InjectKey(VK_CONTROL, true);
    olva::win::InjectKey(VK_SHIFT, true);
    olva::win::PumpMessages();
    // The key code 0x53 is joined by 0x2000 for Shift and 0x4000 for Ctrl, giving 0x6053. Bit 29
    // of the key data, set while Alt is held, adds 0x8000 and gives 0xE053.
    EXPECT_EQ(GetShortCutFromKey('S', 0), 0x6053);
    EXPECT_EQ(GetShortCutFromKey('S', 0x20000000), 0xE053);
    // Both keys are released and the release is pumped, otherwise later tests on this thread would
    // still see them held.
    olva::win::InjectKey(VK_SHIFT, false);
    olva::win::InjectKey(VK_CONTROL, false);
    olva::win::PumpMessages();
    EXPECT_EQ(GetShortCutHintText(0x4043), " (Ctrl+C)");
    EXPECT_EQ(GetShortCutHintText(0), "");
}

TEST(BarRoutines, DirectionalNavigationPicksTheNearestAndWraps) {
    // A row of three buttons and one below the middle one.
    const std::vector<RECT> candidates = {{0, 0, 20, 20}, {30, 0, 50, 20}, {60, 0, 80, 20}, {30, 30, 50, 50}};
    EXPECT_EQ(GetNearestAccessibleObjectInDirection(candidates[1], candidates, ndRight, false), 2);
    EXPECT_EQ(GetNearestAccessibleObjectInDirection(candidates[1], candidates, ndLeft, false), 0);
    EXPECT_EQ(GetNearestAccessibleObjectInDirection(candidates[1], candidates, ndDown, false), 3);
    // Index 2 ends the row: without wrapping there is nothing to its right, with wrapping the
    // search goes on at the row's left end, index 0.
    EXPECT_EQ(GetNearestAccessibleObjectInDirection(candidates[2], candidates, ndRight, false), -1);
    EXPECT_EQ(GetNearestAccessibleObjectInDirection(candidates[2], candidates, ndRight, true), 0);
    EXPECT_EQ(GetNearestAccessibleObjectInDirection(candidates[0], candidates, 4, true), -1);
    UINT_PTR id = 0;
    EXPECT_FALSE(ovBarKillTimer(nullptr, id));
    EXPECT_EQ(id, 0u);
}

TEST_F(BarsTest, LookupsOnHeadlessWindows) {
    TovBarManager* manager = MakeManager();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* inner = new TPanel(form);
    inner->SetParent(panel);
    // This form has no owner, so the test deletes it at the end. It has no manager either and
    // serves as the negative case.
    auto* other = TCustomForm::New<TForm>(nullptr);
    form->HandleNeeded();
    inner->HandleNeeded();
    other->HandleNeeded();
    EXPECT_EQ(GetBarManagerOfComponent(form), manager);
    EXPECT_EQ(GetBarManagerOfComponent(manager), manager);
    // The component lookup does not climb from the panel to its form, while the window lookup
    // below finds the manager through the parents.
    EXPECT_EQ(GetBarManagerOfComponent(panel), nullptr);
    EXPECT_EQ(FindBarManagerOfWindow(form->Handle()), manager);
    EXPECT_EQ(FindBarManagerOfComponentWindow(inner), manager) << "found up the parent windows";
    EXPECT_EQ(FindBarManagerOfComponentWindow(other), nullptr);
    EXPECT_EQ(FindParentVCLControl(inner->Handle()), panel);
    EXPECT_EQ(FindParentVCLControl(form->Handle()), nullptr) << "not above a top-level window";
    // Both kinds give the same answer because a single form lies above inner.
    EXPECT_EQ(GetControlForm(inner, fkNearest), form);
    EXPECT_EQ(GetControlForm(inner, fkOutermost), form);
    EXPECT_EQ(GetFormOfComponent(manager), form);
    EXPECT_TRUE(BarManagerBelongsToWindow(manager, form->Handle()));
    EXPECT_FALSE(BarManagerBelongsToWindow(manager, other->Handle()));
    EXPECT_TRUE(IsControlInside(form, inner));
    EXPECT_FALSE(IsControlInside(panel, form));
    EXPECT_TRUE(IsControlOfBarManager(manager, inner));
    EXPECT_FALSE(IsControlOfBarManager(manager, other));
    EXPECT_TRUE(HasAsParent(inner->Handle(), form->Handle()));
    EXPECT_FALSE(IsAnotherApplicationWindow(form->Handle()));
    EXPECT_TRUE(IsAnotherApplicationWindow(nullptr));
    EXPECT_TRUE(IsMousePressMessage(WM_NCRBUTTONDBLCLK));
    EXPECT_FALSE(IsMousePressMessage(WM_LBUTTONUP));
    delete other;
}

TEST_F(BarsTest, GdiAndWindowHelpers) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(20, 20, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    FillPolygonWithColor(dc, {{2, 2}, {17, 2}, {17, 17}, {2, 17}}, 0x0000FF, 0x00FF00);
    EXPECT_EQ(GetPixel(dc, 10, 10), 0x0000FFu) << "filled";
    EXPECT_EQ(GetPixel(dc, 2, 10), 0x00FF00u) << "outlined";
    // GDI does not delete a bitmap that is still selected into a device context, so the old object
    // goes back in first.
    SelectObject(dc, previous);
    // FreeGdiHandle clears the variable it is given, so it gets a copy of the matching type;
    // bitmap itself keeps a stale value afterwards.
    HGDIOBJ handle = bitmap;
    FreeGdiHandle(handle);
    EXPECT_EQ(handle, nullptr);
    DeleteDC(dc);

    form->HandleNeeded();
    HWND wnd = form->Handle();
    PostMessage(wnd, WM_CHAR, 'a', 0);
    PostMessage(wnd, WM_KEYDOWN, 'A', 0);
    // Just the character message is taken out of the queue; the key press posted after it must
    // survive.
    KillCharMessages(wnd);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, wnd, WM_CHAR, WM_CHAR, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessage(&msg, wnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    HWND none = nullptr;
    FreeWindowHandle(none, true);
    EXPECT_EQ(none, nullptr);
}
