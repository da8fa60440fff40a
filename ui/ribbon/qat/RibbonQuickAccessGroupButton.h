// Bar item representing an entire ribbon group on the quick access toolbar; it refers to the group's
// toolbar and always shows the group's title. Allowed only on a quick access toolbar, only for a group
// of the same ribbon, and at most once per toolbar. A toolbar can be assigned only during loading, while
// the item has no links yet, or if that toolbar is a group of this quick access toolbar's ribbon and
// has no other such button.
#pragma once

#include "ui/bars/BarItem.h"

class TovBar;
class TovBarItemLinks;
class TovCustomRibbon;

class TovRibbonQuickAccessGroupButton : public TovBarItem {
public:
    explicit TovRibbonQuickAccessGroupButton(TComponent* AOwner);
    ~TovRibbonQuickAccessGroupButton() override;

    TovBar* Toolbar() const { return FToolbar; }
    // An unacceptable or unchanged value is ignored.
    void SetToolbar(TovBar* AValue);

    // The group's caption (the tab group's, else the toolbar's); "GroupButton" without a toolbar.
    std::string EffectiveCaption() const override;
    // The caption is the group's: a caption given to the button is ignored.
    void SetCaption(const std::string& AValue) override;
    // Only on a quick access toolbar (never in a menu), for a group of its ribbon, once per toolbar; the
    // refusal says why.
    bool CanBePlacedOn(TovBarPlacement AKind, TovBar* AToolbar, std::string& AErrorText) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TovBar* FToolbar = nullptr;
};

// The ribbon whose quick access toolbar shows AToolbar's links; null for any other toolbar.
TovCustomRibbon* GetQuickAccessToolbarRibbon(TovBar* AToolbar);
// The toolbar is docked in a groups row of the ribbon.
bool IsToolbarInRibbonGroups(TovCustomRibbon* ARibbon, TovBar* AToolbar);
// A link of ALinks holds a group button for the toolbar or for the toolbar it is merged into. The link a
// running drag moves away does not count (it goes once its copy is in place).
bool ContainsGroupButtonWithToolbar(TovBarItemLinks* ALinks, TovBar* AToolbar);
// Over the links of the target's bar window when it has one, else over its own links.
bool HasGroupButtonForToolbar(TovBar* ATarget, TovBar* AToolbar);
bool CanSetToolbar(TovRibbonQuickAccessGroupButton* AButton, TovBar* AToolbar);
// The button's toolbar is a group of its own manager's ribbon, and it (or the toolbar it is merged into)
// is a group of the ribbon whose quick access toolbar ATarget is.
bool IsToolbarDockedInRibbon(TovRibbonQuickAccessGroupButton* AButton, TovBar* ATarget);
