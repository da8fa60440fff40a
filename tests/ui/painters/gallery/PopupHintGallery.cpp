/*
 * Builds pages of real windows on one borderless form: a grid of captions with a popup opened from
 * each, or a row of four hint windows. Each page does its work in its constructor, which creates
 * the form first, then the captions, then the popups or hints, so the page is complete once
 * constructed. The base page keeps the lists of windows and uses them to repaint and to free them.
 * Popups belong to their caption and go with the form, while hints have no owner and are deleted
 * by the page. The page size functions repeat the grid steps of the constructors, so the two have
 * to change together.
 */
#include "PopupHintGallery.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/Painting.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/ClassRefs.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"
#include "ui/painters/hints/HintController.h"
#include "ui/painters/hints/HintStyles.h"
#include "ui/painters/hints/HintViewInfo.h"
#include "ui/painters/hints/HintWindows.h"
#include "ui/painters/hints/ScreenTipStyle.h"
#include "ui/painters/hints/ScreenTipWindow.h"
#include "ui/painters/hints/ScreenTips.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/lookandfeel/PaintersManager.h"
#include "ui/painters/popups/CustomPopupWindow.h"

namespace popup_hint_gallery {

namespace {

constexpr int Margin = 20;
constexpr int CaptionHeight = 18;
// Light enough for the shadows and dark enough for the highlight edges of the sunken borders.
constexpr TColor PageColor = static_cast<TColor>(0xF0E4DA);

// Indexed by the border style's number, so the order must follow the enum from cbsNone to
// cbsOffice11.
const char* const BorderStyleNames[] = {"cbsNone", "cbsSingle",    "cbsThick",   "cbsFlat",
                                        "cbs3D",   "cbsUltraFlat", "cbsOffice11"};
// Indexed by the number that TGalleryPopup::Paint casts to TuiCorner, so the order must follow
// that enum.
const char* const CornerNames[] = {"top-left", "top-right", "bottom-left", "bottom-right"};
const char* const CloseStateNames[] = {"normal", "hot", "pressed"};
// Runs parallel to CloseStateNames: one index picks both the state and its caption.
constexpr TuiPainterButtonState CloseStates[] = {ovbsNormal, ovbsHot, ovbsPressed};

// A caption on the page; popups drop down below it.
class TCaption : public TCustomControl {
public:
    // The parent is also the owner, so a caption is freed together with the form it sits on.
    TCaption(TWinControl* AParent, const std::string& AText, const TRect& R) : TCustomControl(AParent) {
        FText = AText;
        SetParentColor(true);
        SetBoundsRect(R);
        SetParent(AParent);
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Parent()->Color());
        Canvas()->FillRect(ClientRect());
        Canvas()->Font()->SetName("Tahoma");
        Canvas()->Font()->SetHeight(-11);
        Canvas()->Font()->SetColor(clWindowText);
        // The clear brush lets the text go onto the fill above without a background box of its
        // own.
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->TextOut(0, 2, FText);
    }

private:
    std::string FText;
};

// A popup that stays open while others open, framed by its style, with its text centred and, when asked,
// the sizing panel of a resizable drop-down in one corner.
class TGalleryPopup : public TuiCustomPopupWindow {
public:
    // Without a modal loop Popup() returns to the page's constructor, which can then open the next
    // popup. The deactivate lock keeps this one open when that happens.
    TGalleryPopup(TWinControl* AOwner, const std::string& AText)
        : TuiCustomPopupWindow(AOwner), FText(AText) {
        RunsModalLoop = false;
        LockDeactivate();
    }
    // A corner number from 0 to 3, or -1 for no sizing panel, which is how the border style page
    // leaves it.
    int PanelCorner = -1;
    TuiPainterButtonState CloseState = ovbsNormal;

protected:
    // The base class paints first, so the panel and the text go on top of its frame and
    // background. The client rectangle is a local copy, so nothing done with it here changes the
    // view info's own.
    void Paint() override {
        TuiCustomPopupWindow::Paint();
        TuiContainerViewInfo* viewInfo = ViewInfo();
        TuiCanvas* canvas = ControlCanvas();
        TRect client = viewInfo->ClientRect;
        if (PanelCorner >= 0 && viewInfo->Painter != nullptr) {
            const auto corner = static_cast<TuiCorner>(PanelCorner);
            const bool top = corner == coTopLeft || corner == coTopRight;
            // The panel gets its line on the side that faces the content: a panel in a top corner
            // has it at the bottom, one in a bottom corner at the top.
            const TuiBorders panelBorders = top ? TuiBorders{bBottom} : TuiBorders{bTop};
            TRect panel, grip, close;
            viewInfo->Painter->ComputePopupPanelClientBounds(client, panel, grip, close, corner,
                                                             TRect{0, 0, 0, 0}, panelBorders, 0, true, true);
            // The clip region is put back after the panel, so clipping set while drawing it cannot
            // cut off the text below.
            canvas->SaveClipRegion();
            viewInfo->Painter->DrawPopupPanel(canvas, panel, grip, close, corner, CloseState, panelBorders,
                                              clBtnShadow, true, true);
            canvas->RestoreClipRegion();
        }
        canvas->Font()->Assign(Style()->Font());
        canvas->Font()->SetColor(Style()->TextColor());
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(FText, client, uiTextCentre | uiTextVCentre | uiTextSingleLine);
        // The canvas outlives this call, so the brush is not left clear for the next drawing.
        canvas->Brush()->SetStyle(bsSolid);
    }

private:
    std::string FText;
};

// The plain hint helper in a view info, as the bar hint window uses it.
class TPlainHintViewInfo : public TovCustomHintViewInfo {
public:
    TPlainHintViewInfo(const std::string& AText, const std::string& ASuffix)
        : FText(AText), FSuffix(ASuffix) {}

protected:
    TovCustomHintViewInfoHelper* CreateViewHelper() override {
        return new TovHintViewInfoHelper(FText, TPoint{0, 0}, FSuffix);
    }

private:
    std::string FText, FSuffix;
};

// CalcHintRect has to run before the window is shown: it creates the view info that Paint draws
// from. Until then Paint only fills the background.
class TPlainHintWindow : public TuiCustomHintWindow {
public:
    explicit TPlainHintWindow(TComponent* AOwner) : TuiCustomHintWindow(AOwner) { SetAnimationKind(hakNone); }
    // Lays the text out with a fixed shortcut suffix and returns the bounds found. The maximum
    // width is ignored, so the 800 passed by the page has no effect here. Each call replaces the
    // view info of the one before.
    RECT CalcHintRect(int, const std::string& Hint, void*) override {
        FViewInfo = std::make_unique<TPlainHintViewInfo>(Hint, " (Ctrl+X)");
        FViewInfo->ComputeLayout(LibraryCanvas());
        return FViewInfo->GetBoundsRect();
    }

protected:
    void Paint() override {
        LibraryCanvas()->FillRect(ClientRect(), clInfoBk);
        if (FViewInfo != nullptr) FViewInfo->Paint(LibraryCanvas());
    }

private:
    std::unique_ptr<TPlainHintViewInfo> FViewInfo;
};

// The form has no owner, so the page must delete it. At 0, 0 and without a border, its client
// coordinates equal screen coordinates, which lets the hints page place its hints with the same
// numbers as its captions.
TForm* NewPageForm(const TSize& ASize, TColor AColor) {
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, ASize.cx, ASize.cy);
    form->SetColor(AColor);
    form->Show();
    return form;
}

