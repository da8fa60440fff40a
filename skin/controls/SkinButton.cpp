/*
 * Runs a push button that draws itself from a skin's description and can act as a plain,
 * repeating, grouped or checked button. Mouse, key and focus handlers change the shared state
 * (FDown, FMouseIn, FActive and the fade's fraction) and ask for a repaint. Paint then reads the
 * description anew through FindSkinIndex, works out the text area in GetSkinSize and picks the one
 * face, or the blend of two, that fits the state. Clicks from any source meet in ButtonClick,
 * whose handler may destroy the button, so callers that go on using it afterwards hold a weak
 * link. The glow frame is shown and hidden by posted messages, apart from painting.
 */
#include "skin/controls/SkinButton.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinFaces.h"
#include "skin/controls/SkinFade.h"
#include "skin/controls/SkinPlainLook.h"
#include "skin/data/SkinControls.h"
#include "skin/data/SkinData.h"
#include "skin/draw/GlyphLayout.h"
#include "skin/draw/LayerWindow.h"
#include "skin/draw/LayeredWindowSupport.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinGeometry.h"
#include "skin/draw/SkinImageBuilder.h"
#include "skin/draw/SkinMarks.h"

// The fade timer learns about the button through callbacks: whether it should be lit, whether its
// skin fades at all, and how to repaint. The two timers belong to the button as components and
// stay disabled until an animation or a repeat starts.
TskSkinButton::TskSkinButton(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetSkinDataName("button");
    FWidth = 75;
    FHeight = 25;
    FGlyph = std::make_unique<TBitmap>();
    SetTabStop(true);
    FFade = std::make_unique<TskFadeTimer>(
        this, [this] { return FMouseIn || HasFocus(); }, [this] { return FSkinIndex != -1 && Morphing(); },
        [this] { Repaint(); });
    FAnimTimer = new TTimer(this);
    FAnimTimer->SetEnabled(false);
    FAnimTimer->OnTimer = TNotifyEvent([this](TObject*) { AnimationTick(); }, this);
    FRepeatTimer = new TTimer(this);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->OnTimer = TNotifyEvent([this](TObject*) { RepeatTick(); }, this);
    FLayerManager = new TskLayerManager(this);
}

// The fade and both timers are stopped first, so that no tick calls into a button that is being
// taken apart.
TskSkinButton::~TskSkinButton() {
    FFade->Stop();
    FAnimTimer->SetEnabled(false);
    FRepeatTimer->SetEnabled(false);
}

// ---- Properties

void TskSkinButton::SetGlyph(TBitmap* Value) {
    // The contents go into the button's own bitmap, so FGlyph never points to the caller's object.
    FGlyph->Assign(Value);
    Repaint();
}

// GlyphCell counts on a value from 1 to 4: 0 becomes 1 and 7 becomes 4.
void TskSkinButton::SetNumGlyphs(int Value) {
    FNumGlyphs = std::clamp(Value, 1, 4);
    Repaint();
}

void TskSkinButton::SetLayout(TskButtonLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Repaint();
}

// -1 is the lowest margin accepted; anything below it is ignored and the old margin stays.
void TskSkinButton::SetMargin(int Value) {
    if (Value < -1 || Value == FMargin) return;
    FMargin = Value;
    Repaint();
}

void TskSkinButton::SetSpacing(int Value) {
    if (Value == FSpacing) return;
    FSpacing = Value;
    Repaint();
}

// The free notification is what lets Notification clear the pointer when the list is destroyed.
// The old list's is withdrawn first, since the button no longer cares about that one.
void TskSkinButton::SetImageList(TCustomImageList* Value) {
    if (FImageList) FImageList->RemoveFreeNotification(this);
    FImageList = Value;
    if (FImageList) FImageList->FreeNotification(this);
    Repaint();
}

void TskSkinButton::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Repaint();
}

void TskSkinButton::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Repaint();
}

// Checked mode borrows group -1: being nonzero, it makes ShowsDown keep the pressed face without
// the mouse; being negative, it keeps SetDown from releasing neighbours. Leaving the mode resets
// the group only if it is still -1, so a group set in the meantime stays.
void TskSkinButton::SetCheckedMode(bool Value) {
    if (Value == FCheckedMode) return;
    FCheckedMode = Value;
    if (Value)
        SetGroupIndex(-1);
    else if (FGroupIndex == -1)
        SetGroupIndex(0);
}

// Joining a group also gives up the focus and the tab stop; going back to 0 does not restore them.
void TskSkinButton::SetGroupIndex(int Value) {
    FGroupIndex = Value;
    if (Value != 0) SetCanFocused(false);
}

