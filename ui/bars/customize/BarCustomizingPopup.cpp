/*
 * Fills the right-click menu of a bar item link and carries out what is chosen there. Fill asks
 * which actions the link, the selection and the design helper allow, and adds an entry for the
 * offered ones with the action and its value packed in the entry's tag. A click sends the tag to
 * Perform, which changes FLink, copies the result to the other selected links and reports the
 * modification. The name editor goes to NameEntered instead. A popup made with a filler takes its
 * entries from that callback, and Perform ignores it. FLink becomes null once a delete command has
 * run, so later calls have to check it.
 */
#include "ui/bars/customize/BarCustomizingPopup.h"

#include "ui/bars/BarButtons.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/customize/BarControlEditors.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarDesignHelpers.h"
#include "ui/core/base/ResourceStrings.h"

#include <algorithm>
#include <utility>

namespace {

// The paint-style entries are one radio group of their own.
constexpr int kPaintStyleGroupIndex = -1000;

} // namespace

TovBarCustomizingPopup::TovBarCustomizingPopup(TovBarManager* AManager, TCustomovBarControl* ABarControl,
                                               TovBarItemLink* ALink)
    : TovBarCustomPopupMenu(AManager), FBarControl(ABarControl), FLink(ALink) {}

TovBarCustomizingPopup::TovBarCustomizingPopup(TovBarManager* AManager, TovBarPainter* APainter,
                                               TovBarItemLink* ALink, TCustomovBarControl* ABarControl,
                                               TovBarCustomizingPopupFiller AFiller)
    : TovBarCustomPopupMenu(AManager), FBarControl(ABarControl), FLink(ALink), FPainter(APainter),
      FFiller(std::move(AFiller)) {}

// The painter is replaced only when one was given to the constructor; otherwise the control keeps
// its own.
TovBarSubMenuControl* TovBarCustomizingPopup::CreateSubMenuControl() {
    auto* menu = new TovBarCustomizingPopupControl(BarManager());
    menu->SetBarSize(BarSize());
    if (FPainter != nullptr) menu->SetPainter(FPainter);
    return menu;
}

bool TovBarCustomizingPopup::IsDesigning() const {
    return BarManager() != nullptr && BarManager()->IsDesigning();
}

// The links that change along with FLink, which is itself left out because Perform has already
// changed it. The result is empty outside design time.
std::vector<TovBarItemLink*> TovBarCustomizingPopup::SelectedLinks() const {
    std::vector<TovBarItemLink*> links;
    if (!IsDesigning() || FLink == nullptr) return links;
    std::vector<TPersistent*> selection;
    BarManager()->DesignerGetSelection(selection);
    for (TPersistent* object : selection) {
        TovBarItemLink* link = dynamic_cast<TovBarItemLink*>(object);
        // A selected item with a single link stands for that link.
        if (auto* item = dynamic_cast<TovBarItem*>(object); item != nullptr && item->LinkCount() == 1)
            link = item->Links(0);
        // A link and its single-link item may both be selected; the search keeps such a link from
        // being listed twice.
        if (link != nullptr && link != FLink && std::find(links.begin(), links.end(), link) == links.end())
            links.push_back(link);
    }
    return links;
}

// Starts with what FLink supports and narrows it by each selected link or item, so an entry is
// offered only if the whole selection can follow it. Selected objects of other kinds do not narrow
// the set. The design helper has the last word, at run time too.
TovBarCustomizationActions TovBarCustomizingPopup::OfferedActions() const {
    if (FLink == nullptr) return {};
    TovBarCustomizationActions actions = FLink->GetSupportedActions();
    if (IsDesigning()) {
        std::vector<TPersistent*> selection;
        BarManager()->DesignerGetSelection(selection);
        for (TPersistent* object : selection) {
            if (auto* link = dynamic_cast<TovBarItemLink*>(object))
                actions *= link->GetSupportedActions();
            else if (auto* item = dynamic_cast<TovBarItem*>(object))
                actions *= item->GetSupportedActions();
        }
    }
    return BarDesignController()->GetDesignHelper(FBarControl)->RemoveForbiddenActions(actions);
}

