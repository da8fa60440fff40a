// TovRibbonFormCaptionHelper exists for as long as a ribbon is drawing its form's title bar. It works
// out the title strip's layout (title area, system-menu area, icon, text, six buttons), maintains the
// regions telling where mouse input passes through the ribbon to the form and what counts as title,
// supplies the form's window region, draws title and buttons via the ribbon into a cached 32-bit
// image, tracks hot/pressed buttons and their hints, and converts button clicks into the form's
// commands. It subclasses the ribbon's window procedure for its lifetime.
//
// Everything it knows of the form comes from the form's paint data. Coordinates are the ribbon's client
// coordinates (the ribbon sits at the form's client origin) unless a name says otherwise.
#pragma once

#include "platform/rtl/Object.h"
#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/Graphics.h"
#include "ui/bars/hints/BarHintInterfaces.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/form/RibbonFormPaintData.h"
#include "ui/ribbon/form/RibbonFormTypes.h"

#include <memory>
#include <string>
#include <vector>

class TuiBitmap32;
class TuiTimer;
class TuiWindowProcLinkedObject;
class TovCustomRibbon;
class TWinControl;
class IovRibbonFormNonClientHelper;
struct TMessage;

class TovRibbonFormCaptionHelper : public TObject,
                                   public IovRibbonFormCaptionHelper,
                                   public IovBarHintProvider {
public:
    explicit TovRibbonFormCaptionHelper(TovCustomRibbon* ARibbon);
    ~TovRibbonFormCaptionHelper() override;

    // ---- What the ribbon and its view information ask
    void Calculate() override;
    // The caption picture onto the ribbon's canvas (the ribbon's paint); null: straight onto the ribbon.
    void DrawCaption(TuiCanvas* ACanvas) override;
    void DrawCaptionFace(TuiCanvas* ACanvas) override;
    TRect GetCaptionAreaBounds() override;
    TRect GetTextBounds() override { return FTextBounds; }
    TRect GetIconBounds() override { return FIconBounds; }
    bool IsInCaptionArea(const TPoint& AScreenPoint) override;
    // The ribbon's help button sits among the caption buttons (rs2013 with a help handler, the form not
    // offering help of its own, not on glass); the tab row then shows none.
    bool IsHelpButtonInCaption();

    // ---- What the form pushes and asks
    // Recalculates when any field differs from the copy kept.
    void SetFormData(const TovRibbonFormPaintData& AData);
    const TovRibbonFormPaintData& FormData() const { return FFormData; }
    // A change forgets the hot and pressed button and recalculates.
    void SetVisibleButtons(TovRibbonFormCaptionButtons AButtons);
    TovRibbonFormCaptionButtons VisibleButtons() const { return FVisibleButtons; }
    // Paints the caption and its buttons: onto ACanvas while minimized (the form's window DC), else onto
    // the ribbon, whose own drawing then leaves the caption alone.
    void PaintCaption(TuiCanvas* ACanvas);
    // The form's side and bottom borders (the ribbon skin's frame).
    void DrawFrame(TuiCanvas* ACanvas);
    void DrawFormBackground(HDC DC, const TRect& R);
    // The skin's form colour; without the ribbon's helper interface the form's own colour.
    TColor GetFormColor();
    // Forgets the pressed button (and the capture taken for it).
    void CancelMode();
    bool UseRoundedCorners();
    // A new region (the caller owns it) for the form's window: rounded top corners, square lower corners
    // where the frame has them; null without a form window.
    HRGN CreateWindowRegion();
    // The form's WM_NCHITTEST at a screen point: HTCAPTION, HTSYSMENU, or HTNOWHERE (0) over a caption
    // button (the form answers HTCLIENT, so the press reaches its client mouse handlers) and outside the
    // caption.
    LRESULT HitTest(const TPoint& AScreenPoint);
    // The form's client mouse presses and releases in the caption (screen point); true when taken.
    bool MouseDown(const TPoint& AScreenPoint, TMouseButton AButton);
    bool MouseUp(const TPoint& AScreenPoint, TMouseButton AButton);

    // ---- Pass-throughs to the ribbon
    int GetTabsGlassHeight();
    std::string GetWindowCaption();
    // The ribbon skin's frame widths (left, top, right, bottom).
    TRect GetWindowBordersWidth();
    // The caption strip's height (the form's height while minimized).
    int GetCaptionHeight();
    int GetCaptionHeightWithoutToolbar();
    int GetApplicationMenuState();
    void ApplicationMenuNotify(std::vector<TWinControl*>& AList);
    void RepaintAll();
    int GetStreamedHeight();
    TovCustomRibbon* Ribbon() const { return FRibbon; }

    // ---- Caption buttons
    // Which picture the skin should draw on button AIndex (see TovCustomRibbonSkin::DrawFormBorderIcon
    // for the numbering).
    int GetButtonKind(int AIndex);
    // Skin state of button AIndex (numbered as the skin's form-button states).
    int GetButtonState(int AIndex);
    // Small (a tool window's) or normal system sizes, as the ribbon adjusts them.
    TSize GetButtonSize(int AIndex);
    // 0 none, else the button's index + 1.
    int HotButton() const { return FHotButton; }
    int PressedButton() const { return FPressedButton; }
    TRect ButtonBounds(int AIndex) const { return FButtonBounds[AIndex]; }
    TRect ButtonsArea() const { return FButtonsArea; }
    TRect SystemMenuBounds() const { return FSystemMenuBounds; }
    TRect CaptionBounds() const { return FCaptionBounds; }
    bool IsHotTimerRunning() const { return FHotTimer != nullptr; }

    // ---- IovBarHintProvider
    bool GetBarHint(std::string& AText, std::string& AShortCut) override;
    bool IsBarHintEnabled() override { return true; }
    // 20 pixels below the cursor.
    TPoint GetBarHintPosition(const TPoint& ACursorPos, int AHintHeight) override;

protected:
    virtual void CalculateSystemButtonsArea();
    virtual void CalculateSystemButtons();
    virtual void CalculateIcon();
    virtual void CalculateTextBounds();
    virtual void CreateCaptionRegion();
    virtual void RibbonWndProc(TMessage& AMessage);
    virtual TRect GetSystemMenuBounds();

private:
    bool HasFormHandle() const { return FFormData.Handle != nullptr; }
    bool IsGlass() const;
    // The ribbon has its window and is neither loading nor being destroyed.
    bool IsRibbonReady() const;
    HWND FormHandle() const { return FFormData.Handle; }
    TPoint ScreenToRibbon(const TPoint& P) const;
    // Where the caption's rectangles are kept: ribbon client coordinates, window ones while minimized.
    TPoint ToCaptionPoint(const TPoint& AScreenPoint) const;
    // The caption area: the form's client rectangle (its frame less a border while minimized).
    TRect CaptionArea();
    bool IsIconVisible();
    void FreeRegions();
    int ButtonAt(const TPoint& P) const;
    void SetHotButton(int AKind);
    void SetPressedButton(int AKind);
    void StartHotTimer();
    void StopHotTimer();
    void HotTimerTick(TObject* ASender);
    void RedrawButtons();
    void DrawSystemButtons(TuiCanvas* ACanvas);
    void PaintCaptionBitmap(TuiCanvas* ACanvas);
    void ExcludeCaptionFromClip(TuiCanvas* ACanvas);
    void ClipToRegion(TuiCanvas* ACanvas, HRGN ARegion);

    TovCustomRibbon* FRibbon;
    IovRibbonFormNonClientHelper* FNonClientHelper = nullptr;
    TuiWindowProcLinkedObject* FWindowProcLink = nullptr;
    TovRibbonFormPaintData FFormData;
    TovRibbonFormCaptionButtons FVisibleButtons;
    int FHotButton = 0;
    int FPressedButton = 0;
    bool FCaptureTaken = false;
    bool FIsPainting = false;
    TRect FButtonBounds[ovRibbonFormCaptionButtonCount]{};
    TRect FIconBounds{};
    TRect FSystemMenuBounds{};
    TRect FButtonsArea{};
    TRect FTextBounds{};
    TRect FCaptionBounds{};
    HRGN FCaptionRegion = nullptr;
    HRGN FRibbonCaptionRegion = nullptr;
    HRGN FHitRegion = nullptr;
    std::unique_ptr<TuiBitmap32> FCaptionBitmap;
    std::unique_ptr<TuiTimer> FHotTimer;
};
