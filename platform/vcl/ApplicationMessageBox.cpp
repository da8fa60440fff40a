#include "platform/vcl/ApplicationMessageBox.h"

#include "platform/rtl/Numerics.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogFormRun.h"
#include "platform/vcl/DialogPlacement.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/MessageBoxFit.h"
#include "platform/vcl/MessageSign.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <vector>

// ---- The message box form

namespace messagebox_detail {

struct TButtonSpec {
    const char* Caption;
    int Result;
};

std::vector<TButtonSpec> ButtonsOf(UINT Flags) {
    switch (Flags & 0x0F) {
    case MB_OKCANCEL:
        return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO:
        return {{"&Yes", IDYES}, {"&No", IDNO}};
    case MB_RETRYCANCEL:
        return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
    default:
        return {{"OK", IDOK}};
    }
}

// The form of a message box: the text and the icon are painted; the buttons are children. The box
// shows what fits of the text; Ctrl+C copies all of it.
class TMessageForm : public TForm {
public:
    TMessageForm(const std::string& Text, UINT Flags) : TForm(nullptr), FText(Text), FIcon(Flags & 0xF0) {}

    RECT FTextRect{0, 0, 0, 0};
    RECT FSignRect{0, 0, 0, 0};
    bool FCanClose = true;
    std::string FShown;
    const std::string& Text() const { return FText; }

    // Lays the box out at its density: the text wrapped at a width a reader can follow and cut where the
    // box would outgrow the work area, the sign beside it, and under them the row of buttons, each as wide
    // as its caption needs. Measured again after a density change rather than scaled: text and captions do
    // not grow in step with the density.
    void LayOut() {
        // The form has the screen's density already: the design's sizes grow with it, the text is measured
        // in the form's font at its true size.
        const auto scaled = [ppi = PixelsPerInch()](int Value) { return MulDiv(Value, ppi, 96); };
        const int margin = scaled(12);
        const int sign = scaled(32);
        const int iconWidth = FIcon != 0 ? sign + margin : 0;
        const int buttonHeight = scaled(23);
        const int buttonGap = scaled(6);
        const int frameWidth = Width() - ClientWidth(), frameHeight = Height() - ClientHeight();
        const TMessageBoxText fitted =
            FitMessageBoxText(Font(), FText, MessageBoxWorkArea(nullptr), frameWidth + 2 * margin + iconWidth,
                              frameHeight + 3 * margin + buttonHeight, PixelsPerInch());
        FShown = fitted.Shown;
        const RECT text{0, 0, fitted.Size.cx, fitted.Size.cy};
        std::vector<TButton*> buttons;
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(Controls(i))) buttons.push_back(button);
        const int buttonsWidth = MessageBoxButtonRowWidth(buttons, buttonGap, PixelsPerInch());
        const int textHeight = std::max<int>(text.bottom, iconWidth > 0 ? sign : 0);
        const int clientWidth =
            std::max<int>(margin + iconWidth + text.right + margin, margin + buttonsWidth + margin);
        const int clientHeight = margin + textHeight + margin + buttonHeight + margin;
        FSignRect = RECT{margin, margin, margin + sign, margin + sign};
        FTextRect = RECT{margin + iconWidth, margin, margin + iconWidth + text.right, margin + text.bottom};
        if (iconWidth > 0 && text.bottom < sign) ::OffsetRect(&FTextRect, 0, (sign - text.bottom) / 2);
        SetClientSize(clientWidth, clientHeight);
        PlaceMessageBoxButtons(buttons, buttonGap, PixelsPerInch(), clientWidth,
                               clientHeight - margin - buttonHeight, buttonHeight);
        Invalidate();
    }

    bool IsShortCut(TMessage& Message) override {
        if (!IsMessageBoxCopyKey(Message)) return TForm::IsShortCut(Message);
        std::vector<std::string> buttons;
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(Controls(i))) buttons.push_back(button->Caption());
        CopyMessageBoxToClipboard(Handle(), Caption(), FText, buttons);
        return true;
    }

