/*
 * Draws and runs a two- or three-state box, used as a check box or, with FRadio set, as a radio
 * button. Input from mouse, space and accelerator ends in ToggleChecked and SetChecked, which keep
 * FState and FChecked in step, clear the group and raise OnClick; only the step into the grayed
 * state is made in MouseUp itself. Painting goes one of three ways: the flat look over the
 * parent's background, the framed skin face, or the plain look when no skin entry is found.
 * FindSkinIndex must load the rectangles and GetSkinSize must place them before a framed face is
 * drawn, and Paint calls both in that order. FMouseIn and the focus choose between the normal and
 * the active face, and FFade blends the two when the description asks for it.
 */
#include "skin/controls/SkinCheckRadioBox.h"

#include "platform/gdi/GdiText.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinFaces.h"
#include "skin/controls/SkinFade.h"
#include "skin/controls/SkinPlainLook.h"
#include "skin/controls/SkinTiles.h"
#include "skin/data/SkinControls.h"
#include "skin/data/SkinData.h"
#include "skin/draw/GlyphLayout.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinEffectBitmap.h"
#include "skin/draw/SkinGeometry.h"
#include "skin/draw/SkinMarks.h"

// The fade gets three closures over this box: whether it is hot (pointer inside or focus held),
// whether fading applies at all, and how to repaint. The tab stop stays off until SetCanFocused
// sets it.
TskSkinCheckRadioBox::TskSkinCheckRadioBox(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetSkinDataName("checkbox");
    FWidth = 150;
    FHeight = 25;
    SetTabStop(false);
    FFade = std::make_unique<TskFadeTimer>(
        this, [this] { return FMouseIn || HasFocus(); }, [this] { return Morphing(); },
        [this] { Repaint(); });
}

// The fade's closures capture this box, so it is stopped before the members go.
TskSkinCheckRadioBox::~TskSkinCheckRadioBox() {
    FFade->Stop();
}

double TskSkinCheckRadioBox::MorphFraction() const {
    return FFade->Fraction();
}

// A box that is not meant to take the focus never looks focused, even if its window has it.
bool TskSkinCheckRadioBox::HasFocus() {
    return FCanFocused && Focused();
}

// Without morphing there are no steps to run, so one invalidation shows the new face.
void TskSkinCheckRadioBox::StartFade() {
    if (Morphing())
        FFade->Start();
    else
        Invalidate();
}

// ---- Properties

void TskSkinCheckRadioBox::SetChecked(bool Value) {
    // There is no early exit for an unchanged value: setting the same state again still repaints
    // and can raise OnClick. With FState at cbGrayed, SetChecked(false) leaves FState alone and
    // only makes FChecked false.
    FChecked = Value;
    if (Value)
        FState = cbChecked;
    else if (FState == cbChecked)
        FState = cbUnchecked; // a grayed box stays grayed
    // Handlers run from here on may destroy the box, so the link is tested before its own OnClick
    // is raised.
    TWeakLink<TskSkinCheckRadioBox> self(this);
    Repaint();
    // Group 0 means no group. Only siblings under the same parent are searched, and the nested
    // SetChecked(false) does not search again because its Value is false.
    if (Value && FGroupIndex != 0 && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TskSkinCheckRadioBox*>(Parent()->Controls(i));
            if (other && other != this && other->FGroupIndex == FGroupIndex && other->FChecked)
                other->SetChecked(false);
        }
    }
    if (!self) return;
    // A radio button reports being checked but not being unchecked. If A is checked and B is
    // clicked, A goes off silently and OnClick comes once, from B.
    if (!FRadio || Value) OnClick(this);
}

void TskSkinCheckRadioBox::SetState(TCheckBoxState Value) {
    // FChecked is true for cbChecked alone, so a grayed box counts as unchecked and the next
    // ToggleChecked checks it.
    FState = Value;
    FChecked = Value == cbChecked;
    TWeakLink<TskSkinCheckRadioBox> self(this);
    Repaint();
    if (self) OnClick(this);
}