// The caption owns the popup and is also its anchor. Look, size and anchor are set before Popup(),
// so the window opens with them; callers set the rest on the open popup.
TGalleryPopup* OpenPopup(TForm* AForm, TWinControl* AAnchor, const std::string& AText, const TSize& ASize,
                         TuiLookAndFeelKind AKind) {
    auto* popup = TCustomForm::New<TGalleryPopup>(AAnchor, AText);
    popup->Style()->LookAndFeel()->SetKind(AKind);
    popup->SetBounds(0, 0, ASize.cx, ASize.cy);
    popup->AnchorBounds = AAnchor->BoundsRect();
    popup->Popup();
    (void)AForm;
    return popup;
}

// The description glyph: a waveform on a blue tile.
std::unique_ptr<TBitmap> DrawWaveGlyph() {
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(48, 48);
    TCanvas* c = glyph->Canvas();
    // The corners outside the rounded tile keep this hint background colour.
    c->Brush()->SetColor(clInfoBk);
    c->FillRect(RECT{0, 0, 48, 48});
    // TColor holds blue in the high byte: 0xA0602A is blue 160, green 96, red 42.
    c->Brush()->SetColor(static_cast<TColor>(0xA0602A));
    c->Pen()->SetColor(static_cast<TColor>(0x70401A));
    c->RoundRect(2, 2, 46, 46, 10, 10);
    // The pen turns white and wide only after the tile is drawn, so the tile keeps its thin dark
    // outline.
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(2);
    // Starts and ends on the tile's middle line, y = 24, and swings at most 14 pixels to either
    // side, from 10 to 38, which stays inside the tile.
    const std::vector<POINT> wave = {{7, 24},  {11, 24}, {14, 14}, {17, 34}, {20, 10}, {23, 38},
                                     {26, 16}, {29, 31}, {32, 20}, {35, 27}, {38, 24}, {41, 24}};
    c->Polyline(wave);
    return glyph;
}