protected:
    void PaintWindow(HDC DC) override {
        TForm::PaintWindow(DC);
        const int saved = ::SaveDC(DC);
        if (FIcon != 0) PaintIcon(DC);
        ::SelectObject(DC, Font()->Handle());
        ::SetBkMode(DC, TRANSPARENT);
        ::SetTextColor(DC, ColorToRGB(clWindowText));
        RECT r = FTextRect;
        ::DrawText(DC, FShown.c_str(), static_cast<int>(FShown.size()), &r, MessageBoxTextFlags);
        ::RestoreDC(DC, saved);
    }

    // A box without a way to cancel ignores its close box; its buttons still end it.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_CLOSE && !FCanClose) return;
        TForm::Dispatch(Message);
        if (Message.Msg == WM_DPICHANGED) LayOut();
    }

private:
    void PaintIcon(HDC DC) {
        const TMessageSign sign = FIcon == MB_ICONERROR      ? msError
                                  : FIcon == MB_ICONQUESTION ? msQuestion
                                  : FIcon == MB_ICONWARNING  ? msWarning
                                                             : msInformation;
        DrawMessageSign(DC, FSignRect, sign, Font());
    }

    std::string FText;
    UINT FIcon;
};

} // namespace messagebox_detail

TCustomForm* CreateMessageBoxForm(const std::string& Text, const std::string& Caption, UINT Flags,
                                  const std::vector<std::string>& ButtonCaptions) {
    using namespace messagebox_detail;
    auto* form = TCustomForm::New<TMessageForm>(Text, Flags);
    form->SetBorderStyle(bsDialog);
    form->SetCaption(Caption);
    const std::vector<TButtonSpec> specs = ButtonsOf(Flags);
    const int defaultIndex = (Flags & MB_DEFBUTTON3) ? 2 : (Flags & MB_DEFBUTTON2) ? 1 : 0;
    bool hasCancel = false;
    TButton* first = nullptr;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto* button = new TButton(form);
        button->SetCaption(i < ButtonCaptions.size() ? ButtonCaptions[i] : specs[i].Caption);
        button->SetModalResult(specs[i].Result);
        button->SetParent(form);
        if (static_cast<int>(i) == std::min<int>(defaultIndex, static_cast<int>(specs.size()) - 1)) {
            button->SetDefault(true);
            first = button;
        }
        if (specs[i].Result == IDCANCEL) {
            button->SetCancel(true);
            hasCancel = true;
        }
    }
    form->SetClientSize(100, 100);
    form->LayOut();
    // An OK-only box closes with OK on Esc; a box without a way to cancel cannot be closed otherwise.
    if (!hasCancel && specs.size() == 1) static_cast<TButton*>(form->Controls(0))->SetCancel(true);
    form->FCanClose = hasCancel || specs.size() == 1;
    if (first != nullptr) form->SetActiveControl(first);
    CentreDialogOnOwner(form);
    return form;
}

std::string MessageBoxText(const TCustomForm* Form) {
    const auto* box = dynamic_cast<const messagebox_detail::TMessageForm*>(Form);
    return box != nullptr ? box->Text() : std::string();
}

std::string MessageBoxShownText(const TCustomForm* Form) {
    const auto* box = dynamic_cast<const messagebox_detail::TMessageForm*>(Form);
    return box != nullptr ? box->FShown : std::string();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
    TCustomForm* form = CreateMessageBoxForm(Text, Caption.empty() ? FTitle : Caption, Flags);
    int result = RunDialogFormAndFree(form);
    const std::vector<messagebox_detail::TButtonSpec> specs = messagebox_detail::ButtonsOf(Flags);
    // Closing with the window's close box answers as Esc does.
    if (result == mrCancel && specs.size() == 1) result = specs[0].Result;
    return result;
}
