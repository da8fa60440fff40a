// Shared fixture of the gallery tests: a headless window system on a fake clock, the library up to the
// ribbon unit, a form with a bar manager; galleries whose link controls record what the gallery asks of
// them, bar windows that record rebuilds and repaints, and a control view info double for the layout.
#pragma once

#include "platform/rtl/Clock.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarWindows.h"
#include "ui/ribbon/gallery/GalleryLayoutHost.h"
#include "ui/ribbon/gallery/GalleryLinkControl.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class TForm;
class TovBarInternalItemLinks;
class TovBarManager;
class TovRibbonGalleryGroup;

namespace gallery_test {

// Every call into a recording bar window or gallery control, as "<name>.<call>".
std::vector<std::string>& CallLog();
std::vector<std::string> TakeCalls();
int CountCalls(const std::string& AWhat);

class TRecordingBar : public IovBarControl {
public:
    TRecordingBar(std::string AName, TovBarControlKind AKind) : Name(std::move(AName)), FKind(AKind) {}
    TovBarControlKind Kind() const override { return FKind; }
    void RecreateControls() override { Log("RecreateControls"); }
    void CreateControls() override { Log("CreateControls"); }
    void DestroyControls() override { Log("DestroyControls"); }
    void Rebuild() override { Log("Rebuild"); }
    void RebuildBar(bool) override { Log("RebuildBar"); }
    void UpdateFrame() override {}
    void Repaint() override { Log("Repaint"); }
    void CloseUp(TovBarCloseUpReason) override { Log("CloseUp"); }
    bool IsActive() const override { return false; }
    bool IsVisible() const override { return true; }
    bool IsDestroying() const override { return false; }
    RECT ClientBounds() const override { return RECT{0, 0, 400, 300}; }

    std::string Name;

private:
    void Log(const std::string& AWhat) { CallLog().push_back(Name + "." + AWhat); }
    TovBarControlKind FKind;
};

// The control of a gallery link: records what the gallery item asks of it.
class TRecordingGalleryControl : public TovBarItemControl, public IovRibbonGalleryLinkControl {
public:
    explicit TRecordingGalleryControl(TovBarItemLink* ALink);
    void Repaint() override { Log("Repaint"); }
    void ResetLayout() override { Log("ResetLayout"); }
    void RepaintFilterBand() override { Log("RepaintFilterBand"); }
    void ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) override;

    TovRibbonGalleryGroupItem* Hot = nullptr;

private:
    void Log(const std::string& AWhat);
};

class TTestGalleryItem : public TovRibbonGalleryItem {
public:
    using TovRibbonGalleryItem::TovRibbonGalleryItem;
    const TovBarItemControlClass* GetControlClass(bool ARotated = false) const override;
};

// The layout's view of its control view info, with every answer a field.
class TTestControlViewInfo : public IovRibbonGalleryControlViewInfo {
public:
    explicit TTestControlViewInfo(TovCustomRibbonGalleryItem* AItem) : Item(AItem) {}
    TovCustomRibbonGalleryItem* GalleryItem() const override { return Item; }
    bool IsInRibbon() const override { return InRibbon; }
    int GetLeftIndent() const override { return LeftIndent; }
    int GetRightIndent() const override { return RightIndent; }
    TFont* GetFont() const override { return Font; }
    TovBarPainter* GetPainter() const override { return Painter; }
    TSize SharedItemSize() const override { return Shared; }
    TSize CachedItemSize(int AGroupIndex) const override;
    void SetCachedItemSize(int AGroupIndex, const TSize& ASize) override { Cache[AGroupIndex] = ASize; }
    void ResetItemSizeCache() override {
        Cache.clear();
        ++CacheResets;
    }
    TovRibbonGalleryGroupViewInfo* FindGroupViewInfo(const TovRibbonGalleryGroup* AGroup) const override;
    TovRibbonGalleryGroupItem* HotGroupItem() const override { return Hot; }
    TovRibbonGalleryGroupItem* PressedGroupItem() const override { return Pressed; }
    TColor TextColor(TovRibbonGalleryTextColorKind AKind) const override { return Colors[AKind]; }
    int PaintBottom() const override { return Bottom; }
    void DrawBackground(TuiCanvas* ACanvas, const TRect& R) override;

    TovCustomRibbonGalleryItem* Item;
    bool InRibbon = false;
    int LeftIndent = 0;
    int RightIndent = 1;
    TFont* Font = nullptr;
    TovBarPainter* Painter = nullptr;
    TSize Shared{0, 0};
    std::map<int, TSize> Cache;
    int CacheResets = 0;
    std::vector<TovRibbonGalleryGroupViewInfo*> LaidOut;
    TovRibbonGalleryGroupItem* Hot = nullptr;
    TovRibbonGalleryGroupItem* Pressed = nullptr;
    TColor Colors[4] = {0x000000, 0x202020, 0x400000, 0x808080};
    int Bottom = 100000;
    TColor Background = clWhite;
};

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TTestGalleryItem* MakeGallery(const std::string& AName = "Gallery1");
    // A group of ACount items captioned "<prefix>1".."<prefix>N".
    TovRibbonGalleryGroup* AddGroup(TovCustomRibbonGalleryItem* AGallery, int ACount,
                                    const std::string& AHeader = "", const std::string& APrefix = "Item");
    // A link of the gallery on a recording bar window of the kind (its control made).
    TovBarItemLink* AddLink(TovCustomRibbonGalleryItem* AGallery, TovBarControlKind AKind,
                            const std::string& AName);
    // A click on a group item as the gallery control makes it: through a link, with the clicked item set.
    void ClickThroughLink(TovCustomRibbonGalleryItem* AGallery, TovRibbonGalleryGroupItem* AItem);

    std::unique_ptr<TFakeClock> clock;
    std::unique_ptr<TClockOverride> clockOverride;
    TForm* form = nullptr;
    TovBarManager* manager = nullptr;
    std::vector<std::unique_ptr<TRecordingBar>> bars;
    std::vector<std::unique_ptr<TovBarInternalItemLinks>> linkLists;
};

} // namespace gallery_test
