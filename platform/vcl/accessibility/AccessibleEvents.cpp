/*
 * Turns looking into telling: Refresh takes a fresh TSnapshot of the elements in view, compares it
 * with the one kept from the last pass and calls the export for the differences. The idle steps
 * run first, then windows, structure and focus, and the comparisons last, because later stages use
 * what earlier ones settled: a new window sets FStructureChanged, and the caret is told only for
 * the FFocus just found. Changes held back by a throttle leave their time in FNextDueMs. The
 * pointers kept here own nothing, so Forget has to be called when an element goes.
 */
#include "platform/vcl/accessibility/AccessibleEvents.h"

#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/FormElements.h"
#include "platform/vcl/accessibility/TextDifference.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace olva::a11y {

namespace {

// Made on first use, so that a step can be added even while other statics are being set up. Steps
// run in the order they were added.
std::vector<std::function<void()>>& IdleSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::function<TAccessibleElement*()>& SelectionSource() {
    static std::function<TAccessibleElement*()> source;
    return source;
}

// The control of a window handle, or of the nearest window above it that is one.
TWinControl* ControlOfWindow(HWND AWindow) {
    // The focus may be in a window that is no control itself, so the search climbs until a handle
    // has a control or the parents run out.
    for (HWND window = AWindow; window; window = GetParent(window))
        if (TWinControl* control = FindControl(window)) return control;
    return nullptr;
}

} // namespace

void AddIdleStep(std::function<void()> AStep) {
    IdleSteps().push_back(std::move(AStep));
}

void SetKeyboardSelectionSource(std::function<TAccessibleElement*()> ASource) {
    SelectionSource() = std::move(ASource);
}

TAccessibleElement* KeyboardElement() {
    // A source that answers null leaves the question to the window focus.
    if (SelectionSource())
        if (TAccessibleElement* selected = SelectionSource()()) return selected;
    TWinControl* control = ControlOfWindow(GetFocus());
    if (!control) return nullptr;
    TAccessibleElement* element = ElementOfControl(control);
    // Goes down from a control to its current item and on to whatever that one names in turn. The
    // limit of 8 steps ends the descent should the FocusedChild answers form a ring.
    for (int depth = 0; depth < 8; ++depth) {
        TAccessibleElement* inner = element->FocusedChild();
        if (!inner || inner == element) break;
        element = inner;
    }
    return element;
}

// Every container and pointer is cleared, since a later element may be given the same address and
// would otherwise be compared with the old one's snapshot.
void TAccessibleEvents::Forget(TAccessibleElement* AElement) {
    FWindows.erase(std::remove(FWindows.begin(), FWindows.end(), AElement), FWindows.end());
    if (FActiveWindow == AElement) FActiveWindow = nullptr;
    if (FFocus == AElement) FFocus = nullptr;
    FWatched.erase(AElement);
    FSnapshots.erase(AElement);
}

void TAccessibleEvents::Refresh(std::uint64_t ANowMs) {
    for (const auto& step : IdleSteps())
        step();
    RefreshWindows();
    if (FStructureChanged) {
        // Cleared before the walk, so that a change reported during the walk is kept for the next
        // Refresh.
        FStructureChanged = false;
        std::set<TAccessibleElement*> visited;
        RefreshStructure(ApplicationElement(), visited);
    }
    RefreshFocus();
    FNextDueMs = 0;
    // The notification counts as compared from the start: Announce tells its name and state
    // itself. The set also keeps an element reached twice, such as a watched one that has the
    // focus, from being compared twice.
    std::set<TAccessibleElement*> compared{AnnouncementElement()};
    auto compare = [&](TAccessibleElement* AElement) {
        if (AElement && compared.insert(AElement).second) Compare(AElement, ANowMs);
    };
    // A copy is walked, because a Forget that arrives during a comparison changes FWindows; the
    // same goes for FWatched below.
    for (TAccessibleElement* window : std::vector<TAccessibleElement*>(FWindows))
        compare(window);
    compare(FFocus);
    // With the keyboard on an item, the chosen items belong to the element above it.
    if (FFocus) compare(FFocus->Parent());
    for (TAccessibleElement* watched : std::set<TAccessibleElement*>(FWatched))
        compare(watched);
    // What is no longer looked at is taken afresh when it is again.
    std::erase_if(FSnapshots, [&](const auto& entry) { return !compared.count(entry.first); });
    // The news of one pass is joined into a single announcement, as each announcement replaces the
    // notification's words.
    if (!FNews.empty()) {
        std::string words;
        for (const std::string& news : FNews)
            words += (words.empty() ? "" : " ") + news;
        FNews.clear();
        Announce(words);
    }
}

