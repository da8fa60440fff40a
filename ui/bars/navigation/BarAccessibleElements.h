// The bars as a screen reader reads them, through the helper tree keyboard navigation and key tips walk
// (BarAccessibilityHelper.h): each helper has an element, made when first asked for and let go once its
// owner went. Toolbars, menus and docks are tool bars, menus and panels; items are push buttons, split
// buttons, toggle buttons and buttons that open a menu, menu items, check menu items and menus, combo boxes,
// fields, labels and separators, named by their captions, with their key tip and shortcut as their keys and
// pressed as their key tip presses them. The item the keyboard selected (key tips, arrows in menus and
// bars) is the element that has the keyboard; an open menu is the child of the item that opened it, or a
// window of the application of its own. The ribbon's layer gives its helpers elements of their own kinds.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TovBarItemControl;

class TovBarHelperElement : public olva::a11y::TAccessibleElement, public olva::a11y::IAccessibleActions {
public:
    explicit TovBarHelperElement(TovBarAccessibilityHelper* AHelper);
    ~TovBarHelperElement() override;

    TovBarAccessibilityHelper* Helper() const { return FHelper.Get(); }
    bool Alive() const { return FHelper->IsOwnerAlive(); }

    olva::a11y::TRole Role() override;
    std::string Name() override;
    std::string Description() override;
    olva::a11y::TStates States() override;
    olva::a11y::TScreenBounds Bounds() override;
    // The element of the helper's parent; an open menu's is the item that opened it.
    olva::a11y::TAccessibleElement* Parent() override;
    int ChildCount() override { return int(ChildElements().size()); }
    olva::a11y::TAccessibleElement* Child(int AIndex) override;
    olva::a11y::IAccessibleText* Text() override;
    olva::a11y::IAccessibleActions* Actions() override;

    // ---- IAccessibleActions: an item is pressed as its key tip presses it; a split button's menu opens
    // through a second action.
    int ActionCount() override;
    std::string ActionName(int AIndex) override;
    std::string ActionKeys(int AIndex) override;
    bool DoAction(int AIndex) override;

protected:
    // The item control of an item's helper (null for other helpers).
    TovBarItemControl* ItemControl();
    // The children: the helper's shown children, then the menu the item opened.
    virtual std::vector<olva::a11y::TAccessibleElement*> ChildElements();
    // The menu an item opened and shows now (null when none).
    olva::a11y::TAccessibleElement* OpenedMenu();

private:
    TovBarHelperRef FHelper;
    std::unique_ptr<olva::a11y::IAccessibleText> FText;
};

// The element of a helper (null for null).
olva::a11y::TAccessibleElement* ovElementOfBarHelper(TuiAccessibilityHelper* AHelper);
// Helpers the ribbon's layer gives elements of its own kinds: the last registered maker that answers one.
using TovBarHelperElementMaker =
    std::function<std::unique_ptr<TovBarHelperElement>(TovBarAccessibilityHelper*)>;
void ovRegisterBarHelperElementMaker(TovBarHelperElementMaker AMaker);
// A helper that stands for a control (the ribbon's for the ribbon): its element is that control's.
using TovBarHelperControl = std::function<TControl*(TovBarAccessibilityHelper*)>;
void ovRegisterBarHelperControl(TovBarHelperControl AControlOf);
// A control's element made over a helper registers it as the helper's element while it lives.
void ovSetElementOfBarHelper(TovBarAccessibilityHelper* AHelper, TovBarHelperElement* AElement);

// The bars' elements take part: the keyboard's selection, open menus as windows, and the elements of
// helpers whose owners went let go (once).
void ovBarAccessibleElementsStart();
// The elements made here go, with the helpers they hold (the bars' library ends).
void ovBarAccessibleElementsEnd();