// Expects AItem to be constructed with this popup as its owner. The entry goes into the popup's
// top level; AddButton repeats these steps itself for entries of a sub-menu.
TovBarItem* TovBarCustomizingPopup::AddEntry(TovBarItem* AItem, const std::string& ACaption, int ATag,
                                             bool ABeginGroup) {
    // Internal: owned by the popup, never listed among the manager's commands.
    TovBarDesignController::RemoveFromManagerItems(AItem);
    AItem->SetCaption(ACaption);
    AItem->SetTag(ATag);
    ItemLinks()->AddItem(AItem)->SetBeginGroup(ABeginGroup);
    return AItem;
}

// A null ALinks means the popup's top level. ADown counts only together with AChecked, as a plain
// button shows no mark.
TovBarItem* TovBarCustomizingPopup::AddButton(const std::string& ACaption, int ATag, bool ABeginGroup,
                                              bool AChecked, bool ADown, TovBarItemLinks* ALinks) {
    auto* button = new TovBarButton(this);
    if (ALinks == nullptr) {
        AddEntry(button, ACaption, ATag, ABeginGroup);
    } else {
        TovBarDesignController::RemoveFromManagerItems(button);
        button->SetCaption(ACaption);
        button->SetTag(ATag);
        ALinks->AddItem(button)->SetBeginGroup(ABeginGroup);
    }
    if (AChecked) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(ADown);
    }
    // The tag is read when the click comes, so one handler serves all these buttons and the tag
    // alone decides what happens.
    button->SetOnClick(TNotifyEvent(
        [this](TObject* ASender) { Perform(static_cast<int>(static_cast<TComponent*>(ASender)->Tag())); },
        this));
    return button;
}

TovBarItemLinks* TovBarCustomizingPopup::AddSubMenu(const std::string& ACaption, bool ABeginGroup) {
    auto* subItem = new TovBarSubItem(this);
    // The sub-menu entry gets no click handler; its tag of -1 names no action, and the work is
    // done by the buttons put into the returned links.
    AddEntry(subItem, ACaption, -1, ABeginGroup);
    return subItem->ItemLinks();
}

void TovBarCustomizingPopup::AddEditorEntries() {
    // The editors add items at the right-clicked link, so they are offered for one selected object only.
    std::vector<TPersistent*> selection;
    BarManager()->DesignerGetSelection(selection);
    // An empty selection is turned away as well as a multiple one.
    if (selection.size() != 1) return;
    std::vector<const TovBarControlEditor*> editors;
    BarDesignController()->GetDesignHelper(FBarControl)->GetEditors(editors);
    for (const TovBarControlEditor* editor : editors)
        editor->AddMenuItem(ItemLinks());
}

