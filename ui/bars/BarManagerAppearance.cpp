// The bar manager's painter choice, fonts, flat-look colours and the routing of image-option changes.
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/painting/BarFonts.h"
#include "ui/bars/painting/BarUnitState.h"
#include "ui/core/base/SystemInfo.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/platform/ThemeManager.h"

// ---- Painter

TovBarLookAndFeelState TovBarManager::LookAndFeelState() const {
    TovBarLookAndFeelState state;
    // Cached from the last CreateDefaultPainter rather than asked of the system here, so painter
    // choice and effective style agree until the next recreation.
    state.VisualStyles = FVisualStyles;
    if (FLookAndFeel != nullptr) {
        // The cast below goes by number, so these four kinds must keep their values; renumbering
        // one stops the build here instead of selecting a wrong kind.
        static_assert(lfFlat == 0 && lfStandard == 1 && lfUltraFlat == 2 && lfOffice11 == 3);
        state.Kind = static_cast<TovBarLookAndFeelKind>(FLookAndFeel->Kind());
        state.NativeStyle = FLookAndFeel->NativeStyle();
        state.HasSkinPainter = FLookAndFeel->SkinPainter() != nullptr;
    }
    return state;
}

void TovBarManager::SetLookAndFeel(TuiLookAndFeel* AValue) {
    // Assigns into the manager's existing object and keeps the pointer, so whatever already refers
    // to FLookAndFeel stays valid.
    FLookAndFeel->Assign(AValue);
}

void TovBarManager::ApplyLookAndFeelTo(TuiLookAndFeel* L) const {
    const int style = ovBarLookAndFeelStyleOfPainter(GetPainterStyle());
    // A negative result means the current painter has no matching look-and-feel style; L then
    // takes the manager's own settings instead of a style number.
    if (style < 0) {
        L->Assign(FLookAndFeel);
        return;
    }
    L->Reset();
    L->SetSkinName("");
    L->SetStyle(static_cast<TuiLookAndFeelStyle>(style));
}

int TovBarManager::GetPainterStyle() const {
    return ovBarPainterIndex(FStyle, LookAndFeelState());
}

const TovBarPainterClass* TovBarManager::GetPainterClass() const {
    const TovBarPainterClass* registered = ovBarPainterClassOf(GetPainterStyle());
    // An index with no registered class falls back to the base painter, because
    // CreateDefaultPainter dereferences the result without a test.
    return registered ? registered : ovBarBasePainterClass();
}

TovBarManagerStyle TovBarManager::GetEffectiveStyle() const {
    return ovBarEffectiveStyle(FStyle, LookAndFeelState());
}

void TovBarManager::CreateDefaultPainter() {
    // Must come first: GetPainterClass reads this flag through LookAndFeelState when it picks the
    // class.
    FVisualStyles = AreVisualStylesAvailable({totToolBar});
    // The old painter is gone before the new one is created, so DefaultPainter() returns null
    // while Create runs.
    FPainter.reset();
    FPainter = GetPainterClass()->Create(FLookAndFeel != nullptr ? FLookAndFeel->SkinPainter() : nullptr);
}

void TovBarManager::RecreatePainter() {
    // A call that arrives while the rebuilds below are running is dropped, not queued, which stops
    // recursion.
    if (BeingDestroyed() || (FState & bmsRecreatingPainter) != 0) return;
    FState |= bmsRecreatingPainter;
    try {
        CreateDefaultPainter();
        ++FPainterRecreateCount;
        if (FBars != nullptr && FBars->Count() > 0) {
            for (int i = 0; i < FBars->Count(); ++i)
                if (IovBarControl* control = FBars->GetItem(i)->GetControl()) {
                    control->UpdateFrame();
                    control->Rebuild();
                }
            for (IovBarDock* dock : FDockControls)
                dock->UpdateDock();
        }
    } catch (...) {
        // The bit must be cleared on failure too, or every later call would return at the guard
        // above.
        FState &= ~bmsRecreatingPainter;
        throw;
    }
    FState &= ~bmsRecreatingPainter;
}

// ---- Fonts

namespace {

bool MenuFontOfSystem(LOGFONT& AFont) {
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return false;
    AFont = metrics.lfMenuFont;
    // AFont is written only on success; on false the caller's value is untouched.
    return true;
}

} // namespace

void TovBarManager::SetFont(TFont* AValue) {
    FFont->Assign(AValue);
}

void TovBarManager::SetUseSystemFont(bool AValue) {
    if (FUseSystemFont == AValue) return;
    FUseSystemFont = AValue;
    // Switching off leaves the font as it stands; only switching on fetches the system's.
    if (AValue) UpdateSystemFont();
}

void TovBarManager::SetScaled(bool AValue) {
    if (FScaled == AValue) return;
    FScaled = AValue;
    // With the system font in use the height already comes from the system, so there is nothing to
    // derive again.
    if (AValue && !FUseSystemFont) UpdateSystemFont();
}