// The footer glyph: an information mark.
std::unique_ptr<TBitmap> DrawInfoGlyph() {
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(16, 16);
    TCanvas* c = glyph->Canvas();
    c->Brush()->SetColor(clInfoBk);
    c->FillRect(RECT{0, 0, 16, 16});
    c->Brush()->SetColor(static_cast<TColor>(0xA0602A));
    c->Pen()->SetColor(static_cast<TColor>(0xA0602A));
    c->Ellipse(1, 1, 15, 15);
    c->Brush()->SetColor(clWhite);
    c->Pen()->SetColor(clWhite);
    // GDI leaves out the right and bottom edges: the stem covers rows 7 to 11 and the dot rows 4
    // and 5, both two pixels wide, with row 6 as the gap. Pen and brush are both white, so no blue
    // outline narrows them.
    c->Rectangle(7, 7, 9, 12);
    c->Rectangle(7, 4, 9, 6);
    return glyph;
}

} // namespace

// Keeps the order of the list below and skips kinds without a painter; with no painters manager
// the result is empty.
std::vector<TuiLookAndFeelKind> RegisteredLooks() {
    std::vector<TuiLookAndFeelKind> looks;
    for (TuiLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
        TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager();
        if (manager != nullptr && manager->GetPainterByStyle(uiLookAndFeelStyleOfKind(kind)) != nullptr)
            looks.push_back(kind);
    }
    return looks;
}

// AKind indexes the table directly, so it must be one of these four, and the order must follow the
// enum.
const char* LookName(TuiLookAndFeelKind AKind) {
    static const char* const Names[] = {"Flat", "Standard", "UltraFlat", "Office11"};
    return Names[AKind];
}

TSize BorderStylesPageSize() {
    // Seven columns 150 apart, less the 20-pixel gap after the last: 40 + 1050 - 20 = 1070. The
    // last popup spans 920 to 1050, which leaves the right margin.
    return TSize{2 * Margin + 7 * 150 - 20, 250};
}
TSize SizingPanelsPageSize() {
    // Four columns and three rows: 40 + 800 - 20 = 820 wide and 390 + 20 = 410 high.
    return TSize{2 * Margin + 4 * 200 - 20, 3 * 130 + Margin};
}
TSize HintsPageSize() {
    return TSize{1100, 230};
}

// ---- Pages

TGalleryPage::TGalleryPage() = default;

// The hints were created without an owner, so nothing else frees them. THintsPage empties the list
// in its own destructor, so none is deleted twice.
TGalleryPage::~TGalleryPage() {
    for (THintWindow* hint : FHints)
        delete hint;
    delete FForm; // the popups go with their owner controls
}

// The form comes first, then popups, then hints; Repaint goes through them in this order.
std::vector<HWND> TGalleryPage::Windows() const {
    std::vector<HWND> windows{FForm->Handle()};
    for (TuiCustomPopupWindow* popup : FPopups)
        windows.push_back(popup->Handle());
    for (THintWindow* hint : FHints)
        windows.push_back(hint->Handle());
    return windows;
}

