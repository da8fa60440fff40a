/*
 * Measures how well the texts in a window stand out, from the pixels it painted. A picture of the
 * window is taken once, then the tree of controls is walked and the rectangle where each control
 * writes is mapped into that picture. The colours there are counted: the commonest is the ground,
 * and the one with the highest contrast to it is the ink. A message box's own text is added last,
 * as no child control holds it.
 */
#include "WindowTextContrast.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinButton.h"

#include <algorithm>
#include <map>
#include <memory>

namespace app_test {

namespace {

// The picture and the screen position it belongs to are kept together, because control positions
// are converted through screen coordinates.
struct TPicture {
    HWND Window = nullptr;
    std::shared_ptr<TSurface> Image;
    POINT Origin{}; // the window's top left on the screen
};

// The rectangle is first cut to the picture, so no pixel outside it is read. Nothing left to read
// gives a ratio of 1 with both colours 0.
TTextContrast Measure(const TPicture& Picture, RECT Rect) {
    RECT bounds{0, 0, Picture.Image->Width(), Picture.Image->Height()};
    ::IntersectRect(&Rect, &Rect, &bounds);
    std::map<COLORREF, int> counts;
    for (int y = Rect.top; y < Rect.bottom; ++y)
        for (int x = Rect.left; x < Rect.right; ++x)
            ++counts[PixelToColorRef(Picture.Image->Pixel(x, y))];
    TTextContrast result;
    int most = 0;
    // On equal counts the lower colour value wins, because the map runs in ascending order and the
    // comparison is strict.
    for (const auto& [colour, count] : counts)
        if (count > most) result.Ground = colour, most = count;
    // 1 is the contrast of a colour with itself, so a place of one colour keeps this ratio and
    // gets no ink.
    result.Ratio = 1;
    // Taking the extreme picks the core of a stroke; the blended pixels at its edges lie nearer to
    // the ground.
    for (const auto& [colour, count] : counts) {
        const double ratio = flat_look::ContrastRatio(colour, result.Ground);
        if (ratio > result.Ratio) result.Ratio = ratio, result.Ink = colour;
    }
    return result;
}

// A control's client rectangle in the picture's coordinates.
RECT ClientIn(const TPicture& Picture, TControl* Control, RECT Inner) {
    // A corner at screen x 130 in a window starting at 100 lands at x 30 of the picture. The size
    // is carried over unchanged.
    const POINT at = Control->ClientToScreen(POINT{Inner.left, Inner.top});
    const int x = at.x - Picture.Origin.x, y = at.y - Picture.Origin.y;
    return RECT{x, y, x + (Inner.right - Inner.left), y + (Inner.bottom - Inner.top)};
}

// All four values are distances inward. A small rectangle can come out inverted, which the size
// check in MeasureControl drops.
RECT Inset(RECT R, int Left, int Top, int Right, int Bottom) {
    return RECT{R.left + Left, R.top + Top, R.right - Right, R.bottom - Bottom};
}

// Decides for Walk whether a control and everything below it is measured.
bool Writes(TControl* Control) {
    return Control->Visible() && Control->Enabled();
}

// The first matching type decides where the text is looked for, so a new branch for a derived
// class has to stand before that of its base.
void MeasureControl(const TPicture& Picture, const std::string& Window, TControl* Control,
                    std::vector<TTextContrast>& Out) {
    auto add = [&](RECT Rect, const std::string& What) {
        // Places under two pixels wide or high are dropped, including those an inset has turned
        // inside out.
        if (Rect.right - Rect.left < 2 || Rect.bottom - Rect.top < 2) return;
        TTextContrast c = Measure(Picture, ClientIn(Picture, Control, Rect));
        if (c.Ratio <= 1.0) return; // nothing written there
        c.Where = Window + ": " + Control->Name() + " \"" + What + "\"";
        Out.push_back(c);
    };
    const RECT client = Control->ClientRect();
    auto* windowed = dynamic_cast<TWinControl*>(Control);
    // A graphic control has no window and counts as not focused.
    const bool focused = windowed != nullptr && windowed->HandleAllocated() && windowed->Focused();
    if (auto* label = dynamic_cast<TCustomLabel*>(Control)) {
        if (!label->Caption().empty()) add(client, label->Caption());
    } else if (dynamic_cast<TButton*>(Control) != nullptr ||
               dynamic_cast<TskSkinButton*>(Control) != nullptr) {
        // Four pixels on each side keep the button's border from being taken for ink.
        if (!focused && !Control->Caption().empty()) add(Inset(client, 4, 4, 4, 4), Control->Caption());
    } else if (dynamic_cast<TCheckBox*>(Control) != nullptr ||
               dynamic_cast<TRadioButton*>(Control) != nullptr) {
        // The first 17 pixels hold the box or circle, which would otherwise compete with the
        // caption.
        if (!focused && !Control->Caption().empty()) add(Inset(client, 17, 0, 0, 0), Control->Caption());
    } else if (auto* group = dynamic_cast<TGroupBox*>(Control)) {
        const std::string caption = group->Caption();
        if (!caption.empty()) {
            // Only the caption's strip is measured, as the frame's line is no text. A caption 40
            // pixels wide is read from x 7 to 49, or to the client edge if that comes first.
            const RECT text = StdCtrlsMeasureText(group->Font(), caption, RECT{0, 0, 0, 0}, DT_SINGLELINE);
            add(RECT{7, 0, std::min<int>(client.right, 9 + text.right), text.bottom}, caption);
        }
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(Control)) {
        // The wider margin of 20 on the right leaves out the drop-down button.
        if (!focused) add(Inset(client, 3, 3, 20, 3), combo->Text());
    } else if (auto* edit = dynamic_cast<TCustomEdit*>(Control)) {
        if (!focused && !edit->Text().empty()) add(Inset(client, 3, 3, 3, 3), edit->Text());
    } else if (auto* list = dynamic_cast<TCustomListBox*>(Control)) {
        // Only rows on view have pixels: with 10 items, the top one 8 and room for 5, items 8 and
        // 9 are read.
        for (int i = list->TopIndex(); i < std::min(list->Count(), list->TopIndex() + list->VisibleItems());
             ++i)
            if (!focused || !list->Selected(i)) add(list->ItemRect(i), "item " + std::to_string(i));
    } else if (auto* tree = dynamic_cast<TCustomTreeView*>(Control)) {
        // Row by row, each on its own ground (the selection's or the field's).
        const int height = std::max(1, tree->ItemHeight());
        // Steps over places, not nodes; a row without text has one colour and is dropped by add.
        // With a client bottom of 100 and rows of 16, the last starts at 82.
        for (int top = 2; top + height <= client.bottom - 2; top += height)
            add(RECT{2, top, client.right - 2, top + height}, "row at " + std::to_string(top));
    } else if (auto* pages = dynamic_cast<TPageControl*>(Control)) {
        for (int i = 0; i < pages->PageCount(); ++i)
            if (!focused) add(Inset(pages->TabRect(i), 2, 2, 2, 1), pages->Pages(i)->Caption());
    }
}

// Goes depth first, the parent ahead of its children. A hidden or disabled container takes its
// whole subtree out, and the starting window itself is not measured.
void Walk(const TPicture& Picture, const std::string& Window, TWinControl* Parent,
          std::vector<TTextContrast>& Out) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* control = Parent->Controls(i);
        if (!Writes(control)) continue;
        MeasureControl(Picture, Window, control, Out);
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) Walk(Picture, Window, windowed, Out);
    }
}

