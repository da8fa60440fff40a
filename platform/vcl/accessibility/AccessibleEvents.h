// What a screen reader is told as the program runs, found by looking, each time the window's thread has
// handled what it was given, at what changed since it last looked: the windows that show and the active
// one, where the keyboard is, and the name, states, value, text and chosen items of the element that has
// it and of the elements that ask to be watched (the waveform's selection, the transport, meters, at most
// once a ThrottleMs). The structure (children added or gone) is looked at again only after a window was
// made, shown, hidden, destroyed or renamed. Nothing in the controls has to tell of its changes. What
// watched elements say has changed (their News) is announced through the application's notification.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace olva::a11y {

// The element that has the keyboard while it is not in a window's focus (a command of the ribbon selected
// by its keys, an open menu's entry); null when the window focus tells. Set by the bars' layer.
void SetKeyboardSelectionSource(std::function<TAccessibleElement*()> ASource);
// The element that has the keyboard now, or null while no window of the program has it.
TAccessibleElement* KeyboardElement();
// Work done each time before the changes are looked for (a layer lets go of the elements of what went).
void AddIdleStep(std::function<void()> AStep);

class TAccessibleEvents {
public:
    explicit TAccessibleEvents(IAccessibleExport& AExport) : FExport(AExport) {}
    // Tells the export what changed since the last call.
    void Refresh(std::uint64_t ANowMs);
    // When a change held back by its element's throttle is due to be told (0: none waits).
    std::uint64_t NextDueMs() const { return FNextDueMs; }
    // The windows or their layout changed: the next Refresh looks at the children again.
    void StructureChanged() { FStructureChanged = true; }
    // The element goes: nothing kept of it is used again.
    void Forget(TAccessibleElement* AElement);

private:
    struct TSnapshot {
        std::string Name, Description, Text, ValueText;
        TStates States = 0;
        double Value = 0;
        int Caret = -1;
        std::vector<bool> Selected;
        std::uint64_t ValueToldAt = 0, NewsToldAt = 0;
        bool ValueWaiting = false;
    };
    void RefreshWindows();
    void RefreshStructure(TAccessibleElement* AElement, std::set<TAccessibleElement*>& AVisited);
    void RefreshFocus();
    void Compare(TAccessibleElement* AElement, std::uint64_t ANowMs);
    // A watched element's news, at most once its throttle's time.
    void TakeNews(TAccessibleElement* AElement, TSnapshot& ANow, const TSnapshot* ABefore,
                  std::uint64_t ANowMs);
    // Said at once, whatever has the keyboard: the application's notification shows the words.
    void Announce(const std::string& AText);
    void DueAt(std::uint64_t AMs) { FNextDueMs = FNextDueMs == 0 ? AMs : std::min(FNextDueMs, AMs); }
    static TSnapshot Take(TAccessibleElement* AElement);

    IAccessibleExport& FExport;
    std::vector<TAccessibleElement*> FWindows;
    TAccessibleElement* FActiveWindow = nullptr;
    TAccessibleElement* FFocus = nullptr;
    bool FStructureChanged = true;
    std::set<TAccessibleElement*> FWatched;
    std::map<TAccessibleElement*, TSnapshot> FSnapshots;
    std::vector<std::string> FNews;
    std::uint64_t FNextDueMs = 0;
};

} // namespace olva::a11y