void TskSkinCheckRadioBox::SetAllowGrayed(bool Value) {
    FAllowGrayed = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetRadio(bool Value) {
    FRadio = Value;
    if ((FSkinIndex == -1 && DrawDefault()) || Designing()) Repaint();
    // In the designer, switching the kind also picks the matching skin entry and group. This is
    // skipped while loading, so that stored values are not overwritten, and at run time only the
    // flag changes.
    if (Designing() && !Loading()) {
        SetSkinDataName(Value ? "radiobox" : "checkbox");
        FGroupIndex = Value ? 1 : 0;
    }
}

void TskSkinCheckRadioBox::SetFlat(bool Value) {
    FFlat = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    // Only DrawFlatText looks at the wrapping, so the other looks need no repaint.
    if (FFlat) Repaint();
}

void TskSkinCheckRadioBox::SetImages(TCustomImageList* Value) {
    // The old list's notification is withdrawn before the new one is asked for; Notification
    // relies on it to drop the pointer when the list is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    Repaint();
}

void TskSkinCheckRadioBox::SetImageIndex(int Value) {
    FImageIndex = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetCanFocused(bool Value) {
    FCanFocused = Value;
    SetTabStop(Value);
}

void TskSkinCheckRadioBox::ToggleChecked() {
    // A checked radio button stays checked; it goes off only when another one of its group is
    // checked or code clears it.
    if (!FRadio)
        SetChecked(!FChecked);
    else if (!FChecked)
        SetChecked(true);
}

// ---- Description and geometry

void TskSkinCheckRadioBox::FindSkinIndex() {
    // The base looks up the entry first, since the code below depends on FSkinIndex and SkinRect.
    // Without a usable entry only the morphing is switched off and the other description fields
    // keep their last values.
    TskSkinCustomControl::FindSkinIndex();
    auto* data = dynamic_cast<TskDataSkinCheckRadioControl*>(SkinControlData());
    if (FSkinIndex == -1 || !data) {
        DescriptionMorphing = false;
        return;
    }
    // Optional rectangles left empty in the skin fall back to the normal ones, so SkinRect,
    // CheckImageRect and UncheckImageRect must be set before they serve as fallbacks.
    auto orElse = [](const TRect& R, const TRect& Fallback) { return RectIsEmpty(R) ? Fallback : R; };
    FontName = data->FontName;
    FontHeight = data->FontHeight;
    FontStyle = data->FontStyle;
    FontColor = data->FontColor;
    ActiveFontColor = data->ActiveFontColor;
    UnenabledFontColor = data->UnenabledFontColor;
    FrameFontColor = data->FrameFontColor;
    // The flat look has no face to fade and no shape.
    DescriptionMorphing = data->Morphing && !FFlat;
    MorphKind = FFlat ? mkDefault : data->MorphKind;
    if (FFlat) MaskPicture = nullptr;
    ActiveSkinRect = orElse(data->ActiveSkinRect, SkinRect);
    CheckImageArea = data->CheckImageArea;
    TextArea = data->TextArea;
    CheckImageRect = data->CheckImageRect;
    UncheckImageRect = data->UncheckImageRect;
    ActiveCheckImageRect = orElse(data->ActiveCheckImageRect, CheckImageRect);
    ActiveUncheckImageRect = orElse(data->ActiveUncheckImageRect, UncheckImageRect);
    UnenabledCheckImageRect = orElse(data->UnenabledCheckImageRect, CheckImageRect);
    UnenabledUncheckImageRect = orElse(data->UnenabledUncheckImageRect, UncheckImageRect);
    // The grayed rectangles get no fallback here: DrawCheckImage tests for empty ones and makes a
    // substitute itself.
    GrayedCheckImageRect = data->GrayedCheckImageRect;
    ActiveGrayedCheckImageRect = data->ActiveGrayedCheckImageRect;
}

void TskSkinCheckRadioBox::GetSkinSize(int& AWidth, int& AHeight) {
    // The flat look keeps any size.
    if (FFlat) return;
    TskSkinCustomControl::GetSkinSize(AWidth, AHeight);
    if (FSkinIndex == -1) return;
    // The text area takes up all the extra width. With a face 100 wide and a control 150 wide, dw
    // is 50: the text's right edge moves by 50, and the check area moves by 50 only if it lies to
    // the right of the text.
    const int dw = Width() - RectWidth(SkinRect);
    FTextRect = TextArea;
    FTextRect.right += dw;
    TRect area = CheckImageArea;
    if (TextArea.right < CheckImageArea.right) OffsetRect(&area, dw, 0);
    // The check picture is centred in its area: 13 pixels in an area 20 wide start (20 - 13) / 2 =
    // 3 pixels in. DrawFramedFace reads FCheckRect and FTextRect, so they must be worked out again
    // whenever the width or the skin changes.
    const int cw = RectWidth(CheckImageRect), ch = RectHeight(CheckImageRect);
    const int left = area.left + (RectWidth(area) - cw) / 2, top = area.top + (RectHeight(area) - ch) / 2;
    FCheckRect = TRect{left, top, left + cw, top + ch};
}

void TskSkinCheckRadioBox::ChangeSkinData() {
    // The flat look has no skin size or shape to apply, so finding the entry again and repainting
    // is enough.
    if (FFlat) {
        FindSkinIndex();
        Repaint();
        return;
    }
    FFade->Stop();
    TskSkinCustomControl::ChangeSkinData();
    // A box that is hot during the change appears in the new skin's active face at once instead of
    // fading in again.
    if (Morphing() && (HasFocus() || FMouseIn)) FFade->SetFraction(1);
}

// ---- Painting

TRect TskSkinCheckRadioBox::CheckImageOfState() const {
    // Disabled wins over hot, and focus alone does not choose the active picture. Grayed shares
    // the checked pictures here; DrawCheckImage then replaces or lightens them.
    const bool grayed = FState == cbGrayed;
    if (!Enabled()) return (grayed || FChecked) ? UnenabledCheckImageRect : UnenabledUncheckImageRect;
    if (FMouseIn) return (grayed || FChecked) ? ActiveCheckImageRect : ActiveUncheckImageRect;
    return (grayed || FChecked) ? CheckImageRect : UncheckImageRect;
}

void TskSkinCheckRadioBox::DrawCheckImage(TCanvas* Canvas, int X, int Y) {
    const TRect image = CheckImageOfState();
    if (FState != cbGrayed) {
        DrawPictureRect(Canvas, X, Y, Picture, image, true);
        return;
    }
    if (!RectIsEmpty(GrayedCheckImageRect)) {
        const bool active = FMouseIn && !RectIsEmpty(ActiveGrayedCheckImageRect);
        DrawPictureRect(Canvas, X, Y, Picture, active ? ActiveGrayedCheckImageRect : GrayedCheckImageRect,
                        true);
        return;
    }
    // No grayed picture: the checked one, lightened half way to white.
    if (RectIsEmpty(image)) return;
    // The lightening works on a copy, because changing Picture itself would alter the skin's
    // shared image.
    TBitmap piece(RectWidth(image), RectHeight(image));
    piece.Canvas()->CopyRect(TRect{0, 0, piece.Width(), piece.Height()}, Picture->Canvas(), image);
    TskEffectBmp effect(piece.Handle());
    effect.Lighten(0.5);
    effect.DrawAt(piece.Canvas()->Handle(), 0, 0);
    DrawPictureRect(Canvas, X, Y, &piece, TRect{0, 0, piece.Width(), piece.Height()}, true);
}

void TskSkinCheckRadioBox::DrawPlainMark(TCanvas* Canvas) {
    // The box is 14 pixels square and centred in the height: a control 25 high has its middle at
    // 12 and the box from 5 to 19.
    const int middle = Height() / 2;
    ::DrawPlainBox(Canvas, TRect{3, middle - 7, 17, middle + 7}, FMouseIn ? PlainHotFrame : clBtnShadow,
                   clWindow);
    Canvas->Pen()->SetColor(clBlack);
    if (FState == cbGrayed && !FRadio) {
        DrawCheckMark(Canvas, 7, middle - 4, clGrayText);
    } else if (FChecked) {
        const TColor colour = Enabled() ? clBlack : clBtnShadow;
        if (FRadio)
            DrawRadioDot(Canvas, 7, middle - 3, colour);
        else
            DrawCheckMark(Canvas, 7, middle - 4, colour);
    }
}

void TskSkinCheckRadioBox::DrawFlatText(TCanvas* Canvas, int TextLeft, int ImageGap, bool Skinned) {
    // Measured and drawn through the DC: the canvas's font must be in it.
    Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
    HDC dc = Canvas->Handle();
    const std::string caption = Caption();
    const bool hasImage = FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
    TRect block{};
    if (FWordWrap) {
        // The wrapped text is measured in the width left beside the image, then centred. A text
        // taller than the control starts at 0, so its first lines stay visible.
        block = TRect{TextLeft + (hasImage ? FImages->Width() : 0), 0, Width(), Height()};
        TRect measured = block;
        DrawText(dc, caption.c_str(), int(caption.size()), &measured,
                 DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
        const int top = std::max(0, Height() / 2 - RectHeight(measured) / 2);
        block = TRect{measured.left, top, measured.right, top + RectHeight(measured)};
    }
    TRect r{0, 0, 0, 0};
    DrawText(dc, caption.c_str(), int(caption.size()), &r, DT_CALCRECT);
    OffsetRect(&r, TextLeft, Height() / 2 - RectHeight(r) / 2);
    // Unwrapped text stops 2 pixels short of the right edge, which leaves room for the focus
    // rectangle.
    r.right = std::min<LONG>(r.right, Width() - 2);
    TRect imageRect{};
    if (hasImage) {
        // The image takes the place where the text would have started, and the text moves right by
        // the image's width plus ImageGap.
        imageRect = TRect{r.left, Height() / 2 - FImages->Height() / 2, r.left + FImages->Width(),
                          Height() / 2 - FImages->Height() / 2 + FImages->Height()};
        FImages->Draw(Canvas, imageRect.left, imageRect.top, FImageIndex, Enabled());
        OffsetRect(&r, FImages->Width() + ImageGap, 0);
    }
    Canvas->Brush()->SetStyle(bsClear);
    TColor colour = Skinned ? (Enabled() ? FrameFontColor : UnenabledFontColor)
                            : (Enabled() ? DefaultFont()->Color() : clBtnShadow);
    if (Skinned && !FUseSkinFontColor) colour = DefaultFont()->Color();
    Canvas->Font()->SetColor(colour);
    if (FWordWrap) {
        // The new colour let go of the font: it is selected again, as it was measured.
        Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
        DrawText(Canvas->Handle(), caption.c_str(), int(caption.size()), &block,
                 DT_EXPANDTABS | DT_WORDBREAK);
    } else {
        DrawSkinText(Canvas, caption, r);
    }
    // The focus rectangle stands slightly outside the text, so the rectangle is widened only after
    // the text has been drawn.
    InflateRect(&r, 2, 1);
    ++r.right;
    Canvas->Brush()->SetStyle(bsSolid);
    if (!HasFocus()) return;
    Canvas->Brush()->SetColor(Skinned ? SkinData()->Colors()->cBtnFace : clBtnFace);
    if (!caption.empty()) {
        if (FWordWrap) {
            InflateRect(&block, 2, 1);
            ++block.right;
        }
        DrawSkinFocusRect(Canvas, FWordWrap ? block : r);
    } else if (hasImage) {
        // With no caption to surround, the focus rectangle goes round the image.
        InflateRect(&imageRect, 1, 1);
        DrawSkinFocusRect(Canvas, imageRect);
    }
}

void TskSkinCheckRadioBox::PaintFlat() {
    // Everything is put together in a bitmap over the parent's background and copied in one step,
    // which avoids flicker.
    TBitmap image(Width(), Height());
    TCanvas* canvas = image.Canvas();
    PaintParentBackground(this, canvas);
    if (FSkinIndex != -1) {
        const TRect check = CheckImageOfState();
        DrawCheckImage(canvas, 3, Height() / 2 - RectHeight(check) / 2);
        SetSkinFont(canvas->Font(), FontName, FontHeight, FontStyle);
        // The picture starts at 3, so adding 7 leaves a gap of 4: a picture 13 wide ends at 16 and
        // the text starts at 20.
        DrawFlatText(canvas, RectWidth(check) + 7, 8, true);
    } else {
        SetDefaultFontOn(canvas->Font());
        DrawFlatText(canvas, 22, 5, false);
        DrawPlainMark(canvas);
    }
    Canvas()->Draw(0, 0, &image);
}

void TskSkinCheckRadioBox::DrawFramedFace(TBitmap* B, const TRect& SourceRect, bool Active) {
    DrawSkinRectImage(B, Picture, SourceRect);
    TCanvas* canvas = B->Canvas();
    // Active chooses only the font colour, while the check picture follows FMouseIn; both faces of
    // a fade therefore carry the same check picture. Pictures of different heights are centred on
    // the middle of FCheckRect.
    const TRect check = CheckImageOfState();
    DrawCheckImage(canvas, FCheckRect.left,
                   FCheckRect.top + RectHeight(FCheckRect) / 2 - RectHeight(check) / 2);
    SetSkinFont(canvas->Font(), FontName, FontHeight, FontStyle);
    canvas->Font()->SetColor(!Enabled() ? UnenabledFontColor : Active ? ActiveFontColor : FontColor);
    canvas->Brush()->SetStyle(bsClear);
    DrawSkinText(canvas, Caption(), FTextRect);
}

void TskSkinCheckRadioBox::PaintDefaultImage(TBitmap* B) {
    TskSkinCustomControl::PaintDefaultImage(B);
    TCanvas* canvas = B->Canvas();
    if (HasFocus() || FMouseIn) {
        TRect frame{0, 0, B->Width(), B->Height()};
        Frame3D(canvas->Handle(), frame, clBtnShadow, clBtnShadow, 1);
    }
    SetDefaultFontOn(canvas->Font());
    if (!Enabled()) canvas->Font()->SetColor(clBtnShadow);
    canvas->Brush()->SetStyle(bsClear);
    // The text starts 2 pixels to the right of the box that DrawPlainMark ends at 17.
    DrawSkinText(canvas, Caption(), TRect{19, 0, Width(), Height()});
    DrawPlainMark(canvas);
}

void TskSkinCheckRadioBox::Paint() {
    FindSkinIndex();
    if (FFlat) {
        if (Width() > 0 && Height() > 0) PaintFlat();
        return;
    }
    if (FSkinIndex == -1) {
        TskSkinControl::Paint();
        return;
    }
    if (Width() <= 0 || Height() <= 0) return;
    int w = Width(), h = Height();
    // Called for the text and check rectangles it stores; the sizes it returns in w and h are not
    // used.
    GetSkinSize(w, h);
    TBitmap face(Width(), Height());
    const auto background = AlphaBlend() ? ParentBackgroundImage() : nullptr;
    HDC dc = Canvas()->Handle();
    // During a fade both faces are drawn in full and blended by the current fraction.
    if (FFade->Fading()) {
        TBitmap active(Width(), Height());
        DrawFramedFace(&face, SkinRect, false);
        DrawFramedFace(&active, ActiveSkinRect, true);
        DrawMorphedFaces(dc, &face, &active, MorphKind, FFade->Fraction(), background.get(),
                         AlphaBlendAmount());
        return;
    }
    if (FMouseIn || HasFocus())
        DrawFramedFace(&face, ActiveSkinRect, true);
    else
        DrawFramedFace(&face, SkinRect, false);
    DrawSkinFace(dc, &face, background.get(), AlphaBlendAmount());
}

void TskSkinCheckRadioBox::WMEraseBkgnd(TMessage& Message) {
    // WParam of this message is the device context to paint into. The result 1 tells Windows that
    // no further erasing is needed; the flat look leaves its background to PaintFlat.
    if (!FFlat && !FInPaint) PaintInto(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
}

void TskSkinCheckRadioBox::WMMove(TMessage& Message) {
    TskSkinCustomControl::WMMove(Message);
    // The parent's background may show through the box, and it differs at the new position.
    Invalidate();
}

void TskSkinCheckRadioBox::AlphaBlendChanged() {
    if (FFlat)
        Repaint();
    else
        TskSkinCustomControl::AlphaBlendChanged();
}

// ---- Mouse, keys and focus

void TskSkinCheckRadioBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // MouseUp toggles only if both FPressed and FMouseIn are set. FMouseIn is set here too, in
        // case the press comes without a mouse-enter before it, for example after CMEnabledChanged
        // cleared it.
        FPressed = true;
        if (!FMouseIn) {
            FMouseIn = true;
            StartFade();
        }
    }
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinCheckRadioBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWeakLink<TskSkinCheckRadioBox> self(this);
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    // The inherited call may run handlers that destroy the box, so the link is tested before any
    // member is read.
    if (!self || Button != mbLeft || !FMouseIn || !FPressed) return;
    FPressed = false;
    // Clicks go unchecked, grayed, checked, unchecked: grayed leaves FChecked false, so the next
    // click reaches SetChecked(true). Space and the accelerator call ToggleChecked directly and
    // skip the grayed step.
    if (FAllowGrayed && !FRadio && FState == cbUnchecked) {
        FState = cbGrayed;
        Repaint();
        OnClick(this);
        return;
    }
    ToggleChecked();
}

void TskSkinCheckRadioBox::WndProc(TMessage& Message) {
    if (FCanFocused) {
        // Space acts on release, so holding the key down does not toggle repeatedly. The message
        // still goes on to the base unless the box was destroyed.
        if (Message.Msg == WM_KEYUP && Message.WParam == VK_SPACE && Focused()) {
            TWeakLink<TskSkinCheckRadioBox> self(this);
            ToggleChecked();
            if (!self) return;
        }
        if (FocusByMouse(Message)) return;
    }
    TskSkinCustomControl::WndProc(Message);
}

void TskSkinCheckRadioBox::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<TKeyChar>(Message.WParam), Caption()) && CanFocus() && FCanFocused) {
        SetFocus();
        ToggleChecked();
        Message.Result = 1;
        return;
    }
    TskSkinCustomControl::CMDialogChar(Message);
}