void TovBarManager::UpdateSystemFont() {
    LOGFONT menuFont{};
    if (!MenuFontOfSystem(menuFont)) return;
    // The former value is restored instead of plain false, so a nested call does not end the outer
    // one's protection. While the flag is up, FontChanged does not take the change for the user's
    // and leaves FUseSystemFont alone.
    const bool wasInternal = FInternalFontChange;
    FInternalFontChange = true;
    try {
        // The system's fonts are at the screen's density: so is the manager's from now on (its size in
        // points counts by it).
        FFont->SetPixelsPerInch(GdiPixelsPerInch());
        if (FUseSystemFont) {
            if (menuFont.lfFaceName[0] != '\0') FFont->SetName(menuFont.lfFaceName);
            // A negative height is the character height in pixels: -12 at 96 pixels per inch is 9
            // points, and so is -15 at 120.
            FFont->SetHeight(menuFont.lfHeight);
            TFontStyles style;
            // Weights below 700, such as semibold 600, come out as regular.
            if (menuFont.lfWeight >= 700) style.Include(fsBold);
            if (menuFont.lfItalic) style.Include(fsItalic);
            FFont->SetStyle(style);
        } else if (FScaled) {
            FFont->SetHeight(menuFont.lfHeight);
        }
        // Called outright so that the edit and caption fonts, handlers and bars follow even when
        // no setter above had anything to change.
        FontChanged(FFont);
    } catch (...) {
        FInternalFontChange = wasInternal;
        throw;
    }
    FInternalFontChange = wasInternal;
}

void TovBarManager::FontChanged(TObject*) {
    if (!FInternalFontChange) {
        // A font set from outside ends the use of the system font. With FScaled on, its name and
        // style stay but its height gives way to the menu font's.
        FUseSystemFont = false;
        if (FScaled) {
            // Re-derive the height from the system without hearing the change again.
            LOGFONT menuFont{};
            if (MenuFontOfSystem(menuFont) && FFont->Height() != menuFont.lfHeight) {
                const TNotifyEvent saved = FFont->OnChange;
                FFont->OnChange = nullptr;
                FFont->SetHeight(menuFont.lfHeight);
                FFont->OnChange = saved;
            }
        }
    }
    // The derived fonts come after the height correction above, since both are made from FFont's
    // final state.
    AssignSystemFont(FFont, FEditFont, false);
    FBarCaptionFont->SetHandle(CreateSmallCaptionFont(FFont, FUseSystemFont));
    // A handler must not add or remove handlers here: changing the vector would invalidate the
    // loop's iterators.
    for (auto& handler : SystemFontChangedHandlers)
        handler(this);
    if (FBars != nullptr)
        for (int i = 0; i < FBars->Count(); ++i)
            FBars->GetItem(i)->ManagerFontChanged();
}

void TovBarManager::SystemInfoChanged(UINT AParam) {
    if (FBars == nullptr || BeingDestroyed()) return;
    if (AParam == SPI_SETNONCLIENTMETRICS) UpdateSystemFont();
}

// ---- Flat-look colours

void TovBarManager::RecreateBrushes() {
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    const COLORREF face = ColorToRGB(clBtnFace);
    // A COLORREF holds red in the low byte, so shifts 0, 8 and 16 give red, green and blue.
    auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    auto rgb = [](int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); };
    // The border is the shadow colour at 80 percent per channel: 160 becomes 128.
    FFlatColors[0] = rgb(MulDiv(channel(shadow, 0), 8, 10), MulDiv(channel(shadow, 8), 8, 10),
                         MulDiv(channel(shadow, 16), 8, 10));
    // Moves a channel 16 percent of the way to 255: 192 gains MulDiv(63, 16, 100) = 10 and becomes
    // 202; 255 stays.
    auto lighten = [&](int c) { return c + MulDiv(255 - c, 16, 100); };
    FFlatColors[1] = rgb(lighten(channel(face, 0)), lighten(channel(face, 8)), lighten(channel(face, 16)));
    FFlatColors[2] = uiGetBlendedSystemColor(11, 9, 73);
    FFlatColors[3] = uiGetBlendedSystemColor(14, 44, 40);
    FFlatColors[4] = uiGetBlendedSystemColor(-2, 30, 72);
    for (int i = 0; i < 5; ++i) {
        FFlatColors[i] = GetScreenNearestColor(FFlatColors[i]);
        // Handles obtained earlier from the Flat...Brush accessors die here, so callers must fetch
        // them anew after a colour change.
        if (FFlatBrushes[i] != nullptr) DeleteObject(FFlatBrushes[i]);
        FFlatBrushes[i] = CreateSolidBrush(ColorToRGB(FFlatColors[i]));
    }
}

void TovBarManager::SystemColorsChanged() {
    UpdateScreenColorDepth();
    RefreshPatternBrush();
    RecreateBrushes();
    uiRefreshOffice11Colors();
    // Windows come last, so that they draw with the brushes and colours renewed above.
    for (IovBarDock* dock : FDockControls)
        dock->UpdateDock();
    for (int i = 0; i < FBars->Count(); ++i)
        if (IovBarControl* control = FBars->GetItem(i)->GetControl()) control->Repaint();
}

// ---- Image options

void TovBarManager::ImageOptionsSizeChanged(TObject*) {
    // The glyph size is recalculated before the toolbar windows are rebuilt, so the rebuild finds
    // the new size.
    FImageOptions->CalcGlyphSize();
    DesignerModified();
    RebuildToolbarWindows();
}

void TovBarManager::ImageOptionsAppearanceChanged(TObject*) {
    RebuildToolbarWindows();
}

void TovBarManager::ImageListChanged(int AIndex) {
    switch (AIndex) {
    case 0: // Images
    case 3: // DisabledImages
        ForEachItem([](TovBarItem* AItem) {
            // Items with a negative image index take nothing from the list and are skipped.
            if (AItem->GetImageIndex() >= 0) AItem->GlyphChanged();
        });
        break;
    case 2: // HotImages
        ForEachItem([](TovBarItem* AItem) {
            if (AItem->IsHotImageAssigned()) AItem->HotGlyphChanged();
        });
        break;
    default: // LargeImages, DisabledLargeImages
        ForEachItem([](TovBarItem* AItem) {
            if (AItem->HasImage()) AItem->LargeGlyphChanged();
        });
        break;
    }
}
