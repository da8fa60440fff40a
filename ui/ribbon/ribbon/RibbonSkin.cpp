// The ribbon's skin: choosing it by colour-scheme name and style, and the ribbon as the skin interface
// every bar painter and gallery of the ribbon draws through (the skin with the ribbon's accent, its tab
// groups' caption strip and the touch mode's sizes).
#include "ui/ribbon/ribbon/Ribbon.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Registries.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/ribbon/RibbonTouchModeHelper.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/skins/RibbonSkinDispatch.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"

#include <utility>

namespace {

// Its size, after the touch mode's adjustment, is the offset GetGroupCaptionOffset returns.
constexpr int GroupContentBottomIndentPart = 10191;
constexpr int TabHeaderTextColorKey = 10132;

// The two parts that carry a caption strip: a group on the ribbon and the same group in its popup.
// Captions are drawn, and space is reserved without a skin, for these parts alone.
bool IsTabGroupFrame(int APart) {
    return APart == ovSkinPartTabGroup || APart == ovSkinPartTabGroupInPopup;
}

} // namespace

// ---- Selection

void TovCustomRibbon::SelectFirstSkin() {
    TovRibbonSkinsManager* manager = SkinsManager();
    if (manager != nullptr && manager->Count() > 0) SetSkin(manager->Items(0));
}

// The field is cleared before the reference is given up, so code running during Release finds no
// skin instead of one that is going away. Nothing is refreshed here, unlike in SetSkin.
void TovCustomRibbon::ReleaseSkin() {
    if (FSkin == nullptr) return;
    TovCustomRibbonSkin* skin = FSkin;
    FSkin = nullptr;
    skin->Release();
}

// FSkin holds one reference, taken here and given back either at the next change or by
// ReleaseSkin. Null is ignored, so a lookup that finds nothing leaves the current skin in place;
// dropping the skin altogether is left to ReleaseSkin.
void TovCustomRibbon::SetSkin(TovCustomRibbonSkin* ASkin) {
    if (ASkin == nullptr || ASkin == FSkin) return;
    // The new skin is taken first: when its sheets cannot be loaded the ribbon keeps the skin it has.
    ASkin->AddRef();
    TovCustomRibbonSkin* old = FSkin;
    FSkin = ASkin;
    if (old != nullptr) old->Release();
    // The collapsed groups' proportion waited for the skin a ribbon being read was given.
    if (std::exchange(FFirstSkinDeferred, false))
        if (IovRibbonBarPainter* painter = RibbonBarPainter()) painter->CalculateCollapsedGroupProportion();
    UpdateColorScheme();
    DesignerModified();
}

std::string TovCustomRibbon::ColorSchemeName() const {
    return FSkin != nullptr ? FSkin->GetName() : std::string();
}

void TovCustomRibbon::SetColorSchemeName(const std::string& AName) {
    // The name is looked up within the current style only; changing the style takes SetStyle.
    if (TovRibbonSkinsManager* manager = SkinsManager()) SetSkin(manager->Find(AName, Style()));
}

// Without a skin the style reads as rs2007, so a scheme name set at that time is searched among
// the skins of that style.
TovRibbonStyle TovCustomRibbon::Style() const {
    return FSkin != nullptr ? FSkin->GetStyle() : rs2007;
}

void TovCustomRibbon::SetStyle(TovRibbonStyle AStyle) {
    TovRibbonSkinsManager* manager = SkinsManager();
    if (manager == nullptr) return;
    // The scheme of the same name is preferred in the new style; failing that, the first skin of
    // the style is taken. If the manager lists styles A, B, B and no B skin has the current name,
    // the loop stops at index 1. If the style has no skin at all, SetSkin gets null and nothing
    // changes.
    TovCustomRibbonSkin* skin = manager->Find(ColorSchemeName(), AStyle);
    for (int i = 0; skin == nullptr && i < manager->Count(); ++i)
        if (manager->Items(i)->GetStyle() == AStyle) skin = manager->Items(i);
    SetSkin(skin);
}

// The accent is kept beside the skin and handed to it with each colour request, so a new accent
// needs a refresh but no other skin.
void TovCustomRibbon::SetColorSchemeAccent(TovRibbonColorSchemeAccent AValue) {
    if (FColorSchemeAccent == AValue) return;
    FColorSchemeAccent = AValue;
    UpdateColorScheme();
}