void TskSkinButton::SetCanFocused(bool Value) {
    FCanFocused = Value;
    SetTabStop(Value);
}

// Announces the control that already has the focus once more, so that CMFocusChanged works out
// FActive with the new value. Before the handle exists this is skipped, and CreateWnd sets FActive
// instead.
void TskSkinButton::SetDefault(bool Value) {
    FDefault = Value;
    if (!HandleAllocated() || !FCanFocused || Designing()) return;
    if (TCustomForm* form = GetParentForm())
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

// Changes the state and the face but runs no click: callers that want one call ButtonClick
// themselves.
void TskSkinButton::SetDown(bool Value) {
    const bool wasDown = FDown;
    FDown = Value;
    // A button going up fades from its lit face; one that was up already (its group's other buttons when
    // one goes down) keeps the face it has.
    if (Morphing() && (Value || wasDown)) {
        FFade->SetFraction(1);
        if (Value)
            FFade->Stop();
        else
            FFade->Start();
    }
    Repaint();
    // Groups 0 and -1 exclude nobody. With three buttons of group 2 under one parent, pressing the
    // second puts up the first if it was down; that inner call passes false and returns here, so
    // the calls go no deeper.
    if (FGroupIndex <= 0 || !Value || FAllowAllUp || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TskSkinButton*>(Parent()->Controls(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex && other->FDown)
            other->SetDown(false);
    }
}

double TskSkinButton::MorphFraction() const {
    return FFade->Fraction();
}

bool TskSkinButton::Animating() const {
    return FAnimTimer->Enabled();
}

bool TskSkinButton::Repeating() const {
    return FRepeatTimer->Enabled();
}

// ---- Derived conditions

bool TskSkinButton::HasFocus() {
    // With FCanFocused off the button counts as unfocused whatever the window system says, so it
    // is not lit by the focus.
    return FCanFocused && Focused();
}

bool TskSkinButton::SkinEffects() const {
    return SkinLoaded() && SkinData()->EnableSkinEffects();
}

bool TskSkinButton::Morphing() const {
    return DescriptionMorphing && SkinEffects();
}

bool TskSkinButton::CanAnimate() const {
    return FSkinIndex != -1 && SkinEffects() && !RectIsEmpty(AnimateSkinRect);
}

// A plain button held by the mouse looks up again while the pointer is dragged outside, though
// FDown stays true. One pressed with the space bar has no mouse held and looks down through its
// focus. A grouped button looks down wherever the mouse is.
bool TskSkinButton::ShowsDown() {
    return FDown && (FGroupIndex != 0 || FMouseIn || (HasFocus() && !FMouseHeld));
}

// Cells count from 1: normal, disabled, down, hot. A state without a cell of its own falls back:
// with three cells a hot button that is up and enabled gets 1, and with a single cell a disabled
// one gets 1 too.
int TskSkinButton::GlyphCell(bool ADown, bool AMouseIn) const {
    if (ADown && AMouseIn && FNumGlyphs > 2) return 3;
    if (AMouseIn && FNumGlyphs > 3) return 4;
    if (Enabled() || FNumGlyphs < 2) return 1;
    return 2;
}

// ---- Description

TRect TskSkinButton::AnimationFrameRect() const {
    // Without frames there is nothing to divide the strip by; the empty rectangle also keeps the
    // divisions below from a zero divisor.
    if (FrameCount <= 0) return TRect{};
    const TRect& a = AnimateSkinRect;
    // A strip wider than the normal face holds its frames side by side, any other has them
    // stacked. For a face 80 wide and a strip from 0 to 400 with 5 frames, frame 3 runs from 160
    // to 240.
    if (RectWidth(a) > RectWidth(SkinRect)) {
        const int w = RectWidth(a) / FrameCount;
        const int left = a.left + (FAnimFrame - 1) * w;
        return TRect{left, a.top, left + w, a.bottom};
    }
    const int h = RectHeight(a) / FrameCount;
    const int top = a.top + (FAnimFrame - 1) * h;
    return TRect{a.left, top, a.right, top + h};
}

void TskSkinButton::FindSkinIndex() {
    TskSkinCustomControl::FindSkinIndex();
    auto* data = dynamic_cast<TskDataSkinButtonControl*>(SkinControlData());
    // Clearing these is enough to switch off what depends on a skin: Morphing and CanAnimate turn
    // false, and ShowGlow returns early on a picture index of -1.
    if (FSkinIndex == -1 || !data) {
        DescriptionMorphing = false;
        AnimateSkinRect = TRect{};
        FGlowPicture = -1;
        return;
    }
    FontName = data->FontName;
    FontHeight = data->FontHeight;
    FontStyle = data->FontStyle;
    FontColor = data->FontColor;
    ActiveFontColor = data->ActiveFontColor;
    DownFontColor = data->DownFontColor;
    // A skin that gives disabled text the normal colour would leave no visible difference, so grey
    // takes its place.
    DisabledFontColor = data->DisabledFontColor == data->FontColor ? clGray : TColor(data->DisabledFontColor);
    DescriptionMorphing = data->Morphing;
    MorphKind = data->MorphKind;
    // The order matters: the active face falls back to the normal one, and the down face to the
    // active one as just settled. The disabled and focused rectangles may stay empty, which Paint
    // tests for.
    ActiveSkinRect = RectIsEmpty(data->ActiveSkinRect) ? SkinRect : data->ActiveSkinRect;
    DownSkinRect = RectIsEmpty(data->DownSkinRect) ? ActiveSkinRect : data->DownSkinRect;
    DisabledSkinRect = data->DisabledSkinRect;
    FocusedSkinRect = data->FocusedSkinRect;
    AnimateSkinRect = data->AnimateSkinRect;
    FrameCount = data->FrameCount;
    AnimateInterval = data->AnimateInterval;
    ShowFocus = data->ShowFocus;
    FGlowPicture = data->GlowLayerPictureIndex;
    FGlowMask = data->GlowLayerMaskPictureIndex;
    FGlowLeft = data->GlowLayerOffsetLeft;
    FGlowTop = data->GlowLayerOffsetTop;
    FGlowRight = data->GlowLayerOffsetRight;
    FGlowBottom = data->GlowLayerOffsetBottom;
    FGlowShowX = data->GlowLayerShowOffsetX;
    FGlowShowY = data->GlowLayerShowOffsetY;
    FGlowAlpha = data->GlowLayerAlphaBlendValue;
    if (!FUseSkinSize) MaskPicture = nullptr;
    // While an animation runs, its frame stands in for a face: for the active one going forward,
    // for the normal one going back. This comes last, because AnimationFrameRect compares the
    // strip with the real SkinRect. The range test keeps out 0 and FrameCount + 1, the values on
    // which an animation ends.
    if (SkinEffects() && Animating() && FAnimFrame > 0 && FAnimFrame <= FrameCount) {
        const TRect frame = AnimationFrameRect();
        if (FAnimForward)
            ActiveSkinRect = frame;
        else
            SkinRect = frame;
    }
}

void TskSkinButton::GetSkinSize(int& AWidth, int& AHeight) {
    if (FUseSkinSize || FResizeMode == 1) {
        TskSkinCustomControl::GetSkinSize(AWidth, AHeight);
        return;
    }
    if (FSkinIndex == -1) return;
    // The text area grows with the button while its left and top stay put: with a skin face 75
    // wide, a client right edge of 70 and a button 100 wide, the right edge becomes 95.
    NewClRect = TRect{ClRect.left, ClRect.top, ClRect.right + Width() - RectWidth(SkinRect),
                      ClRect.bottom + Height() - RectHeight(SkinRect)};
}

// Fade and animation are dropped before the new data is read, as their progress refers to the old
// skin's faces.
void TskSkinButton::ChangeSkinData() {
    FFade->Reset();
    StopAnimation();
    TskSkinCustomControl::ChangeSkinData();
    // This needs the index the inherited call has just found. A button already hot or focused
    // appears fully lit, without fading in.
    if (Morphing() && FSkinIndex != -1 && (HasFocus() || FMouseIn)) FFade->SetFraction(1);
    if (FMouseIn && HandleAllocated()) ::PostMessage(Handle(), SKINMSG_SHOWGLOW, 0, 0);
}

void TskSkinButton::ClearSkinIndex() {
    TskSkinCustomControl::ClearSkinIndex();
    HideGlow();
}

// ---- Painting

void TskSkinButton::DrawContent(TCanvas* Canvas, const TRect& R, bool ADown, bool AMouseIn) {
    // The image list wins over the glyph, but only with an index inside the list; otherwise the
    // glyph is used even though a list is set.
    if (FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count())
        DrawImageAndText(Canvas, R, FMargin, FImageList, FImageIndex, Caption(), FLayout, FSpacing,
                         Enabled());
    else
        DrawGlyphAndText(Canvas, R, FMargin, GlyphCell(ADown, AMouseIn), FNumGlyphs, FGlyph.get(), Caption(),
                         FLayout, FSpacing);
}

// Draws one complete state into B: face or parent background, focus rectangle, then glyph and
// caption. The flags choose the glyph cell and the font colour and need not match the real state:
// Paint passes AMouseIn as true for a button lit by focus alone.
void TskSkinButton::DrawButtonFace(TBitmap* B, const TRect& SourceRect, bool ADown, bool AMouseIn) {
    // A transparent button shows its face only while hot or down.
    const bool faceShown = !FTransparent || AMouseIn || ADown;
    // NewClRect comes from the GetSkinSize call in Paint, so that call must come first. A
    // stretched face replaces it with a rectangle worked out from its own source, which may differ
    // in size from SkinRect.
    TRect text = NewClRect;
    if (!FUseSkinSize && FResizeMode != 1) {
        // The face is stretched to the button's size.
        text = TRect{ClRect.left, ClRect.top, ClRect.right + B->Width() - RectWidth(SourceRect),
                     ClRect.bottom + B->Height() - RectHeight(SourceRect)};
        if (faceShown && FResizeMode == 0)
            B->Canvas()->CopyRect(TRect{0, 0, B->Width(), B->Height()}, Picture->Canvas(), SourceRect);
        else if (faceShown && (FResizeMode == 2 || FResizeMode == 3))
            StretchSkinRect(B, Picture, SourceRect, true, ClRect);
    } else if (faceShown) {
        DrawSkinRectImage(B, Picture, SourceRect);
    }
    // With no face drawn, this is what fills the bitmap, so it has to precede the text.
    if (!faceShown) PaintParentBackground(this, B->Canvas());
    TCanvas* canvas = B->Canvas();
    SetSkinFont(canvas->Font(), FontName, FontHeight, FontStyle);
    TColor colour = FontColor;
    // FUseSkinFontColor matters only for an enabled button; a disabled one takes the skin's
    // disabled colour either way.
    if (Enabled() && !FUseSkinFontColor)
        colour = DefaultFont()->Color();
    else if (!Enabled())
        colour = DisabledFontColor;
    else if (ADown && AMouseIn)
        colour = DownFontColor;
    else if (AMouseIn)
        colour = ActiveFontColor;
    canvas->Font()->SetColor(colour);
    if (ShowFocus && HasFocus()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(SkinData()->Colors()->cBtnFace);
        DrawSkinFocusRect(canvas, text);
        // Back to a clear brush, so that text drawn from here on does not get a filled background.
        canvas->Brush()->SetStyle(bsClear);
    }
    // The handler may set this to false to draw the contents itself; the face and the focus
    // rectangle are already in place by then.
    bool drawDefault = true;
    OnPaint(this, canvas, text, ADown, AMouseIn, drawDefault);
    if (drawDefault) DrawContent(canvas, text, ADown, AMouseIn);
}

void TskSkinButton::PaintDefaultImage(TBitmap* B) {
    TskSkinCustomControl::PaintDefaultImage(B);
    TCanvas* canvas = B->Canvas();
    const TRect r{0, 0, B->Width(), B->Height()};
    SetDefaultFontOn(canvas->Font());
    if (!Enabled()) canvas->Font()->SetColor(clBtnShadow);
    // Down goes before hot, as a pressed button is usually under the mouse as well.
    if (ShowsDown())
        DrawPlainBox(canvas, r, PlainHotFrame, PlainDownFill);
    else if (FMouseIn || HasFocus())
        DrawPlainBox(canvas, r, PlainHotFrame, PlainHotFill);
    else
        DrawPlainBox(canvas, r, clBtnShadow, clBtnFace);
    bool drawDefault = true;
    OnPaint(this, canvas, r, FDown, FMouseIn, drawDefault);
    if (drawDefault) DrawContent(canvas, r, FDown, FMouseIn);
}

void TskSkinButton::Paint() {
    // WMSetFocus reads this to tell a button that has been drawn from one that has not, which
    // skips the fade.
    FPainted = true;
    FindSkinIndex();
    if (FSkinIndex == -1) {
        TskSkinControl::Paint();
        return;
    }
    if (Width() <= 0 || Height() <= 0) return;
    int w = Width(), h = Height();
    // Called for its effect on NewClRect; the sizes it returns are not used below.
    GetSkinSize(w, h);
    TBitmap face(Width(), Height());
    const auto background = AlphaBlend() ? ParentBackgroundImage() : nullptr;
    HDC dc = Canvas()->Handle();
    // In the middle of a fade both faces are drawn whole, text included, and blended, so the font
    // colour passes over together with the picture.
    if (Morphing() && Enabled() && FFade->Fading()) {
        TBitmap active(Width(), Height());
        DrawButtonFace(&face, SkinRect, false, false);
        DrawButtonFace(&active, ActiveSkinRect, false, true);
        DrawMorphedFaces(dc, &face, &active, MorphKind, FFade->Fraction(), background.get(),
                         AlphaBlendAmount());
        return;
    }
    // The first match wins. A disabled button whose skin has no disabled face falls through to the
    // others. Down beats focus, and the focused face waits until the animation is over. At the
    // end, a fraction still at 1 keeps the active face, so that a fade out starts from it instead
    // of flashing the normal face first.
    if (!Enabled() && !RectIsEmpty(DisabledSkinRect))
        DrawButtonFace(&face, DisabledSkinRect, false, false);
    else if (ShowsDown())
        DrawButtonFace(&face, DownSkinRect, true, true);
    else if (HasFocus() && !RectIsEmpty(FocusedSkinRect) && !Animating())
        DrawButtonFace(&face, FocusedSkinRect, false, true);
    else if (HasFocus() || FMouseIn)
        DrawButtonFace(&face, ActiveSkinRect, false, true);
    else if (!Morphing() || FFade->Fraction() != 1)
        DrawButtonFace(&face, SkinRect, false, false);
    else
        DrawButtonFace(&face, ActiveSkinRect, false, true);
    DrawSkinFace(dc, &face, background.get(), AlphaBlendAmount());
}

// The button is painted straight into the context given, and the result 1 tells the system that no
// background is left to erase. This avoids a flash between the two.
void TskSkinButton::WMEraseBkgnd(TMessage& Message) {
    if (!FInPaint) PaintInto(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
}

// ---- Clicks

void TskSkinButton::ButtonClick() {
    TWeakLink<TskSkinButton> self(this);
    // The modal result is set before any handler runs, so a handler can still change it and keep
    // the dialog open.
    if (FCanFocused)
        if (TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
    TBasicAction* action = Action();
    // A handler of the button's own goes before the action; one that is the same as the action's
    // counts as the action. Each branch ends right after its call, because the handler may have
    // destroyed the button.
    if (OnClick && action && !(OnClick == action->OnExecute())) {
        OnClick(this);
        return;
    }
    if (!Designing() && action) {
        // The class library's click runs the linked action (its own OnClick is never assigned).
        TskSkinCustomControl::Click();
        return;
    }
    OnClick(this);
}

// With an action linked, a click arriving here does nothing. ButtonClick names the inherited
// method directly and so gets past this test to run the action.
void TskSkinButton::Click() {
    if (!Action()) TskSkinCustomControl::Click();
}

void TskSkinButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TskSkinCustomControl::ActionChange(Sender, CheckDefaults);
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    // The action's image is taken only if the button has no glyph of its own.
    if (!action || !action->ActionList() || !action->ActionList()->Images() || !FGlyph->Empty()) return;
    TCustomImageList* images = action->ActionList()->Images();
    if (action->ImageIndex() < 0 || action->ImageIndex() >= images->Count()) return;
    SetImageList(images);
    FImageIndex = action->ImageIndex();
    Repaint();
}

// ---- Mouse

void TskSkinButton::CMMouseEnter(TMessage& Message) {
    TskSkinCustomControl::CMMouseEnter(Message);
    if (Message.LParam != 0 || Designing()) return;
    FMouseIn = true;
    // A grouped button that is down keeps its face under the mouse. A plain one with the focus is
    // already lit, so entering changes something only while it is held down.
    const bool react = FGroupIndex != 0 ? !FDown : (!HasFocus() || FDown);
    if (react) {
        if (FDown) {
            // Dragged back in while held: the pressed face returns at once, without a fade.
            if (Morphing()) FFade->SetFraction(1);
            Repaint();
        } else {
            if (CanAnimate()) StartAnimation(true);
            StartFade();
        }
    }
    // Coming back with the button still held starts the repeat afresh, initial delay included.
    if (FDown && FRepeatMode && FGroupIndex == 0) StartRepeat();
    if (HandleAllocated()) ::PostMessage(Handle(), SKINMSG_SHOWGLOW, 0, 0);
}

void TskSkinButton::CMMouseLeave(TMessage& Message) {
    TskSkinCustomControl::CMMouseLeave(Message);
    if (Message.LParam != 0 || Designing()) return;
    // A default button keeps its active face while the focus is on a control that is no button.
    if (!(FCanFocused && FDefault && FActive && !HasFocus())) FMouseIn = false;
    // A plain button that is up and focused stays lit without the mouse, so it has nothing to
    // fade.
    const bool react = FGroupIndex != 0 ? !FDown : (!HasFocus() || FDown);
    if (react) {
        if (CanAnimate()) StartAnimation(false);
        StartFade();
    }
    // Only the repeat stops. FDown stays set, so that entering again can resume it and MouseUp can
    // tell a release outside.
    if (FDown && FRepeatMode && Repeating() && FGroupIndex == 0) StopRepeat();
    if (HandleAllocated()) ::PostMessage(Handle(), SKINMSG_HIDEGLOW, 0, 0);
}

void TskSkinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWeakLink<TskSkinButton> self(this);
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    if (CanAnimate()) StopAnimation();
    FMouseHeld = true;
    if (!FDown) {
        FMouseIn = true;
        SetDown(true);
        // A checked button clicks on the press that puts it down, and FToggleDone tells the coming
        // release that this press is dealt with. The next press finds it down and leaves the flag
        // off, so its release puts the button up and clicks.
        if (FCheckedMode) {
            FToggleDone = true;
            ButtonClick();
        } else if (FRepeatMode && FGroupIndex == 0) {
            StartRepeat();
        } else if (FGroupIndex != 0) {
            ButtonClick();
        }
        // The click may have destroyed the button, and the next line writes to it.
        if (!self) return;
        FDownAtPress = false;
    } else if (FGroupIndex != 0) {
        FDownAtPress = true;
    }
}

void TskSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWeakLink<TskSkinButton> self(this);
    if (Button == mbLeft) {
        FMouseHeld = false;
        if (FCheckedMode) {
            if (FToggleDone) {
                FToggleDone = false;
            } else {
                SetDown(false);
                ButtonClick();
            }
        } else if (FGroupIndex == 0) {
            const bool wasDown = FDown;
            if (FMouseIn) {
                // The face goes up and the repeat ends before the click, since the handler may
                // take long or destroy the button. FDown may have been cleared since the press, by
                // a loss of focus for one; then there is no click.
                SetDown(false);
                StopRepeat();
                if (wasDown) ButtonClick();
            } else {
                // Released outside: no click, and the face is already the normal one.
                FDown = false;
                StopRepeat();
            }
        } else if (FDown && FAllowAllUp && FDownAtPress && FMouseIn) {
            // Only a press that found the button down may put it up. Without FDownAtPress the
            // release of the very press that put it down would undo it.
            SetDown(false);
            ButtonClick();
        }
    }
    // The handler may have destroyed or hidden the button, and then the inherited handling is
    // skipped.
    if (!self || !HandleAllocated() || !Visible()) return;
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- Keyboard and focus

void TskSkinButton::WndProc(TMessage& Message) {
    if (FCanFocused) {
        TWeakLink<TskSkinButton> self(this);
        switch (Message.Msg) {
        case WM_KEYDOWN:
            if (Message.WParam == VK_SPACE) {
                // The space bar presses here and clicks on its release; in repeat mode each
                // key-down message, auto-repeated ones included, clicks as well. Enter clicks at
                // once and never shows the button down.
                SetDown(true);
                if (FRepeatMode) ButtonClick();
            } else if (Message.WParam == VK_RETURN) {
                ButtonClick();
            }
            if (!self) return;
            break;
        case WM_KEYUP:
            if (Message.WParam == VK_SPACE) {
                SetDown(false);
                ButtonClick();
                if (!self) return;
            }
            break;
        default:
            if (FocusByMouse(Message)) return;
            break;
        }
    }
    TskSkinCustomControl::WndProc(Message);
}

void TskSkinButton::CMDialogKey(TMessage& Message) {
    // Enter goes by FActive, so it may reach a default button that has no focus; Escape needs
    // FCancel and no modifier key held.
    const bool enter = Message.WParam == VK_RETURN && FActive && Enabled();
    const bool escape = Message.WParam == VK_ESCAPE && FCancel && FCanFocused &&
                        KeyDataToShiftState(Message.LParam).empty() && CanFocus();
    if (enter || escape) {
        ButtonClick();
        Message.Result = 1;
        return;
    }
    TskSkinCustomControl::CMDialogKey(Message);
}

void TskSkinButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<TKeyChar>(Message.WParam), Caption()) && CanFocus() && FCanFocused) {
        // The focus moves first, so that the control being left has finished with its input before
        // the click runs. A button that takes no focus ignores its accelerator.
        SetFocus();
        ButtonClick();
        Message.Result = 1;
        return;
    }
    TskSkinCustomControl::CMDialogChar(Message);
}