void TGalleryPage::Repaint() {
    // RDW_UPDATENOW makes each window paint before the call returns, so all drawing is done when
    // Repaint ends. RDW_ALLCHILDREN takes in the captions on the form.
    for (HWND window : Windows())
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The upper row has no shadow, the lower one has. Popups are stored row by row, so index = shadow
// * 7 + style: style 3 with shadow is Popups(10), with its caption at left 470, top 140.
TBorderStylesPage::TBorderStylesPage(TuiLookAndFeelKind AKind) {
    FForm = NewPageForm(BorderStylesPageSize(), PageColor);
    for (int shadow = 0; shadow < 2; ++shadow)
        for (int style = cbsNone; style <= cbsOffice11; ++style) {
            const int left = Margin + style * 150;
            const int top = Margin + shadow * 120;
            const std::string name = std::string(BorderStyleNames[style]) + (shadow ? " + shadow" : "");
            auto* caption = new TCaption(FForm, name, TRect{left, top, left + 130, top + CaptionHeight});
            TGalleryPopup* popup = OpenPopup(FForm, caption, LookName(AKind), TSize{130, 70}, AKind);
            popup->Style()->SetBorderStyle(static_cast<TuiContainerBorderStyle>(style));
            popup->Style()->SetShadow(shadow != 0);
            FPopups.push_back(popup);
        }
}

// One row per close button state, one column per corner, so index = state * 4 + corner: pressed
// (2) at top-right (1) is Popups(9), with its caption at left 220, top 280.
TSizingPanelsPage::TSizingPanelsPage(TuiLookAndFeelKind AKind) {
    FForm = NewPageForm(SizingPanelsPageSize(), PageColor);
    for (int state = 0; state < 3; ++state)
        for (int corner = 0; corner < 4; ++corner) {
            const int left = Margin + corner * 200;
            const int top = Margin + state * 130;
            const std::string name = std::string(CornerNames[corner]) + ", close " + CloseStateNames[state];
            auto* caption = new TCaption(FForm, name, TRect{left, top, left + 180, top + CaptionHeight});
            TGalleryPopup* popup = OpenPopup(FForm, caption, LookName(AKind), TSize{180, 90}, AKind);
            popup->PanelCorner = corner;
            popup->CloseState = CloseStates[state];
            // PanelCorner and CloseState are plain fields set after the popup has opened, so the
            // change shows only after a repaint is asked for.
            popup->Invalidate();
            FPopups.push_back(popup);
        }
}

THintsPage::THintsPage() {
    FForm = NewPageForm(HintsPageSize(), clBtnFace);
    const char* const captions[] = {"plain hint", "screen tip", "screen tip, descriptions off",
                                    "standard hint"};
    const int lefts[] = {Margin, 240, 600, 900};
    std::vector<TCaption*> anchors;
    for (int i = 0; i < 4; ++i)
        anchors.push_back(new TCaption(FForm, captions[i],
                                       TRect{lefts[i], Margin, lefts[i] + 190, Margin + CaptionHeight}));
    // 20 + 18 + 8 = 46, the shared top edge of all four hints.
    const int top = Margin + CaptionHeight + 8;

    FController = new TuiCustomHintStyleController(FForm);
    FController->SetHintStyleClassName("TovScreenTipStyle");
    // The cast relies on the class name set just above.
    auto* style = static_cast<TovScreenTipStyle*>(FController->HintStyle());

    auto* plain = new TPlainHintWindow(nullptr);
    // Measure, move, then activate: the measuring also builds the view info this window paints
    // from.
    RECT r = plain->CalcHintRect(800, "Cut the selection", nullptr);
    OffsetRect(&r, lefts[0], top);
    plain->ActivateHint(r, "Cut the selection");
    FHints.push_back(plain);

    FRepository = new TovScreenTipRepository(FForm);
    FRepository->StandardFooter()->SetText("Press F1 for more help.");
    // The bitmap stays in a member, so the raw pointer given to the footer remains valid while the
    // page lives.
    FFooterGlyph = DrawInfoGlyph();
    FRepository->StandardFooter()->SetGlyph(FFooterGlyph.get());
    TovScreenTip* tip = FRepository->Items()->Add();
    tip->Header()->SetText("Normalize");
    tip->Description()->SetText("Raises the level of the selection until its loudest sample reaches the "
                                "target level. Without a selection the whole file is normalized.");
    FGlyph = DrawWaveGlyph();
    tip->Description()->SetGlyph(FGlyph.get());
    tip->SetUseStandardFooter(true);
    auto* full = new TovScreenTipWindow(nullptr);
    // This window is handed its tip directly, unlike the look-alike below.
    full->SetScreenTip(tip);
    full->ShowHintAt(lefts[1], top, 0, "Normalize", "");
    FHints.push_back(full);

    FPlainRepository = new TovScreenTipRepository(FForm);
    FPlainRepository->SetShowDescription(false);
    TovScreenTip* plainTip = FPlainRepository->Items()->Add();
    plainTip->Header()->SetText("Normalize");
    plainTip->Description()->SetText("Not shown while descriptions are off.");
    // The look-alike gets no tip of its own. The caption carries this action, and the style's
    // action link ties the action to plainTip.
    auto* action = new TAction(FForm);
    action->SetShortCut(ShortCut('M', scCtrl));
    anchors[2]->SetAction(action);
    auto* link = style->ScreenTipActionLinks()->Add();
    link->SetAction(action);
    link->SetScreenTip(plainTip);
    auto* lookAlike = new TovScreenTipWindow(nullptr);
    // Must be set before ShowHintAt, since the caption and its action are the only route to the
    // tip. It is reset right after the call.
    uiHintController()->SetHintedControl(anchors[2]);
    lookAlike->ShowHintAt(lefts[2], top, 0, "Normalize", "");
    FHints.push_back(lookAlike);
    ovResetHintedControl();

    auto* standard = new THintWindow(nullptr);
    RECT s = standard->CalcHintRect(800, "The class library's own hint", nullptr);
    OffsetRect(&s, lefts[3], top);
    standard->ActivateHint(s, "The class library's own hint");
    FHints.push_back(standard);
}

THintsPage::~THintsPage() {
    // The hints go here and not in the base destructor, because the glyph members are destroyed
    // before that one runs and the tips hold pointers to them. Clearing the list keeps the base
    // from deleting the hints again.
    for (THintWindow* hint : FHints)
        delete hint;
    FHints.clear();
}

} // namespace popup_hint_gallery
