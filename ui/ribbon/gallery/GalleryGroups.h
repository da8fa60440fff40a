// What a gallery holds: groups, each with a header and its items — the choices a user picks. Items are
// components of the form (so a designer can select them), may follow an action, and tell their gallery
// about every change: a new text or picture lays the gallery out again, a new enabled state only repaints.
#pragma once

#include "platform/vcl/ActionLink.h"
#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/core/base/ComponentCollection.h"

#include <memory>
#include <string>

class TBasicAction;
class TBitmap;
class TCustomImageList;
class TovCustomRibbonGalleryItem;
class TovRibbonGalleryGroup;
class TovRibbonGalleryGroupItem;
class TovRibbonGalleryGroupOptions;

// Which of an item's properties follow its action, and their new values.
class TovRibbonGalleryGroupItemActionLink : public TActionLink {
public:
    explicit TovRibbonGalleryGroupItemActionLink(TObject* AClient);
    bool IsCaptionLinked() override;
    bool IsCheckedLinked() override;
    bool IsEnabledLinked() override;
    bool IsHintLinked() override;
    bool IsImageIndexLinked() override;
    bool IsOnExecuteLinked() override;
    void SetCaption(const std::string& Value) override;
    void SetChecked(bool Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const std::string& Value) override;
    void SetImageIndex(int Value) override;
    void SetOnExecute(const TNotifyEvent& Value) override;

private:
    TovRibbonGalleryGroupItem* FItem;
};

class TovRibbonGalleryGroupItem : public TuiComponentCollectionItem {
public:
    explicit TovRibbonGalleryGroupItem(TComponent* AOwner);
    ~TovRibbonGalleryGroupItem() override;
    void BeforeDestruction() override;

    TBasicAction* Action() const;
    void SetAction(TBasicAction* AValue);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& AValue);
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    TBitmap* Glyph() const { return FGlyph.get(); }
    // Copies the picture.
    void SetGlyph(TBitmap* AValue);
    // The picture a menu shows instead of Glyph when it holds one.
    TBitmap* MenuGlyph() const { return FMenuGlyph.get(); }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& AValue) { FHint = AValue; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    // In single selection the gallery's selected item; in the other modes the item's own flag.
    bool Selected() const;
    void SetSelected(bool AValue);
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& AValue) { FOnClick = AValue; }
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // The flag read from a stored gallery and kept in the modes other than single selection.
    bool StoredSelected() const { return FSelected; }
    void SetStoredSelected(bool AValue) { FSelected = AValue; }

    // ---- Stored unless the action gives them
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsSelectedStored() const;
    bool IsOnClickStored() const;

    TovRibbonGalleryGroupItemActionLink* ActionLink() const { return FActionLink.get(); }
    TovRibbonGalleryGroup* GetGroup() const;
    TovCustomRibbonGalleryItem* GetGalleryItem() const;
    // The gallery item and the item are both enabled.
    bool IsEnabled() const;

    // The item's own click (its handler or its action); nothing while the gallery locks item clicks.
    virtual void Click();
    // Coordinates relative to the item's cell.
    virtual void DoMouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void DoMouseMove(TShiftState AShift, int X, int Y);
    virtual void DoMouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void ActionChange(TObject* ASender, bool ACheckDefaults);
    void Assign(TPersistent* Source) override;

protected:
    TuiComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TovRibbonGalleryGroupItemActionLink;
    void DeselectOthersInGroup();
    void GlyphChanged(TObject* ASender);
    void ActionChanged(TObject* ASender);

    std::unique_ptr<TovRibbonGalleryGroupItemActionLink> FActionLink;
    std::string FCaption;
    std::string FDescription;
    bool FEnabled = true;
    std::unique_ptr<TBitmap> FGlyph;
    std::unique_ptr<TBitmap> FMenuGlyph;
    std::string FHint;
    int FImageIndex = -1;
    bool FSelected = false;
    TNotifyEvent FOnClick;
};