void TskSkinButton::CreateWnd() {
    TskSkinCustomControl::CreateWnd();
    FActive = FDefault;
}

void TskSkinButton::CMFocusChanged(TMessage& Message) {
    auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
    const bool toButton = dynamic_cast<TskSkinButton*>(sender) != nullptr;
    // If a skin button gets the focus, it alone is active; otherwise each button falls back to its
    // default flag. With OK as the default and the focus on Cancel, Enter presses Cancel; once the
    // focus is in an edit field, it presses OK again.
    FActive = toButton ? sender == this : FDefault;
    if (FCanFocused && FDefault) {
        // FMouseIn also serves here to light a default button without the mouse: off when another
        // button takes the focus, on when a control of another kind does. CMMouseLeave keeps it
        // set for the same reason.
        if (toButton && sender != this) {
            FMouseIn = false;
            StartFade();
        } else if (!toButton) {
            FMouseIn = true;
            if (Morphing()) FFade->SetFraction(1);
            Repaint();
        }
    }
    TskSkinCustomControl::CMFocusChanged(Message);
}

void TskSkinButton::WMSetFocus(TMessage& Message) {
    TskSkinCustomControl::WMSetFocus(Message);
    if (!FCanFocused) return;
    // A button not on the screen yet (the focus given as its window first shows), or one the focus comes
    // back to from another window (a dialog or the progress window closing), shows its focused face at
    // once: the window would go on changing after the change the user looks at.
    const HWND from = reinterpret_cast<HWND>(Message.WParam);
    // The system passes a null handle when no window of this thread had the focus, which counts as
    // coming from elsewhere. Otherwise the top-level windows of both are compared.
    const bool fromElsewhere =
        from == nullptr || ::GetAncestor(from, GA_ROOT) != ::GetAncestor(Handle(), GA_ROOT);
    if (!FPainted || fromElsewhere) {
        if (Morphing()) FFade->SetFraction(1);
        Invalidate();
        return;
    }
    if (CanAnimate()) StartAnimation(true);
    StartFade();
}

