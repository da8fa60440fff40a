/*
 * Draws radio buttons pixel by pixel and keeps them in an image list for painting by kind, state,
 * check and two emphasis flags. The constructor measures the system's radio button, makes a
 * circular mask and classifies the pixels in FPattern; RenderImage then only has to choose a
 * colour for each class. BuildImages stores the rendered combinations and records their positions
 * in FIndexMap, which PaintRadioImage consults through ImageIndexOf. One shared list is created on
 * first request, and its images must be rebuilt when the colours they were drawn in change.
 */
#include "ui/painters/lookandfeel/RadioButtonImageList.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControls.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Pen.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/lookandfeel/PaintersManager.h"
#include "ui/painters/office11/Office11Colors.h"

namespace radio_images_detail {

std::unique_ptr<TuiRadioButtonImageList> List;

// These codes index the colour table in RenderImage, so their order and that table's order must
// change together.
enum Code { Outside, OuterUpperLeft, OuterLowerRight, InnerUpperLeft, InnerLowerRight, Body, Dot };

COLORREF Rgb(TColor AColor) {
    // ColorToRGB resolves system colours to real ones. Dropping the top byte makes the result
    // comparable with pixels read from a bitmap.
    return ColorToRGB(AColor) & 0xFFFFFF;
}

} // namespace radio_images_detail

using namespace radio_images_detail;

// The styles share four sets of images, so the mapping loses information: lfsSkin becomes kind 2,
// and uiRadioStyleOfKind turns that into lfsUltraFlat. Values beyond lfsSkin also use kind 2.
int uiRadioKindOfStyle(TuiLookAndFeelStyle AStyle) {
    static constexpr int Kinds[] = {0, 1, 2, 1, 3, 2};
    return AStyle <= lfsSkin ? Kinds[AStyle] : 2;
}

TuiLookAndFeelStyle uiRadioStyleOfKind(int AKind) {
    static constexpr TuiLookAndFeelStyle Styles[] = {lfsFlat, lfsStandard, lfsUltraFlat, lfsOffice11};
    // The mask keeps the index inside the table by wrapping: 4 is read as kind 0.
    return Styles[AKind & 3];
}

// Packs a combination into a slot from 0 to 127, given states numbered 1 to 4 from normal to
// disabled; the final -1 makes the first slot 0. Kind 2, hot, checked, with AEmphasisA alone gives
// 2 + 16 + 32 + 4 - 1 = 53.
int uiRadioMapIndex(int AKind, TuiPainterButtonState AState, bool AChecked, bool AEmphasisB,
                    bool AEmphasisA) {
    // The list holds no image of the default state: it is drawn as normal.
    const int state = AState == ovbsDefault ? ovbsNormal : AState;
    return state + 8 * AKind + 32 * (AEmphasisA ? 1 : 0) + 64 * (AEmphasisB ? 1 : 0) +
           4 * (AChecked ? 1 : 0) - 1;
}

TuiRadioButtonImageList::TuiRadioButtonImageList() {
    // Must come first: the image list, the mask and the pattern all take their size from FSize.
    MeasureRadioButton();
    FImages = std::make_unique<TImageList>(nullptr);
    FImages->SetSize(FSize.cx, FSize.cy);
    FImages->SetMasked(true);
    FMask = std::make_unique<TBitmap>();
    FMask->SetMonochrome(true);
    FMask->SetSize(FSize.cx, FSize.cy);
    TCanvas* canvas = FMask->Canvas();
    // In an image-list mask white is transparent and black is opaque, so the black rounded shape
    // is the part of the image that shows.
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect{0, 0, FSize.cx, FSize.cy});
    canvas->Brush()->SetColor(clBlack);
    canvas->Pen()->SetColor(clBlack);
    canvas->RoundRect(0, 0, FSize.cx, FSize.cy, FSize.cx - 1, FSize.cy - 1);
    BuildPattern();
}

TuiRadioButtonImageList::~TuiRadioButtonImageList() = default;

