// Lets any ordinary control (edit, track bar, panel, ...) sit on a toolbar or in a menu. The item keeps a
// hidden, frameless host form; whichever bar window shows the item adopts that form as a child at the
// item's position and parents the control inside it. In the designer, or with no control set, a hatched
// box with the control's name is drawn instead.
#pragma once

#include "platform/vcl/Form.h"
#include "ui/bars/BarItem.h"

class TovBarControlContainerItem;
class TuiWindowProcLinkedObject;

// The host form: a child window of whichever bar shows the item, painting the bar's background under the
// hosted control.
class TPlaceForm : public TCustomForm {
public:
    explicit TPlaceForm(TComponent* AOwner);
    // The item control that placed the form last (null: none, or it is gone).
    TovBarItemControl* ItemControl() const { return FItemControl; }
    void SetItemControl(TovBarItemControl* AValue) { FItemControl = AValue; }

protected:
    // A child of its parent window, never a frame of its own.
    void CreateParams(TCreateParams& Params) override;
    void WMEraseBkgnd(TMessage& Message) override;

private:
    TovBarItemControl* FItemControl = nullptr;
};

class TovBarControlContainerItem : public TovBarItem {
public:
    explicit TovBarControlContainerItem(TComponent* AOwner);
    ~TovBarControlContainerItem() override;

    // The control placed in the bar. Within one manager a control can be hosted by only one such item;
    // assigning it to a second one throws.
    TControl* Control() const { return FControl; }
    void SetControl(TControl* AValue);
    TPlaceForm* PlaceForm() const { return FPlaceForm.get(); }
    // The item controls that are placing the form right now (none: 0).
    int PlacingCount() const { return FPlacingCount; }
    void BeginPlacing() { ++FPlacingCount; }
    void EndPlacing() { --FPlacingCount; }

    void SetName(const std::string& NewName) override;
    bool IsShortCutSupported() const override { return false; }
    // Only the quick-customization list clicks it (its entry there is a plain menu entry).
    bool CanClick(TovBarItemLink* ALink = nullptr) const override;
    bool HostsControl() const override { return true; }
    bool IsHiddenInCategoryLists() const override { return true; }
    void HideHostedControl(TovBarItemControl* AControl) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Every message of the hosted control: a size change seen outside placing re-lays out the bars.
    void ControlWindowProc(TMessage& AMessage);
    void Unhook();

    std::unique_ptr<TPlaceForm> FPlaceForm;
    TControl* FControl = nullptr;
    int FControlWidth = 0;
    int FControlHeight = 0;
    TuiWindowProcLinkedObject* FHook = nullptr;
    bool FControlRecreating = false;
    int FPlacingCount = 0;
};