class TovRibbonGalleryGroupItems : public TuiComponentCollection {
public:
    explicit TovRibbonGalleryGroupItems(TovRibbonGalleryGroup* AGroup);
    TovRibbonGalleryGroup* Group() const { return FGroup; }
    TovRibbonGalleryGroupItem* Items(int AIndex) const {
        return static_cast<TovRibbonGalleryGroupItem*>(TuiComponentCollection::Items(AIndex));
    }
    TovRibbonGalleryGroupItem* Add() {
        return static_cast<TovRibbonGalleryGroupItem*>(TuiComponentCollection::Add());
    }

protected:
    std::string GetItemPrefixName() const override { return "TovRibbonGalleryGroup"; }
    void SetItemName(TComponent* AComponent) override;
    void Update(TuiComponentCollectionItem* AItem, TuiComponentCollectionNotification AAction) override;

private:
    TovRibbonGalleryGroup* FGroup;
};

class TovRibbonGalleryGroupHeader : public TPersistent {
public:
    explicit TovRibbonGalleryGroupHeader(TovRibbonGalleryGroup* AGroup) : FGroup(AGroup) {}
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    void Assign(TPersistent* Source) override;
    TPersistent* GetOwner() override;

private:
    void Changed();

    TovRibbonGalleryGroup* FGroup;
    TAlignment FAlignment = taLeftJustify;
    std::string FCaption;
    bool FVisible = false;
};

class TovRibbonGalleryGroup : public TuiComponentCollectionItem {
public:
    explicit TovRibbonGalleryGroup(TComponent* AOwner);
    ~TovRibbonGalleryGroup() override;

    TovRibbonGalleryGroupHeader* Header() const { return FHeader.get(); }
    void SetHeader(TovRibbonGalleryGroupHeader* AValue) { FHeader->Assign(AValue); }
    // Made when the group joins a gallery.
    TovRibbonGalleryGroupOptions* Options() const { return FOptions.get(); }
    void SetOptions(TovRibbonGalleryGroupOptions* AValue);
    TovRibbonGalleryGroupItems* Items() const { return FItems.get(); }
    bool Visible() const { return FVisible; }
    // A change rebuilds the gallery's bar windows (unless the groups are being updated).
    void SetVisible(bool AValue);
    TovCustomRibbonGalleryItem* GalleryItem() const;
    // The group's images, else the gallery item's.
    TCustomImageList* GetImages() const;
    void Assign(TPersistent* Source) override;

protected:
    TuiComponentCollection* GetCollectionFromParent(TComponent* AParent) override;

private:
    friend class TovRibbonGalleryGroups;
    // The group has a gallery now: its items and options are made once.
    void GalleryAttached();

    std::unique_ptr<TovRibbonGalleryGroupHeader> FHeader;
    std::unique_ptr<TovRibbonGalleryGroupOptions> FOptions;
    std::unique_ptr<TovRibbonGalleryGroupItems> FItems;
    bool FVisible = true;
};

class TovRibbonGalleryGroups : public TuiComponentCollection {
public:
    explicit TovRibbonGalleryGroups(TovCustomRibbonGalleryItem* AGalleryItem);
    TovCustomRibbonGalleryItem* GalleryItem() const { return FGalleryItem; }
    TovRibbonGalleryGroup* Items(int AIndex) const {
        return static_cast<TovRibbonGalleryGroup*>(TuiComponentCollection::Items(AIndex));
    }
    TovRibbonGalleryGroup* Add() {
        return static_cast<TovRibbonGalleryGroup*>(TuiComponentCollection::Add());
    }
    bool IsUpdating() const { return FUpdating > 0; }
    void BeginUpdate() {
        ++FUpdating;
        TuiComponentCollection::BeginUpdate();
    }
    void EndUpdate(bool AForceUpdate = true) {
        --FUpdating;
        TuiComponentCollection::EndUpdate(AForceUpdate);
    }

protected:
    std::string GetItemPrefixName() const override { return "TovRibbonGallery"; }
    void SetItemName(TComponent* AComponent) override;
    void Notify(TuiComponentCollectionItem* AItem, TuiComponentCollectionNotification AAction) override;
    void Update(TuiComponentCollectionItem* AItem, TuiComponentCollectionNotification AAction) override;

private:
    TovCustomRibbonGalleryItem* FGalleryItem;
    int FUpdating = 0;
};