// Finds the size of the circle and the place of its dot by drawing the system's radio button off
// screen and reading the pixels back. Both rectangles are in cell coordinates, with right and
// bottom exclusive.
void TuiRadioButtonImageList::MeasureRadioButton() {
    HBITMAP system = LoadBitmap(nullptr, OBM_CHECKBOXES);
    BITMAP info{};
    GetObject(system, sizeof(info), &info);
    DeleteObject(system);
    const int cellWidth = info.bmWidth / 4, cellHeight = info.bmHeight / 3;
    TBitmap cell;
    cell.SetPixelFormat(pf24bit);
    cell.SetSize(cellWidth, cellHeight);
    TCanvas* canvas = cell.Canvas();
    RECT r{0, 0, cellWidth, cellHeight};
    // The mask is a black circle; outside it the cell stays white.
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(r);
    DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            if (Rgb(canvas->Pixels(x, y)) == 0) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
                if (top < 0) top = y;
                bottom = y;
            }
    // If the mask drew no black pixel, the whole cell counts as the circle.
    if (left < 0) left = top = 0, right = cellWidth - 1, bottom = cellHeight - 1;
    FSize = TSize{right - left + 1, bottom - top + 1};
    FRadioRect = TRect{left, top, left + FSize.cx, top + FSize.cy};

    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(r);
    DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
    const COLORREF dot = Rgb(clWindowText);
    const int cx = (FRadioRect.left + FRadioRect.right) / 2, cy = (FRadioRect.top + FRadioRect.bottom) / 2;
    auto isDot = [&](int x, int y) {
        // The limits matter because the cell's ground is black and the dot's colour may be black
        // too. They also guarantee that the four walks below come to an end.
        return x >= FRadioRect.left && x < FRadioRect.right && y >= FRadioRect.top && y < FRadioRect.bottom &&
               Rgb(canvas->Pixels(x, y)) == dot;
    };
    // Two probes just above and left of the centre must hit the dot before it is measured. For a
    // circle of {0, 0, 12, 12} they are (5, 4) and (4, 5); a dot covering 4 to 7 both ways then
    // gives {4, 4, 8, 8}.
    if (isDot(cx - 1, cy - 2) && isDot(cx - 2, cy - 1)) {
        int dotTop = cy - 2, dotBottom = cy - 2, dotLeft = cx - 2, dotRight = cx - 2;
        while (isDot(cx - 1, dotTop - 1))
            --dotTop;
        while (isDot(cx - 1, dotBottom + 1))
            ++dotBottom;
        while (isDot(dotLeft - 1, cy - 1))
            --dotLeft;
        while (isDot(dotRight + 1, cy - 1))
            ++dotRight;
        FCheckRect = TRect{dotLeft, dotTop, dotRight + 1, dotBottom + 1};
    } else {
        // No dot where the system puts one: a third of the circle, centred.
        const int side = std::max(2, FSize.cx / 3);
        FCheckRect = TRect{cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
    }
}