void TskSkinButton::WMKillFocus(TMessage& Message) {
    if (FRepeatMode && Repeating()) StopRepeat();
    // Tabbing away with the space bar held drops the press without a click. Grouped and checked
    // buttons keep their state.
    if (FDown && FGroupIndex == 0) FDown = false;
    TskSkinCustomControl::WMKillFocus(Message);
    if (!FCanFocused) return;
    // The focus gone to another window (a dialog opening over this one): the normal face at once, so
    // that this window does not go on changing after the other has appeared.
    const HWND to = reinterpret_cast<HWND>(Message.WParam);
    if (to == nullptr || ::GetAncestor(to, GA_ROOT) != ::GetAncestor(Handle(), GA_ROOT)) {
        if (Morphing()) FFade->Reset();
        Invalidate();
        return;
    }
    if (CanAnimate()) StartAnimation(false);
    if (Morphing() && FSkinIndex != -1)
        FFade->Start();
    else
        Invalidate();
}

void TskSkinButton::CMEnabledChanged(TMessage& Message) {
    TskSkinCustomControl::CMEnabledChanged(Message);
    if (Morphing()) FFade->Reset();
    // The enter and leave messages may not match the state after the change, so the button starts
    // unlit and waits for the next one.
    FMouseIn = false;
    Repaint();
}