void TskSkinCheckRadioBox::CMMouseEnter(TMessage& Message) {
    TskSkinCustomControl::CMMouseEnter(Message);
    // A non-zero LParam marks a message passed on from a child control, which does not concern
    // this box's own hot state.
    if (Message.LParam != 0 || Designing()) return;
    FMouseIn = true;
    StartFade();
}

void TskSkinCheckRadioBox::CMMouseLeave(TMessage& Message) {
    TskSkinCustomControl::CMMouseLeave(Message);
    if (Message.LParam != 0 || Designing()) return;
    FMouseIn = false;
    StartFade();
}

void TskSkinCheckRadioBox::CMEnabledChanged(TMessage& Message) {
    TskSkinCustomControl::CMEnabledChanged(Message);
    // The fade is dropped and the hot state cleared, so the box shows its new state at once. After
    // enabling, it turns hot again with the next mouse-enter or left press.
    if (Morphing()) FFade->Reset();
    FMouseIn = false;
    Repaint();
}

void TskSkinCheckRadioBox::CMTextChanged(TMessage& Message) {
    TskSkinCustomControl::CMTextChanged(Message);
    if (FSkinIndex != -1 || Designing() || DrawDefault()) Repaint();
}

void TskSkinCheckRadioBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The base handles the focus message first, so the fade starts after the change and
        // HasFocus gives the new answer.
        TskSkinCustomControl::Dispatch(Message);
        if (FCanFocused) StartFade();
        return;
    default:
        TskSkinCustomControl::Dispatch(Message);
    }
}

void TskSkinCheckRadioBox::ActionChange(TObject* Sender, bool CheckDefaults) {
    TskSkinCustomControl::ActionChange(Sender, CheckDefaults);
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    // With CheckDefaults, a box already checked keeps its state instead of taking the action's.
    // Otherwise SetChecked applies it, with its group handling and OnClick.
    if (!action || (CheckDefaults && FChecked)) return;
    SetChecked(action->Checked());
}

void TskSkinCheckRadioBox::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinCustomControl::Notification(AComponent, Operation);
    // The list is being destroyed: the pointer is cleared before the repaint, which would
    // otherwise draw from it.
    if (Operation != opRemove || AComponent != FImages) return;
    FImages = nullptr;
    Repaint();
}