// Fills FPattern, addressed as [y][x], in layers: ring, body, inner ring, dot. Each layer relies
// on the codes left by those before it, so the order can't change.
void TuiRadioButtonImageList::BuildPattern() {
    const int cx = FSize.cx, cy = FSize.cy;
    FPattern.assign(cy, std::vector<int>(cx, Outside));
    // Tells on which side of the line from the top-right to the bottom-left corner a pixel lies,
    // cross-multiplied to stay in whole numbers. In a 12 x 12 pattern, (6, 5) compares 55 with 55
    // and is on the line; (6, 6) compares 55 with 66 and is below it. The split lets the two
    // halves take light and shadow colours.
    auto belowAntiDiagonal = [cx, cy](int x, int y) { return (cy - 1) * (cx - x - 1) < y * (cx - 1); };
    auto onAntiDiagonal = [cx, cy](int x, int y) { return (cy - 1) * (cx - x - 1) == y * (cx - 1); };

    // 1. The outer ring: the outline of the circle.
    TBitmap ring;
    ring.SetPixelFormat(pf24bit);
    ring.SetSize(cx, cy);
    TCanvas* canvas = ring.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect{0, 0, cx, cy});
    // With a clear brush the ellipse leaves its inside white, so the black pixels are the outline
    // alone.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(clBlack);
    canvas->Ellipse(0, 0, cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (Rgb(canvas->Pixels(x, y)) == 0)
                FPattern[y][x] = belowAntiDiagonal(x, y) ? OuterLowerRight : OuterUpperLeft;
    auto isRing = [this](int x, int y) {
        return FPattern[y][x] == OuterUpperLeft || FPattern[y][x] == OuterLowerRight;
    };

    // 2. The body: from the centre column outward to the ring, on every inner row.
    const int centreX = cx / 2, centreY = cy / 2;
    // The first and last rows are left out, and each walk stops at the first ring pixel it meets.
    for (int y = 1; y <= cy - 2; ++y) {
        for (int x = centreX; x >= 0 && !isRing(x, y); --x)
            FPattern[y][x] = Body;
        for (int x = centreX + 1; x < cx && !isRing(x, y); ++x)
            FPattern[y][x] = Body;
    }
    // Inner ring: body pixels next to the outer ring, and all body pixels on the body's edge rows and
    // columns.
    auto innerCode = [&](int x, int y) {
        // Pixels exactly on the dividing line go by their side of the centre column, where the
        // outer ring counts them all as upper left.
        if (onAntiDiagonal(x, y)) return x > centreX ? InnerLowerRight : InnerUpperLeft;
        return belowAntiDiagonal(x, y) ? InnerLowerRight : InnerUpperLeft;
    };
    int firstBodyRow = cy, lastBodyRow = -1, firstBodyColumn = cx, lastBodyColumn = -1;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (FPattern[y][x] == Body) {
                firstBodyRow = std::min(firstBodyRow, y);
                lastBodyRow = std::max(lastBodyRow, y);
                firstBodyColumn = std::min(firstBodyColumn, x);
                lastBodyColumn = std::max(lastBodyColumn, x);
            }
    // Positions are gathered first and recoded afterwards. Recoding during the walks would hide
    // body pixels from the later ones, which would then mark the next pixel inward and thicken the
    // ring. A position listed twice does no harm.
    std::vector<std::pair<int, int>> inner;
    // Steps outward until it meets the ring, the outside or the pattern's edge, and records the
    // last body pixel it passed. On an edge line it records the body pixels on the way as well.
    auto walk = [&](int x, int y, int dx, int dy, bool AEdgeLine) {
        int lastX = -1, lastY = -1;
        while (x >= 0 && x < cx && y >= 0 && y < cy && FPattern[y][x] != Outside && !isRing(x, y)) {
            if (FPattern[y][x] == Body) {
                if (AEdgeLine) inner.emplace_back(x, y);
                lastX = x;
                lastY = y;
            }
            x += dx;
            y += dy;
        }
        if (lastX >= 0) inner.emplace_back(lastX, lastY);
    };
    for (int y = 0; y < cy; ++y) {
        const bool edge = y == firstBodyRow || y == lastBodyRow;
        walk(centreX, y, -1, 0, edge);
        walk(centreX, y, 1, 0, edge);
    }
    // The column walks add pixels the row walks miss where the circle runs nearly level, at its
    // top and bottom.
    for (int x = 0; x < cx; ++x) {
        const bool edge = x == firstBodyColumn || x == lastBodyColumn;
        walk(x, centreY, 0, -1, edge);
        walk(x, centreY, 0, 1, edge);
    }
    for (const auto& [x, y] : inner)
        FPattern[y][x] = innerCode(x, y);

    // 3. The check dot, an ellipse in the measured rectangle.
    const TRect dot{FCheckRect.left - FRadioRect.left, FCheckRect.top - FRadioRect.top,
                    FCheckRect.right - FRadioRect.left, FCheckRect.bottom - FRadioRect.top};
    // The brush is still clear from drawing the ring and has to be solid again for the fill and
    // the dot.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect{0, 0, cx, cy});
    canvas->Brush()->SetColor(clBlack);
    canvas->Ellipse(dot.left, dot.top, dot.right, dot.bottom);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (Rgb(canvas->Pixels(x, y)) == 0 && FPattern[y][x] != Outside) FPattern[y][x] = Dot;
}

// Turns the pattern into a bitmap for one combination. The body colour comes from the registered
// painter of the kind's style, or is clWindow when there is no manager or no such painter.
std::unique_ptr<TBitmap> TuiRadioButtonImageList::RenderImage(int AKind, TuiPainterButtonState AState,
                                                              bool AChecked, bool AEmphasisB,
                                                              bool AEmphasisA) {
    TColor body = clWindow;
    if (TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager())
        if (TuiCustomLookAndFeelPainter* painter = manager->GetPainterByStyle(uiRadioStyleOfKind(AKind)))
            body = painter->RadioButtonFillColor(AState);
    // One entry per pattern code, in enum order. Dot starts with the body colour, so an unchecked
    // button shows no dot. Outside pixels are black here but are hidden by the mask.
    TColor colours[7] = {clBlack, clBtnShadow, clBtnHighlight, cl3DLight, cl3DLight, body, body};
    // AEmphasisB counts even for a disabled button, AEmphasisA doesn't. Kind 2 when disabled thus
    // gets a clHighlight ring with the first and a clBtnShadow ring with the second. Kinds 0 and 1
    // ignore the result.
    const bool emphasised =
        AEmphasisB || AState == ovbsHot || AState == ovbsPressed || (AEmphasisA && AState != ovbsDisabled);
    switch (AKind) {
    case 1:
        colours[InnerUpperLeft] = cl3DDkShadow;
        break;
    case 2:
        colours[OuterUpperLeft] = colours[OuterLowerRight] = emphasised ? clHighlight : clBtnShadow;
        // Giving the inner ring the body colour makes it vanish, which leaves a flat single
        // outline.
        colours[InnerUpperLeft] = colours[InnerLowerRight] = body;
        break;
    case 3:
        // Disabled is tested before emphasis, so a disabled button of this kind keeps its grey
        // outline under either flag.
        colours[OuterUpperLeft] = colours[OuterLowerRight] = AState == ovbsDisabled
                                                                 ? Office11DisabledTextColor
                                                             : emphasised ? Office11SelectedBorderColor
                                                                          : clBtnText;
        colours[InnerUpperLeft] = colours[InnerLowerRight] = body;
        break;
    default:
        break;
    }
    if (AChecked) {
        colours[Dot] = clWindowText;
        if (AState == ovbsDisabled) colours[Dot] = AKind == 3 ? Office11DisabledTextColor : clBtnShadow;
    }
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf24bit);
    image->SetSize(FSize.cx, FSize.cy);
    TCanvas* canvas = image->Canvas();
    for (int y = 0; y < FSize.cy; ++y)
        for (int x = 0; x < FSize.cx; ++x)
            canvas->SetPixels(x, y, colours[FPattern[y][x]]);
    return image;
}

