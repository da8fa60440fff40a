#include "platform/vcl/MessageDlg.h"

#include "platform/rtl/Numerics.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogFormRun.h"
#include "platform/vcl/DialogPlacement.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/GraphicControl.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/MessageBoxFit.h"
#include "platform/vcl/MessageSign.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <vector>

namespace messagedlg_detail {

struct TButtonInfo {
    TMsgDlgBtn Button;
    const char* Caption;
    TModalResult Result;
};

// The order the buttons stand in, left to right.
const TButtonInfo ButtonInfos[] = {
    {mbYes, "&Yes", mrYes},
    {mbNo, "&No", mrNo},
    {mbOK, "OK", mrOk},
    {mbAbort, "&Abort", mrAbort},
    {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
    {mbAll, "&All", mrAll},
    {mbNoToAll, "N&o to All", mrNoToAll},
    {mbYesToAll, "Yes to &All", mrYesToAll},
    {mbCancel, "Cancel", mrCancel},
    {mbClose, "&Close", mrClose},
    {mbHelp, "&Help", mrNone},
};

const char* CaptionOf(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    case mtCustom:
        break;
    }
    return nullptr;
}

// The round sign of the message's kind.
class TMessageDlgIcon : public TGraphicControl {
public:
    TMessageDlgIcon(TComponent* AOwner, TMsgDlgType Type) : TGraphicControl(AOwner), FType(Type) {
        FWidth = 32;
        FHeight = 32;
    }

protected:
    void Paint() override {
        const TMessageSign sign = FType == mtError          ? msError
                                  : FType == mtConfirmation ? msQuestion
                                  : FType == mtWarning      ? msWarning
                                                            : msInformation;
        DrawMessageSign(Canvas()->Handle(), ClientRect(), sign, Font());
    }

private:
    TMsgDlgType FType;
};

// The text of the dialog, as much of it as fits, wrapped as the dialog measured it.
class TMessageDlgText : public TLabel {
public:
    using TLabel::TLabel;

protected:
    void Paint() override {
        StdCtrlsDrawCaption(Canvas()->Handle(), Font(), Caption(), ClientRect(), MessageBoxTextFlags,
                            Enabled(), ColorToRGB(Font()->Color()));
    }
};

// The dialog's form: Ctrl+C copies the whole text, with the caption and the buttons.
class TMessageDlgForm : public TForm {
public:
    explicit TMessageDlgForm(const std::string& Text) : TForm(nullptr), FText(Text) {}

    bool IsShortCut(TMessage& Message) override {
        if (!IsMessageBoxCopyKey(Message)) return TForm::IsShortCut(Message);
        std::vector<std::string> buttons;
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(Controls(i))) buttons.push_back(button->Caption());
        CopyMessageBoxToClipboard(Handle(), Caption(), FText, buttons);
        return true;
    }

private:
    std::string FText;
};

} // namespace messagedlg_detail

namespace messagedlg_detail {

// Builds the dialog; Esc presses CancelButton (mbHelp: nothing does).
TCustomForm* BuildMessageDialog(const std::string& Msg, const std::string& Caption, TMsgDlgType DlgType,
                                TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton, TMsgDlgBtn CancelButton,
                                HWND Owner = nullptr) {
    auto* form = TCustomForm::New<TMessageDlgForm>(Msg);
    form->SetBorderStyle(bsDialog);
    form->SetCaption(Caption);
    // The form has the screen's density already: the design's sizes grow with it, the text is measured in
    // the form's font at its true size.
    const auto scaled = [ppi = form->PixelsPerInch()](int Value) { return MulDiv(Value, ppi, 96); };
    const int margin = scaled(12);
    const int buttonHeight = scaled(25);
    const int buttonGap = scaled(6);
    const int sign = scaled(32);
    int textLeft = margin;
    if (DlgType != mtCustom) {
        auto* icon = new TMessageDlgIcon(form, DlgType);
        icon->SetBounds(margin, margin, sign, sign);
        icon->SetParent(form);
        textLeft += sign + margin;
    }
    // The text wraps at a width a reader can follow and is cut where the dialog would outgrow the work
    // area.
    form->SetClientSize(100, 100);
    const int frameWidth = form->Width() - form->ClientWidth(),
              frameHeight = form->Height() - form->ClientHeight();
    const TMessageBoxText fitted =
        FitMessageBoxText(form->Font(), Msg, MessageBoxWorkArea(Owner), frameWidth + textLeft + margin,
                          frameHeight + 3 * margin + buttonHeight, form->PixelsPerInch());
    const RECT textSize{0, 0, fitted.Size.cx, fitted.Size.cy};
    auto* text = new TMessageDlgText(form);
    text->SetShowAccelChar(false);
    text->SetWordWrap(true);
    text->SetAutoSize(false);
    // A short text stands level with the middle of the sign.
    const int textTop =
        DlgType != mtCustom && textSize.bottom < sign ? margin + (sign - textSize.bottom) / 2 : margin;
    text->SetBounds(textLeft, textTop, textSize.right, textSize.bottom);
    text->SetCaption(fitted.Shown);
    text->SetName("Message");
    text->SetParent(form);
    std::vector<const TButtonInfo*> shown;
    for (const TButtonInfo& info : ButtonInfos)
        if (Buttons.Contains(info.Button)) shown.push_back(&info);
    int buttonsWidth = -buttonGap;
    for (const TButtonInfo* info : shown)
        buttonsWidth += MessageBoxButtonWidth(form->Font(), info->Caption, form->PixelsPerInch()) + buttonGap;
    const int textBottom = std::max<int>(margin + textSize.bottom, DlgType != mtCustom ? margin + sign : 0);
    const int clientWidth = std::max<int>(textLeft + textSize.right + margin, margin + buttonsWidth + margin);
    const int clientHeight = textBottom + margin + buttonHeight + margin;
    form->SetClientSize(clientWidth, clientHeight);
    int left = (clientWidth - buttonsWidth) / 2;
    TButton* first = nullptr;
    for (const TButtonInfo* info : shown) {
        auto* button = new TButton(form);
        button->SetCaption(info->Caption);
        button->SetModalResult(info->Result);
        const int buttonWidth = MessageBoxButtonWidth(form->Font(), info->Caption, form->PixelsPerInch());
        button->SetBounds(left, clientHeight - margin - buttonHeight, buttonWidth, buttonHeight);
        button->SetParent(form);
        if (info->Button == DefaultButton) {
            button->SetDefault(true);
            first = button;
        }
        if (info->Button == CancelButton && info->Button != mbHelp) button->SetCancel(true);
        left += buttonWidth + buttonGap;
    }
    if (first != nullptr) form->SetActiveControl(first);
    CentreDialogOnOwner(form, Owner);
    return form;
}

} // namespace messagedlg_detail

TCustomForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
    using namespace messagedlg_detail;
    if (Buttons.empty()) Buttons.Include(mbOK);
    const char* caption = CaptionOf(DlgType);
    const std::string title =
        caption != nullptr ? caption : (Application() != nullptr ? Application()->Title() : "");
    TMsgDlgBtn defaultButton = mbHelp;
    if (Buttons.Contains(mbOK))
        defaultButton = mbOK;
    else if (Buttons.Contains(mbYes))
        defaultButton = mbYes;
    else if (Buttons.Contains(mbRetry))
        defaultButton = mbRetry;
    else
        for (const TButtonInfo& info : ButtonInfos)
            if (Buttons.Contains(info.Button)) {
                defaultButton = info.Button;
                break;
            }
    const TMsgDlgBtn cancelButton = Buttons.Contains(mbCancel) ? mbCancel
                                    : Buttons.Contains(mbNo)   ? mbNo
                                    : Buttons.Contains(mbOK)   ? mbOK
                                                               : mbHelp;
    return BuildMessageDialog(Msg, title, DlgType, Buttons, defaultButton, cancelButton);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/) {
    return RunDialogFormAndFree(CreateMessageDialog(Msg, DlgType, Buttons));
}

void ShowMessage(const std::string& Msg) {
    MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK});
}

int MessageBox(HWND Owner, const char* Text, const char* Caption, UINT Type) {
    using namespace messagedlg_detail;
    // The box's buttons in their order; Esc answers only a box with Cancel, or an OK-only box.
    std::vector<TMsgDlgBtn> order;
    switch (Type & 0x0F) {
    case MB_OKCANCEL:
        order = {mbOK, mbCancel};
        break;
    case MB_ABORTRETRYIGNORE:
        order = {mbAbort, mbRetry, mbIgnore};
        break;
    case MB_YESNOCANCEL:
        order = {mbYes, mbNo, mbCancel};
        break;
    case MB_YESNO:
        order = {mbYes, mbNo};
        break;
    case MB_RETRYCANCEL:
        order = {mbRetry, mbCancel};
        break;
    default:
        order = {mbOK};
        break;
    }
    TMsgDlgButtons buttons;
    for (TMsgDlgBtn b : order)
        buttons.Include(b);
    const std::size_t defaultIndex = (Type & MB_DEFBUTTON3) == MB_DEFBUTTON3 ? 2
                                     : (Type & MB_DEFBUTTON2)                ? 1
                                                                             : 0;
    const TMsgDlgBtn defaultButton = order[std::min(defaultIndex, order.size() - 1)];
    const TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : order.size() == 1 ? mbOK : mbHelp;
    TMsgDlgType kind = mtCustom;
    switch (Type & 0xF0) {
    case MB_ICONERROR:
        kind = mtError;
        break;
    case MB_ICONQUESTION:
        kind = mtConfirmation;
        break;
    case MB_ICONWARNING:
        kind = mtWarning;
        break;
    case MB_ICONINFORMATION:
        kind = mtInformation;
        break;
    default:
        break;
    }
    const std::string text = Text != nullptr ? Text : "";
    const std::string caption = Caption != nullptr ? Caption : "Error";
    return RunDialogFormAndFree(
        BuildMessageDialog(text, caption, kind, buttons, defaultButton, cancelButton, Owner));
}