void TovCustomRibbon::UpdateColorScheme() {
    TCustomForm* form = OwnerForm();
    // Only a visible form is held: turning redraw back on with WM_SETREDRAW would make a hidden
    // window visible.
    const bool holdForm = form != nullptr && form->HandleAllocated() && IsWindowVisible(form->Handle());
    if (holdForm) SendMessage(form->Handle(), WM_SETREDRAW, 0, 0);
    // Runs when the method is left, after Changed() or on an exception, so the form cannot stay
    // frozen. The listeners are called while redraw is still off, which lets their changes appear
    // in the same repaint.
    TovFinally finally([this, form, holdForm] {
        if (FColorSchemeListeners) FColorSchemeListeners->CallEvents(this, nullptr);
        if (FSupportNonClientDrawing && form != nullptr && form->HandleAllocated())
            SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // WM_SETREDRAW paints nothing by itself, so the frame and all child windows are
        // invalidated and repainted at once.
        if (holdForm) {
            SendMessage(form->Handle(), WM_SETREDRAW, 1, 0);
            RedrawWindow(form->Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        if (IovRibbonFormHost* host = GetRibbonForm()) host->UpdateNonClientArea();
    });
    // The fonts come first, so that the toolbars rebuilt below find the new ones.
    if (FFonts) FFonts->UpdateFonts();
    if (IsBarManagerValid()) {
        // Every toolbar window takes the new skin's metrics.
        FBarManager->BeginUpdate();
        // Ends with this block, so the manager's update is closed before Changed() runs.
        TovFinally endUpdate([this] { FBarManager->EndUpdate(); });
        for (int i = 0; i < FBarManager->Bars()->Count(); ++i)
            if (IovBarControl* control = FBarManager->Bars()->GetItem(i)->GetControl()) control->Rebuild();
    }
    Changed();
}

bool TovCustomRibbon::IsApplicationButtonTab() {
    return FSkin != nullptr && FSkin->IsApplicationButtonTab();
}

TColor TovCustomRibbon::GetSkinPartColor(int APart, int AState) {
    // clDefault stands for "no colour of its own" while there is no skin.
    return FSkin != nullptr ? FSkin->GetPartColor(APart, AState, FColorSchemeAccent) : clDefault;
}

// The skin's plain offsets; GetContentOffsets is the one that also takes in the skin context and
// the touch mode.
TRect TovCustomRibbon::GetSkinContentOffsets(int APart) {
    return FSkin != nullptr ? FSkin->GetContentOffsets(APart) : TRect{0, 0, 0, 0};
}

// A tab outside any context passes clDefault as its context colour. Without a skin the state makes
// no difference, since GetSkinPartColor then answers clDefault.
void TovCustomRibbon::SetTabFontColor(TFont* AFont, int AState, TovRibbonContext* AContext) {
    if (FSkin != nullptr)
        FSkin->SetTabFontColor(AFont, AState, AContext != nullptr ? AContext->Color() : clDefault,
                               FColorSchemeAccent);
    else
        AFont->SetColor(GetSkinPartColor(TabHeaderTextColorKey, AState));
}

int TovCustomRibbon::GetGroupCaptionOffset() {
    return GetPartSize(GroupContentBottomIndentPart);
}

// Gathered afresh at each call, so drawing and measuring follow the present accent, toolbar
// position and tab header setting with nothing to invalidate. Before there is a view info the
// application button's bounds keep their initial value.
TovRibbonSkinContext TovCustomRibbon::SkinContext() {
    TovRibbonSkinContext context;
    context.Accent = FColorSchemeAccent;
    context.CaptionBottomOffset = GetGroupCaptionOffset();
    context.CaptionHeight = GetGroupCaptionHeight();
    if (FViewInfo) context.ApplicationButtonBounds = FViewInfo->GetApplicationButtonBounds();
    context.QuickAccessToolbarBelow = FQuickAccessToolbar->Position() == qtpBelowRibbon;
    context.NonClient = DrawsFormNonClientArea();
    context.ShowTabHeaders = FShowTabHeaders;
    return context;
}

// ---- IovSkin

IovSkin* TovCustomRibbon::QuerySkin() {
    // The ribbon offers itself as a skin only while it has one to draw with.
    return FSkin != nullptr ? this : nullptr;
}

void TovCustomRibbon::DrawBackground(HDC DC, const TRect& R, int APart, int AState) {
    DrawBackgroundEx(DC, R, R, APart, AState);
}

void TovCustomRibbon::DrawBackgroundEx(HDC DC, const TRect& R, const TRect& ABounds, int APart, int AState) {
    if (FSkin == nullptr) return;
    ovRibbonSkinDrawBackground(*FSkin, DC, R, ABounds, APart, AState, SkinContext());
    // Drawn after the background, which would otherwise cover the button.
    if (APart == ovSkinPartApplicationMenuBackground) DrawApplicationButtonOverMenu(DC);
}

void TovCustomRibbon::DrawApplicationButtonOverMenu(HDC DC) {
    // The open menu lets the application button show through at the place it has on the ribbon.
    IovRibbonApplicationMenu* menu = FApplicationButton->MenuInterface();
    if (!FViewInfo || menu == nullptr || !HandleAllocated()) return;
    const TRect button = FViewInfo->GetApplicationButtonBounds();
    // The button's place goes from the ribbon's client area to the screen and then to the menu's
    // origin, which the DC is taken to start at. A 40 by 20 button at screen (105, 130) with the
    // menu's origin at (100, 125) is drawn at (5, 5) to (45, 25).
    const TPoint topLeft = ClientToScreen(POINT{button.left, button.top});
    const TPoint origin = menu->GetOrigin(false);
    const int left = topLeft.x - origin.x;
    const int top = topLeft.y - origin.y;
    FViewInfo->DrawApplicationButton(
        DC, TRect{left, top, left + (button.right - button.left), top + (button.bottom - button.top)});
}

void TovCustomRibbon::DrawCaption(HDC DC, const std::string& AText, const TRect& R, int APart, int) {
    if (!IsTabGroupFrame(APart)) return;
    TFont* font = FFonts->GetGroupHeaderFont();
    // Font, text colour and background mode are remembered and put back in reverse order below,
    // because the DC belongs to the caller.
    HGDIOBJ previousFont = SelectObject(DC, font->Handle());
    const TColor previousColor = SetTextColor(DC, ColorToRGB(font->Color()));
    const int previousMode = SetBkMode(DC, TRANSPARENT);
    // Both edges move down by one pixel, so the height stays and the centred text sits one pixel
    // lower: 0 to 16 becomes 1 to 17.
    RECT r{R.left, R.top + 1, R.right, R.bottom + 1};
    DrawText(DC, AText.c_str(), static_cast<int>(AText.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(DC, previousMode);
    SetTextColor(DC, previousColor);
    SelectObject(DC, previousFont);
}

TovFadingOptions* TovCustomRibbon::GetFadingOptions() {
    return FOptionsFading->BarItems();
}

TRect TovCustomRibbon::GetCaptionRect(const TRect& R, int APart) {
    if (FSkin == nullptr) return {0, 0, 0, 0};
    return ovRibbonSkinCaptionRect(*FSkin, R, APart, SkinContext());
}

// Without a skin a group still keeps room for its caption at the bottom: an offset of 2 and a
// caption height of 15 give 17. The touch mode adjusts the result last, with or without a skin.
TRect TovCustomRibbon::GetContentOffsets(int APart) {
    TRect offsets{0, 0, 0, 0};
    if (FSkin != nullptr)
        offsets = ovRibbonSkinContentOffsets(*FSkin, APart, SkinContext());
    else if (IsTabGroupFrame(APart))
        offsets.bottom = GetGroupCaptionOffset() + GetGroupCaptionHeight();
    if (FTouchModeHelper) FTouchModeHelper->AdjustContentOffsets(APart, offsets);
    return offsets;
}

bool TovCustomRibbon::GetIsAlphaUsed(int APart) {
    return FSkin != nullptr && FSkin->GetIsAlphaUsed(APart);
}

// This is the skin's GetSkinName, not the name that ColorSchemeName returns and SetColorSchemeName
// looks up.
std::string TovCustomRibbon::GetName() {
    return FSkin != nullptr ? FSkin->GetSkinName() : std::string();
}

TColor TovCustomRibbon::GetPartColor(int APart, int AState) {
    return GetSkinPartColor(APart, AState);
}

// The touch mode helper sees the size even when there is no skin and it starts from 0.
int TovCustomRibbon::GetPartSize(int APart) {
    int size = FSkin != nullptr ? FSkin->GetPartSize(APart) : 0;
    if (FTouchModeHelper) FTouchModeHelper->AdjustPartSize(APart, size);
    return size;
}

bool TovCustomRibbon::UseRoundedWindowCorners() {
    return FSkin != nullptr && FSkin->UseRoundedWindowCorners();
}

// ---- Form frame

void TovCustomRibbon::DrawFormBackground(HDC DC, const TRect& R) {
    // The last argument is the distance from the top of R to the ribbon's bottom edge: with the
    // edge at 150 and R starting at 30 it is 120, and it turns negative when R starts below the
    // ribbon.
    if (FSkin != nullptr) FSkin->DrawFormBackground(DC, R, BoundsRect().bottom - R.top);
}

TRect TovCustomRibbon::GetWindowBordersWidth() {
    // The widths depend on whether the caption area is extended, so they must be asked for again
    // when that changes.
    return FSkin != nullptr ? FSkin->GetWindowBordersWidth(HasCaptionAreaExtension()) : TRect{0, 0, 0, 0};
}

bool TovCustomRibbon::UseFlatWindowBorders() {
    return FSkin != nullptr && FSkin->UseFlatWindowBorders();
}