void TAccessibleEvents::Announce(const std::string& AText) {
    TAccessibleElement* note = AnnouncementElement();
    const bool shown = AnnouncementShown();
    // Showing goes off and on again around the new words, so that an announcement is a change of
    // state even when the notification was still up.
    if (shown) FExport.StateChanged(note, stShowing, false);
    ShowAnnouncement(AText);
    // The first one becomes a child of the application here.
    if (!shown) RefreshWindows();
    FExport.NameChanged(note);
    FExport.StateChanged(note, stShowing, true);
}

void TAccessibleEvents::TakeNews(TAccessibleElement* AElement, TSnapshot& ANow, const TSnapshot* ABefore,
                                 std::uint64_t ANowMs) {
    if (!AElement->WatchedForChanges()) return;
    // Carried over before the early return, which would otherwise lose the time of the last
    // telling.
    ANow.NewsToldAt = ABefore ? ABefore->NewsToldAt : 0;
    const int throttle = AElement->ThrottleMs();
    // With a throttle of 500 and news told at 1000, a call at 1200 asks nothing and sets 1500 as
    // due. Without a snapshot the element is asked whatever its throttle.
    if (throttle > 0 && ABefore && ANowMs < ABefore->NewsToldAt + std::uint64_t(throttle)) {
        // Asked again once the throttle's time is over: what changed meanwhile is told then.
        DueAt(ABefore->NewsToldAt + std::uint64_t(throttle));
        return;
    }
    if (std::string news = AElement->News(); !news.empty()) {
        FNews.push_back(std::move(news));
        // Moves only when there were words, so an asking that brings nothing starts no new wait.
        ANow.NewsToldAt = ANowMs;
    }
}

void TAccessibleEvents::RefreshWindows() {
    const std::vector<TAccessibleElement*> windows = TopLevelElements();
    TAccessibleElement* application = ApplicationElement();
    // A removal gives the window's place in the old list, an addition below its place in the new
    // one.
    for (std::size_t i = 0; i < FWindows.size(); ++i)
        if (std::find(windows.begin(), windows.end(), FWindows[i]) == windows.end()) {
            FExport.WindowHidden(FWindows[i]);
            FExport.ChildRemoved(application, int(i), FWindows[i]);
        }
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (std::find(FWindows.begin(), FWindows.end(), windows[i]) == FWindows.end()) {
            FExport.ChildAdded(application, int(i), windows[i]);
            FExport.WindowShown(windows[i]);
            FStructureChanged = true;
        }
    FWindows = windows;
    // Brings the application's remembered children up to date with what was just told.
    application->Children();
    TAccessibleElement* active = nullptr;
    // An active window that is not among the top-level elements counts as none. The lookup makes
    // no element for it.
    if (TWinControl* control = FindControl(GetActiveWindow()))
        if (std::find(windows.begin(), windows.end(), ExistingElementOfControl(control)) != windows.end())
            active = ExistingElementOfControl(control);
    if (active != FActiveWindow) {
        // The old window loses the activation before the new one takes it, so that two are never
        // told active at once.
        if (FActiveWindow) FExport.WindowActivated(FActiveWindow, false);
        FActiveWindow = active;
        if (active) FExport.WindowActivated(active, true);
    }
}

void TAccessibleEvents::RefreshStructure(TAccessibleElement* AElement,
                                         std::set<TAccessibleElement*>& AVisited) {
    // An element reached a second time is left alone, which also ends the recursion if the
    // children form a ring.
    if (!AVisited.insert(AElement).second) return;
    if (AElement->WatchedForChanges()) FWatched.insert(AElement);
    std::vector<TAccessibleElement*> now;
    if (AElement->ChildrenKnown()) {
        // A client has the children: it hears which came and went.
        const std::vector<TAccessibleElement*> before = AElement->KnownChildren();
        // The earlier children had to be copied: Children() refills the very vector
        // KnownChildren() refers to, and a reference would compare the new list with itself.
        now = AElement->Children();
        // The application's own children were told by RefreshWindows already.
        if (AElement != ApplicationElement()) {
            for (std::size_t i = 0; i < before.size(); ++i)
                if (std::find(now.begin(), now.end(), before[i]) == now.end())
                    FExport.ChildRemoved(AElement, int(i), before[i]);
            for (std::size_t i = 0; i < now.size(); ++i)
                if (std::find(before.begin(), before.end(), now[i]) == before.end())
                    FExport.ChildAdded(AElement, int(i), now[i]);
        }
    } else {
        // Looked through only for the elements to watch, which no client has to have asked for.
        const int count = AElement->ChildCount();
        // Child is called directly, since Children() would mark the list as known and have its
        // later changes told.
        for (int i = 0; i < count; ++i)
            if (TAccessibleElement* child = AElement->Child(i)) now.push_back(child);
    }
    for (TAccessibleElement* child : now)
        RefreshStructure(child, AVisited);
}

