// Key-tip windows of a ribbon: a topmost popup for each label that never activates, is skinned, and is
// transparent to the mouse. The navigation controller gets the manager from the ribbon's root helper
// and uses it to create, show and destroy them; all the ribbon's key-tip containers (tabs, groups,
// popups, quick access toolbar) share that one manager.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/CustomControl.h"
#include "ui/bars/navigation/BarKeyTips.h"
#include "ui/ribbon/RibbonTypes.h"

#include <memory>
#include <vector>

class TovCustomRibbon;
class TovCustomRibbonSkin;

// Where a window of size ASize lies against its base point: horizontally 0 left of it, 1 right of it,
// 2 centred; vertically 0 above, 1 below, 2 centred.
TPoint ovKeyTipWindowOrigin(const POINT& ABasePoint, const TSize& ASize, std::uint8_t AHorzPlacement,
                            std::uint8_t AVertPlacement);

// The size of the window that shows AKeyTip: the label's width in the tips' font + 6, at least 16; its
// height + 2.
TSize ovKeyTipWindowSize(const std::string& AKeyTip);

// The alpha of a disabled key tip where the window system can make windows translucent.
constexpr BYTE ovDisabledKeyTipAlpha = 153;

class TovRibbonKeyTipWindow : public TCustomControl {
public:
    // ASkin may be null (the ribbon has none): the tip is then drawn in the hint colours.
    TovRibbonKeyTipWindow(TovCustomRibbonSkin* ASkin, TovRibbonColorSchemeAccent AAccent);
    ~TovRibbonKeyTipWindow() override;

    // Width: the caption's width + 6, at least 16; height: the caption's height + 2.
    TSize CalculateKeyTipSize();
    // Whether the window shows translucent (a disabled tip where the window system allows it).
    bool IsTranslucent() const { return FTranslucent; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWindowHandle(const TCreateParams& Params) override;
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;

private:
    TovCustomRibbonSkin* FSkin;
    TovRibbonColorSchemeAccent FAccent;
    bool FTranslucent = false;
};

// The windows of the key tips shown now; Add and Delete are the navigation controller's, BeginUpdate runs
// Initialize (a new container's tips, or typing narrowed them) and EndUpdate shows what was added.
class TovRibbonCustomKeyTipWindows : public IovBarKeyTipWindowsManager {
public:
    explicit TovRibbonCustomKeyTipWindows(TovCustomRibbon* ARibbon);
    ~TovRibbonCustomKeyTipWindows() override;

    void Add(const std::string& AKeyTip, POINT ABasePoint, std::uint8_t AHorzAlign, std::uint8_t AVertAlign,
             bool AEnabled, void*& AWindow) override;
    void Delete(void* AWindow) override;
    void BeginUpdate() override { Initialize(); }
    void EndUpdate() override { Show(); }

    virtual void Initialize() {}
    // Every window goes to its place without activation and appears over everything, in its rounded
    // shape where the window system shapes windows. Nothing without windows.
    void Show();

    TovCustomRibbon* Ribbon() const { return FRibbon.Get(); }
    int Count() const { return static_cast<int>(FWindows.size()); }
    TovRibbonKeyTipWindow* Window(int AIndex) const { return FWindows[AIndex].get(); }

private:
    TWeakLink<TovCustomRibbon> FRibbon;
    std::vector<std::unique_ptr<TovRibbonKeyTipWindow>> FWindows;
};

class TovRibbonKeyTipWindows : public TovRibbonCustomKeyTipWindows {
public:
    using TovRibbonCustomKeyTipWindows::TovRibbonCustomKeyTipWindows;
    // A ribbon that its form's auto-hide mode hides shows at once, before the tips are placed over it.
    void Initialize() override;
};