void TuiRadioButtonImageList::BuildImages() {
    // A filled list is left alone, so repeated calls cost nothing; RebuildImages has to clear it
    // first.
    if (FImages->Count() > 0) return;
    FIndexMap.assign(128, -1);
    const bool flags[2] = {false, true};
    for (bool emphasisB : flags)
        for (bool emphasisA : flags)
            for (int kind = 0; kind < 4; ++kind)
                for (bool checked : flags)
                    for (int state = ovbsNormal; state <= ovbsDisabled; ++state) {
                        const auto buttonState = static_cast<TuiPainterButtonState>(state);
                        auto image = RenderImage(kind, buttonState, checked, emphasisB, emphasisA);
                        // FMask serves all the images, since they have the same outline.
                        const int index = FImages->Add(image.get(), FMask.get());
                        FIndexMap[uiRadioMapIndex(kind, buttonState, checked, emphasisB, emphasisA)] = index;
                    }
}

// Renders again in the current colours. The measured size, the mask and the pattern are kept from
// construction.
void TuiRadioButtonImageList::RebuildImages() {
    FImages->Clear();
    BuildImages();
}

// Answers -1 for a combination without an image, including all of them before BuildImages has
// filled the map.
int TuiRadioButtonImageList::ImageIndexOf(int AKind, TuiPainterButtonState AState, bool AChecked,
                                          bool AEmphasisB, bool AEmphasisA) const {
    // The range check prevents wrong hits: a kind of 4 would add 32 to the slot, the same as kind
    // 0 with AEmphasisA.
    if (AKind < 0 || AKind > 3 || AState > ovbsDisabled) return -1;
    const int map = uiRadioMapIndex(AKind, AState, AChecked, AEmphasisB, AEmphasisA);
    return map >= 0 && map < static_cast<int>(FIndexMap.size()) ? FIndexMap[map] : -1;
}

int TuiRadioButtonImageList::ImageCount() const {
    return FImages->Count();
}

// With clDefault the image is drawn masked, straight over what the canvas shows. Any other colour
// fills a square of the image's size behind the circle, so the corners are overwritten too. A
// combination without an image draws nothing.
void TuiRadioButtonImageList::PaintRadioImage(TuiCanvas* ACanvas, int X, int Y, TColor ABkColor, int AKind,
                                              TuiPainterButtonState AState, bool AChecked, bool AEmphasisB,
                                              bool AEmphasisA) {
    const int index = ImageIndexOf(AKind, AState, AChecked, AEmphasisB, AEmphasisA);
    if (index < 0) return;
    if (ABkColor == clDefault) {
        FImages->Draw(ACanvas->Canvas(), X, Y, index, true);
        return;
    }
    TBitmap square;
    square.SetPixelFormat(pf24bit);
    square.SetSize(FSize.cx, FSize.cy);
    square.Canvas()->Brush()->SetColor(static_cast<TColor>(ColorToRGB(ABkColor)));
    square.Canvas()->FillRect(TRect{0, 0, FSize.cx, FSize.cy});
    // The square is completed off screen and reaches the canvas in one draw.
    FImages->Draw(square.Canvas(), 0, 0, index, true);
    ACanvas->Draw(X, Y, &square);
}

// The first call measures and renders everything. Body colours are read from the painters at that
// moment, so painters registered later have no effect on the images until ResetRadioButtonImages
// is called.
TuiRadioButtonImageList* RadioButtonImageList() {
    if (!List) {
        List = std::make_unique<TuiRadioButtonImageList>();
        List->BuildImages();
    }
    return List.get();
}

bool RadioButtonImageListExists() {
    return List != nullptr;
}

void ResetRadioButtonImages() {
    // With no list yet there is nothing to redo: the first request will use the colours current by
    // then.
    if (List) List->RebuildImages();
}

void FreeRadioButtonImageList() {
    // Pointers from RadioButtonImageList end here; asking for the list again would build a new
    // one.
    List.reset();
}