void TAccessibleEvents::RefreshFocus() {
    TAccessibleElement* focus = KeyboardElement();
    if (focus == FFocus) return;
    // Losing the keyboard is noted but not told; when the same element gets it back, that is told
    // as a move.
    FFocus = focus;
    if (focus) FExport.FocusMoved(focus);
}

TAccessibleEvents::TSnapshot TAccessibleEvents::Take(TAccessibleElement* AElement) {
    TSnapshot snapshot;
    snapshot.Name = AElement->Name();
    snapshot.Description = AElement->Description();
    snapshot.States = AElement->States();
    if (IAccessibleValue* value = AElement->Value()) {
        snapshot.Value = value->Current();
        snapshot.ValueText = value->ValueText();
    }
    if (IAccessibleText* text = AElement->Text()) {
        snapshot.Text = text->Content();
        snapshot.Caret = text->CaretOffset();
    }
    // One flag for each child index, so a different number of children counts as a changed
    // selection too.
    if (IAccessibleSelection* selection = AElement->Selection()) {
        const int count = AElement->ChildCount();
        for (int i = 0; i < count; ++i)
            snapshot.Selected.push_back(selection->IsChildSelected(i));
    }
    return snapshot;
}

void TAccessibleEvents::Compare(TAccessibleElement* AElement, std::uint64_t ANowMs) {
    TSnapshot now = Take(AElement);
    auto found = FSnapshots.find(AElement);
    // Comes before the return for a first look, because the first asking of News gives it the
    // point its later answers start from.
    TakeNews(AElement, now, found == FSnapshots.end() ? nullptr : &found->second, ANowMs);
    if (found == FSnapshots.end()) {
        FSnapshots.emplace(AElement, std::move(now));
        return;
    }
    TSnapshot& before = found->second;
    if (now.Name != before.Name) FExport.NameChanged(AElement);
    if (now.Description != before.Description) FExport.DescriptionChanged(AElement);
    // Focus is told by FocusMoved; the other states as they change.
    const TStates changed = (now.States ^ before.States) & ~stFocused;
    // Each changed bit is told by itself. From enabled and showing (0x204) to enabled and checked
    // (0x00C) the difference is 0x208: checked goes on, then showing goes off.
    for (unsigned bit = 0; bit < 32; ++bit)
        if (changed & (1u << bit)) FExport.StateChanged(AElement, 1u << bit, (now.States & (1u << bit)) != 0);
    if (now.Text != before.Text) {
        const TTextChange change = TextDifference(before.Text, now.Text, now.Caret);
        FExport.TextChanged(AElement, change.Start, change.Removed, change.Inserted);
    }
    // Told after the text, so that the offset refers to content the export has heard of.
    if (now.Caret != before.Caret && AElement == FFocus) FExport.CaretMoved(AElement, now.Caret);
    if (now.Selected != before.Selected) FExport.SelectionChanged(AElement);
    // A value is told at most once a throttle's time: the last one waits for its turn.
    const bool valueChanged =
        now.Value != before.Value || now.ValueText != before.ValueText || before.ValueWaiting;
    now.ValueToldAt = before.ValueToldAt;
    if (valueChanged) {
        const int throttle = AElement->ThrottleMs();
        // With a throttle of 200 and a value told at 1000, a change at 1050 is held and due at
        // 1200.
        if (throttle <= 0 || ANowMs >= before.ValueToldAt + std::uint64_t(throttle)) {
            FExport.ValueChanged(AElement);
            now.ValueToldAt = ANowMs;
        } else {
            // The snapshot already takes the new value, so the next comparison would see no
            // difference; this flag is what gets it told.
            now.ValueWaiting = true;
            DueAt(before.ValueToldAt + std::uint64_t(throttle));
        }
    }
    before = std::move(now);
}

} // namespace olva::a11y