void TskSkinButton::CMTextChanged(TMessage& Message) {
    TskSkinCustomControl::CMTextChanged(Message);
    if (FSkinIndex != -1 || Designing() || DrawDefault()) Repaint();
}

void TskSkinButton::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImageList) FImageList = nullptr;
}

// ---- Fade, animation and repeat

void TskSkinButton::StartFade() {
    // No direction is passed: the timer has only the lit condition given in the constructor, so
    // FMouseIn must be up to date before this call.
    FFade->Start();
}

void TskSkinButton::StartAnimation(bool Forward) {
    StopAnimation();
    FAnimForward = Forward;
    FAnimFrame = Forward ? 1 : FrameCount;
    // At least 1, because a timer with interval 0 does not run.
    FAnimTimer->SetInterval(UINT(std::max(AnimateInterval, 1)));
    FAnimTimer->SetEnabled(true);
}

void TskSkinButton::StopAnimation() {
    // Frame 0 stands for no animation; FindSkinIndex then leaves the faces as the skin describes
    // them.
    FAnimFrame = 0;
    FAnimTimer->SetEnabled(false);
}

void TskSkinButton::AnimationTick() {
    // With 4 frames, going forward shows 1 to 4 and ends on 5, going back shows 4 to 1 and ends on
    // 0. The timer is off before the last repaint, so Paint already sees the animation as over.
    if (FAnimForward) {
        if (FAnimFrame <= FrameCount) ++FAnimFrame;
    } else if (FAnimFrame >= 0) {
        --FAnimFrame;
    }
    // At the end the face of the state shows again (the focused face waits for no running animation).
    if (FAnimForward ? FAnimFrame > FrameCount : FAnimFrame <= 0) FAnimTimer->SetEnabled(false);
    Repaint();
}