namespace {

// These tables are indexed by the enum values themselves, so their order has to follow the enums,
// and a new enumerator needs its text here.
const char* const kViewLevelNames[] = {"ivlLargeIconWithText", "ivlLargeControlOnly", "ivlSmallIconWithText",
                                       "ivlSmallIcon", "ivlControlOnly"};
const char* const kPositionNames[] = {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"};
const char* const kButtonGroupNames[] = {"bgpNone", "bgpStart", "bgpMember"};

} // namespace

// With multiple choice the sub-menu has a toggle per possible level, an entry for all levels, and
// then plain "only" commands under a separator. With single choice just the "only" entries appear,
// and they carry the check marks.
void TovBarCustomizingPopup::AddViewLevelEntries() {
    FViewLevelLinks = AddSubMenu(uiGetResourceString(ovSBAR_CP_VIEWLEVELSMENU), false);
    TovBarItemViewLevels possible;
    // A link without a control cannot say which levels it can show, so all five are offered.
    if (FLink->Control() != nullptr)
        possible = FLink->Control()->GetPossibleViewLevels();
    else
        possible = TovBarItemViewLevels{ivlLargeIconWithText, ivlLargeControlOnly, ivlSmallIconWithText,
                                        ivlSmallIcon, ivlControlOnly};
    const bool multi = BarDesignController()->GetDesignHelper(FBarControl)->IsViewLevelsMultiChoice();
    // The menu stays open after a click so that several levels can be switched in a row; Perform
    // then updates the marks in place.
    auto keepOpen = [](TovBarItem* AEntry) {
        static_cast<TovBarButton*>(AEntry)->CloseSubMenuOnClick = false;
    };
    if (multi) {
        for (int level = ivlLargeIconWithText; level <= ivlControlOnly; ++level)
            if (possible.Contains(static_cast<TovBarItemViewLevel>(level)))
                keepOpen(AddButton(kViewLevelNames[level], ovCustomizeTag(bcaViewLevels, level), false, true,
                                   false, FViewLevelLinks));
        keepOpen(AddButton(uiGetResourceString(ovSBAR_CP_ALLVIEWLEVELS),
                           ovCustomizeTag(bcaViewLevels, ovViewLevelAll), true, false, false,
                           FViewLevelLinks));
    }
    bool first = true;
    for (int level = ivlLargeIconWithText; level <= ivlControlOnly; ++level)
        if (possible.Contains(static_cast<TovBarItemViewLevel>(level))) {
            keepOpen(
                AddButton(kViewLevelNames[level] + uiGetResourceString(ovSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX),
                          ovCustomizeTag(bcaViewLevels, ovViewLevelOnly | level), multi && first, !multi,
                          false, FViewLevelLinks));
            first = false;
        }
    // The buttons were all created unmarked; this sets their first marks from the link.
    RefreshViewLevelEntries();
}

// Brings the check marks in line with FLink->ViewLevels, both after filling and after each
// view-level click. It does nothing when no view-level sub-menu was made or the link is gone.
void TovBarCustomizingPopup::RefreshViewLevelEntries() {
    if (FViewLevelLinks == nullptr || FLink == nullptr) return;
    const bool multi = BarDesignController()->GetDesignHelper(FBarControl)->IsViewLevelsMultiChoice();
    for (int i = 0; i < FViewLevelLinks->Count(); ++i) {
        auto* button = dynamic_cast<TovBarButton*>(FViewLevelLinks->Items(i)->Item());
        // Skips the plain commands: the entry for all levels and, with multiple choice, the "only"
        // entries.
        if (button == nullptr || button->ButtonStyle() != bsChecked) continue;
        // The tag's low 16 bits are the value and its lowest four the level; the "only" flag has
        // to lie above those four. Level 3 with the flag set still gives 3 here.
        const int value = static_cast<int>(button->Tag()) & 0xFFFF;
        const auto level = static_cast<TovBarItemViewLevel>(value & 0x0F);
        if (multi && (value & ovViewLevelOnly) == 0)
            button->SetDown(FLink->ViewLevels.Contains(level));
        else
            button->SetDown(FLink->ViewLevels == TovBarItemViewLevels{level});
    }
}

// Returns whether there is anything to show. The count is taken after OnShowCustomizingPopup, so
// entries that a handler adds or removes are included.
bool TovBarCustomizingPopup::Fill() {
    if (FFiller) {
        FFiller(ItemLinks());
        if (TovBarManager* manager = BarManager()) manager->OnShowCustomizingPopup(manager, ItemLinks());
        return ItemLinks()->Count() > 0;
    }
    if (FLink == nullptr) return false;
    const bool designing = IsDesigning();
    // Comes before the action entries so that the editors' entries stand at the top.
    if (designing) AddEditorEntries();
    const TovBarCustomizationActions actions = OfferedActions();
    auto offers = [&actions](TovBarCustomizationAction AAction) { return actions.Contains(AAction); };
    TovBarDesignController* controller = BarDesignController();
    if (offers(bcaReset)) AddButton(uiGetResourceString(ovSBAR_CP_RESET), ovCustomizeTag(bcaReset), true);
    if (offers(bcaDelete))
        AddButton(uiGetResourceString(ovSBAR_CP_DELETE), ovCustomizeTag(bcaDelete), true)
            ->SetEnabled(controller->CanDeleteSelection());
    // The delete entries share one separator: it goes above the first of them that is offered, and
    // those after it join the same group.
    if (offers(bcaDeleteItem))
        AddButton(uiGetResourceString(ovSBAR_CP_DELETEITEM), ovCustomizeTag(bcaDeleteItem),
                  !offers(bcaDelete))
            ->SetEnabled(BarManager()->DesignerCanDelete(FLink->Item()));
    if (offers(bcaDeleteLink))
        AddButton(uiGetResourceString(designing ? ovSBAR_CP_DELETELINK : ovSBAR_CP_DELETE),
                  ovCustomizeTag(bcaDeleteLink), !offers(bcaDelete) && !offers(bcaDeleteItem));
    if (offers(bcaSelectLink)) AddButton("Select Link", ovCustomizeTag(bcaSelectLink), true);
    if (offers(bcaCaption)) {
        auto* edit = new TovBarEdit(this);
        AddEntry(edit, uiGetResourceString(designing ? ovSBAR_CP_CAPTION : ovSBAR_CP_NAME),
                 ovCustomizeTag(bcaCaption), true);
        // The text is set before OnChange is assigned, so filling in the present name cannot be
        // taken for a name typed by the user.
        edit->SetText(FLink->EffectiveCaption());
        edit->OnChange = TNotifyEvent(
            [this](TObject* ASender) { NameEntered(static_cast<TovBarEdit*>(ASender)->GetText()); }, this);
    }
    if (offers(bcaPaintStyle)) {
        const TovBarPaintStyle current = FLink->EffectivePaintStyle();
        const bool supported = FLink->Item()->IsPaintStyleSupported();
        // Indexed by the paint style, so the order has to match psStandard to psCaptionGlyph.
        const TResStringRec* captions[] = {&ovSBAR_CP_DEFAULTSTYLE, &ovSBAR_CP_TEXTONLYALWAYS,
                                           &ovSBAR_CP_TEXTONLYINMENUS, &ovSBAR_CP_IMAGEANDTEXT};
        for (int style = psStandard; style <= psCaptionGlyph; ++style) {
            auto* button = static_cast<TovBarButton*>(AddButton(uiGetResourceString(*captions[style]),
                                                                ovCustomizeTag(bcaPaintStyle, style),
                                                                style == psStandard, true));
            // The shared group index makes the four entries exclude one another. An item that does
            // not support paint styles still shows the current one, with the entries disabled.
            button->SetGroupIndex(kPaintStyleGroupIndex);
            button->SetDown(style == current);
            button->SetEnabled(supported);
        }
    }
    if (offers(bcaPosition)) {
        TovBarItemLinks* position = AddSubMenu(uiGetResourceString(ovSBAR_CP_POSITIONMENU), true);
        for (int value = ipBeginsNewRow; value <= ipContinuesRow; ++value)
            AddButton(kPositionNames[value], ovCustomizeTag(bcaPosition, value), false, true,
                      FLink->Position == value, position);
    }
    if (offers(bcaViewLevels)) AddViewLevelEntries();
    if (offers(bcaButtonGroup)) {
        TovBarItemLinks* group = AddSubMenu(uiGetResourceString(ovSBAR_CP_BUTTONGROUPMENU), false);
        for (int value = bgpNone; value <= bgpMember; ++value)
            AddButton(kButtonGroupNames[value], ovCustomizeTag(bcaButtonGroup, value), false, true,
                      FLink->ButtonGroup == value, group);
        // These two are commands, not positions. Their values have to lie above bgpMember, because
        // Perform tells them from the positions by that comparison.
        AddButton(uiGetResourceString(ovSBAR_CP_BUTTONGROUP),
                  ovCustomizeTag(bcaButtonGroup, ovButtonGroupGroup), true, false, false, group);
        AddButton(uiGetResourceString(ovSBAR_CP_BUTTONUNGROUP),
                  ovCustomizeTag(bcaButtonGroup, ovButtonGroupUngroup), false, false, false, group);
    }
    if (offers(bcaDistributed))
        AddButton(uiGetResourceString(ovSBAR_CP_DISTRIBUTED), ovCustomizeTag(bcaDistributed), false, true,
                  FLink->Distributed);
    if (offers(bcaBeginGroup)) {
        TovBarItem* entry = AddButton(uiGetResourceString(ovSBAR_CP_BEGINAGROUP),
                                      ovCustomizeTag(bcaBeginGroup), true, true, FLink->BeginGroup());
        // The first link of a bar has nothing before it to be parted from.
        entry->SetEnabled(FLink->Index() > 0);
    }
    // The separator again belongs to the first offered entry among begin-group, visible and most
    // recently used. If begin-group is missing, this entry takes it over.
    if (offers(bcaVisible))
        AddButton(uiGetResourceString(ovSBAR_CP_VISIBLE), ovCustomizeTag(bcaVisible), !offers(bcaBeginGroup),
                  true, FLink->Visible());
    if (offers(bcaMostRecentlyUsed))
        AddButton(uiGetResourceString(ovSBAR_CP_MOSTRECENTLYUSED), ovCustomizeTag(bcaMostRecentlyUsed),
                  !offers(bcaBeginGroup) && !offers(bcaVisible), true, FLink->MostRecentlyUsed());
    if (TovBarManager* manager = BarManager()) manager->OnShowCustomizingPopup(manager, ItemLinks());
    return ItemLinks()->Count() > 0;
}

// Copies the value FLink has now instead of repeating the toggle. If FLink goes from hidden to
// visible while another selected link is already visible, both end up visible; toggling each would
// have hidden the other. Actions without a value to share fall through to the default and change
// nothing.
void TovBarCustomizingPopup::CopyActionValue(TovBarItemLink* ATarget,
                                             TovBarCustomizationAction AAction) const {
    switch (AAction) {
    case bcaReset:
        ATarget->SetUserDefine({});
        break;
    case bcaPaintStyle:
        ATarget->SetUserPaintStyle(FLink->UserPaintStyle());
        break;
    case bcaPosition:
        ATarget->Position = FLink->Position;
        break;
    case bcaViewLevels:
        ATarget->ViewLevels = FLink->ViewLevels;
        break;
    case bcaButtonGroup:
        ATarget->ButtonGroup = FLink->ButtonGroup;
        break;
    case bcaDistributed:
        ATarget->Distributed = FLink->Distributed;
        break;
    case bcaBeginGroup:
        ATarget->SetBeginGroup(FLink->BeginGroup());
        break;
    case bcaVisible:
        ATarget->SetVisible(FLink->Visible());
        break;
    case bcaMostRecentlyUsed:
        ATarget->SetMostRecentlyUsed(FLink->MostRecentlyUsed());
        break;
    default:
        break;
    }
}

// Walks the links in bar order, not in the order they were selected, so the start always comes
// before its members. With links 1, 3 and 4 selected, link 1 becomes bgpStart and the other two
// bgpMember; ungrouping sets all three to bgpNone.
void TovBarCustomizingPopup::GroupSelectedLinks(bool AGroup) {
    auto* links = dynamic_cast<TovBarItemLinks*>(FLink->Collection());
    if (links == nullptr) return;
    bool first = true;
    for (int i = 0; i < links->Count(); ++i) {
        TovBarItemLink* link = links->Items(i);
        if (BarManager()->DesignerSelectionStatus(link) != 1) continue;
        link->ButtonGroup = !AGroup ? bgpNone : first ? bgpStart : bgpMember;
        first = false;
    }
}

void TovBarCustomizingPopup::Perform(int ATag) {
    // After a delete command FLink is null, so a further click on a menu still open does nothing.
    if (FLink == nullptr || FFiller) return;
    // Splits the tag: a tag of (5 << 16) | 2 means action 5 with value 2.
    const int value = ATag & 0xFFFF;
    const auto action = static_cast<TovBarCustomizationAction>(ATag >> 16);
    // Fetched before the switch, since the delete branches clear FLink and the manager is still
    // needed after that.
    TovBarManager* manager = FLink->OwningBarManager();
    switch (action) {
    case bcaReset:
        FLink->SetUserDefine({});
        break;
    case bcaDelete:
    case bcaDeleteItem:
        // The selection may hold the customizing link: it is forgotten before anything goes.
        FLink = nullptr;
        BarDesignController()->DeleteSelectedObjects(action == bcaDelete ? bdkLinks : bdkItems, false);
        return;
    case bcaDeleteLink: {
        // The field is cleared before the delete, so code that runs during the destruction finds
        // no dangling link in the popup. The branch returns because everything after the switch
        // works on FLink.
        TovBarItemLink* link = FLink;
        FLink = nullptr;
        delete link;
        if (manager != nullptr) manager->DesignerModified();
        return;
    }
    case bcaSelectLink:
        // Selecting changes no data, so this branch returns without reporting a modification.
        if (manager != nullptr) manager->DesignerSelect(FLink, bsoExclusive);
        BarDesignController()->SelectLink(FLink, dsoExclusive);
        return;
    case bcaPaintStyle:
        FLink->SetUserPaintStyle(static_cast<TovBarPaintStyle>(value));
        break;
    case bcaPosition:
        FLink->Position = static_cast<TovBarItemPosition>(value);
        break;
    case bcaViewLevels: {
        const auto level = static_cast<TovBarItemViewLevel>(value & 0x0F);
        // The value for all levels is compared as a whole first; only then are its bits read as
        // the "only" flag and a level. Without the flag the entry toggles its level, so the set
        // can also become empty.
        if (value == ovViewLevelAll)
            FLink->ViewLevels = TovBarItemViewLevels{ivlLargeIconWithText, ivlLargeControlOnly,
                                                     ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly};
        else if ((value & ovViewLevelOnly) != 0)
            FLink->ViewLevels = TovBarItemViewLevels{level};
        else if (FLink->ViewLevels.Contains(level))
            FLink->ViewLevels.Exclude(level);
        else
            FLink->ViewLevels.Include(level);
        RefreshViewLevelEntries();
        break;
    }
    case bcaButtonGroup:
        // Values up to bgpMember set this link's position directly; the larger ones are the Group
        // and Ungroup commands, which work on the whole selection.
        if (value <= bgpMember)
            FLink->ButtonGroup = static_cast<TovBarButtonGroupPosition>(value);
        else
            GroupSelectedLinks(value == ovButtonGroupGroup);
        break;
    case bcaDistributed:
        // The on/off actions flip the link's own state and do not look at the button's mark or the
        // tag's value.
        FLink->Distributed = !FLink->Distributed;
        break;
    case bcaBeginGroup:
        FLink->SetBeginGroup(!FLink->BeginGroup());
        break;
    case bcaVisible:
        FLink->SetVisible(!FLink->Visible());
        break;
    case bcaMostRecentlyUsed:
        FLink->SetMostRecentlyUsed(!FLink->MostRecentlyUsed());
        break;
    default:
        // Actions not handled above leave without touching the selection or reporting a change.
        // The caption is one of them, as NameEntered deals with it.
        return;
    }
    // A multiple selection at design time changes together (Group and Ungroup already did).
    if (action != bcaButtonGroup || value <= bgpMember)
        for (TovBarItemLink* link : SelectedLinks())
            CopyActionValue(link, action);
    if (manager != nullptr) manager->DesignerModified();
}

// Applies the typed name to FLink or its item only; the other selected links are not renamed.
void TovBarCustomizingPopup::NameEntered(const std::string& AText) {
    if (FLink == nullptr) return;
    // An empty text and one made of spaces alone both count as blank. Other whitespace, such as a
    // tab, is accepted as a name.
    if (AText.find_first_not_of(' ') == std::string::npos) {
        // Refused: the popup closes and its caller says why; the link keeps its name.
        FNameWasBlank = true;
        // The flag is already set when the menu closes, so code that reacts to the closing can
        // read it.
        if (TovBarSubMenuControl* menu = GetSubMenuControl()) menu->CloseUp(bcrOther);
        return;
    }
    TovBarManager* manager = FLink->OwningBarManager();
    // The designer names the command itself; a user names only this link.
    if (IsDesigning())
        FLink->Item()->SetCaption(AText);
    else
        FLink->SetUserCaption(AText);
    if (manager != nullptr) manager->DesignerModified();
}