// The window's frame supplies the origin, so the picture's (0, 0) is the outer corner and not that
// of the client area.
TPicture PictureOf(HWND Window) {
    TPicture picture;
    picture.Window = Window;
    picture.Image = olva::win::WindowImage(Window);
    RECT frame{};
    ::GetWindowRect(Window, &frame);
    picture.Origin = POINT{frame.left, frame.top};
    return picture;
}

} // namespace

// The rectangle is already in the picture's coordinates and needs no mapping; Where stays empty.
TTextContrast MeasureTextIn(HWND Window, const RECT& Rect) {
    return Measure(PictureOf(Window), Rect);
}

std::vector<TTextContrast> MeasureWindowTexts(TWinControl* Window) {
    std::vector<TTextContrast> out;
    // One picture serves all controls, so the results describe the same moment.
    const TPicture picture = PictureOf(Window->Handle());
    const std::string caption = Window->Caption();
    Walk(picture, caption, Window, out);
    // A message box paints its text on itself: between its sign and its right margin, above its buttons.
    if (auto* form = dynamic_cast<TCustomForm*>(Window); form != nullptr && !MessageBoxText(form).empty()) {
        // The highest control marks the end of the text: with a button at 110 the place ends at
        // 106. Without controls the client height is used.
        int buttonsTop = form->ClientHeight();
        for (int i = 0; i < form->ControlCount(); ++i)
            buttonsTop = std::min(buttonsTop, form->Controls(i)->Top());
        const RECT text{56, 8, form->ClientWidth() - 8, buttonsTop - 4};
        // Unlike the controls' texts, this one is added even at a ratio of 1, so a box text that
        // cannot be seen shows up in the result.
        TTextContrast c = Measure(picture, ClientIn(picture, form, text));
        c.Where = caption + ": the box's text";
        out.push_back(c);
    }
    return out;
}

} // namespace app_test