void TskSkinButton::StartRepeat() {
    FRepeatTimer->SetEnabled(false);
    // Half a second passes before repeating begins. With FRepeatInterval at 100 the first repeated
    // click comes after about 600 ms: RepeatTick spends the first tick on changing the interval.
    FRepeatTimer->SetInterval(500);
    FRepeatArmed = false;
    FRepeatTimer->SetEnabled(true);
}

void TskSkinButton::StopRepeat() {
    FRepeatTimer->SetEnabled(false);
}

void TskSkinButton::RepeatTick() {
    if (!FRepeatArmed) {
        // The first tick only ends the initial delay.
        FRepeatArmed = true;
        FRepeatTimer->SetInterval(UINT(std::max(FRepeatInterval, 1)));
        return;
    }
    ButtonClick();
}

// ---- Glow frame

void TskSkinButton::ShowGlow() {
    if (!SkinLoaded() || !LayeredWindowsAvailable()) return;
    if (!(SkinData()->ShowButtonGlowFrames() || FAlwaysShowLayeredFrame) || FGlowPicture == -1) return;
    TBitmap* picture = SkinData()->ActivePicture(FGlowPicture);
    TBitmap* mask = SkinData()->ActivePicture(FGlowMask);
    if (!picture || !mask) return;
    // The glow has to follow a form that stays on top, or it would end up beneath it.
    if (auto* form = dynamic_cast<TForm*>(GetParentForm()))
        FLayerManager->SetTopMost(form->FormStyle() == fsStayOnTop);
    // The glow grows by as much as the button exceeds its skin face: a button 120 wide on a face
    // 75 wide makes a glow picture of 95 into one of 140.
    const int dw = Width() - RectWidth(SkinRect), dh = Height() - RectHeight(SkinRect);
    TBitmap grownPicture, grownMask;
    // This mode widens only; the height stays that of the picture. The mask gets the same
    // treatment as the picture, so that the two keep matching.
    if (FResizeMode == 2 && FUseSkinSize) {
        for (auto [source, dest] : {std::pair{picture, &grownPicture}, std::pair{mask, &grownMask}})
            BuildHorizontalSkinImage(FGlowLeft, FGlowRight, dest, source,
                                     TRect{0, 0, source->Width(), source->Height()}, source->Width() + dw,
                                     source->Height(), true);
        picture = &grownPicture, mask = &grownMask;
    } else if (FResizeMode == 1) {
        for (auto [source, dest] : {std::pair{picture, &grownPicture}, std::pair{mask, &grownMask}}) {
            dest->SetSize(source->Width() + dw, source->Height() + dh);
            StretchSkinRect(
                dest, source, TRect{0, 0, source->Width(), source->Height()}, true,
                TRect{FGlowLeft, FGlowTop, source->Width() - FGlowRight, source->Height() - FGlowBottom});
        }
        picture = &grownPicture, mask = &grownMask;
    } else if (FResizeMode != 0) {
        // Mode 0 uses the pictures at their own size; the remaining combinations show no glow.
        return;
    }
    // The offsets move the glow up and to the left of the button's corner: at 200, 100 on the
    // screen with both offsets 10, it starts at 190, 90.
    const POINT at = ClientToScreen(POINT{0, 0});
    FLayerManager->Show(at.x - FGlowShowX, at.y - FGlowShowY, FGlowAlpha, mask, picture);
}

void TskSkinButton::HideGlow() {
    // Whatever showed the glow (the skin's setting or AlwaysShowLayeredFrame), leaving hides it.
    if (FLayerManager->Shown()) FLayerManager->Hide();
}

void TskSkinButton::Dispatch(TMessage& Message) {
    // Both messages are posted, so they arrive in the order in which the mouse entered and left,
    // and a quick pass over the button ends with the glow hidden.
    switch (Message.Msg) {
    case SKINMSG_SHOWGLOW:
        ShowGlow();
        return;
    case SKINMSG_HIDEGLOW:
        HideGlow();
        return;
    default:
        TskSkinCustomControl::Dispatch(Message);
    }
}
