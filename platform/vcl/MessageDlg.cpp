/*
 * Builds and runs message dialogs for two kinds of caller: CreateMessageDialog takes a set of
 * buttons, MessageBox the window API's flag bits. Both settle the title, the default button and
 * the button Esc presses, then hand over to BuildMessageDialog, which creates the form with its
 * sign, text and buttons. The form's LayOut finds these children by their type, so they must have
 * the form as parent before it runs. The form keeps the whole message, because the label holds
 * only what fits; new layouts and the clipboard copy start from the whole.
 */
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

// One button the dialogs can offer. The table's order matters twice: buttons are created in it,
// and CreateMessageDialog takes the first match as default when OK, Yes and Retry are all absent.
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

// Null for mtCustom tells CreateMessageDialog to use the application's title instead.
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
    // The size is only a start; LayOut sets the bounds scaled to the form's density.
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
        // Must use the same flags the text was measured with, otherwise lines could break
        // elsewhere and run out of the bounds LayOut gave.
        StdCtrlsDrawCaption(Canvas()->Handle(), Font(), Caption(), ClientRect(), MessageBoxTextFlags,
                            Enabled(), ColorToRGB(Font()->Color()));
    }
};

// The dialog's form: Ctrl+C copies the whole text, with the caption and the buttons.
class TMessageDlgForm : public TForm {
public:
    // The form has no owning component, so whoever receives it must free it. Owner is only a
    // window handle, used to find the monitor.
    TMessageDlgForm(const std::string& Text, HWND Owner) : TForm(nullptr), FText(Text), FOwner(Owner) {}

    // Lays the dialog out at its density: the sign, beside it the text wrapped at a width a reader can
    // follow and cut where the dialog would outgrow the work area, and under them the row of buttons, each
    // as wide as its caption needs. Measured again after a density change rather than scaled: text and
    // captions do not grow in step with the density.
    void LayOut() {
        // Design sizes are for 96 dpi: a margin of 12 becomes 18 at 144 dpi.
        const auto scaled = [ppi = PixelsPerInch()](int Value) { return MulDiv(Value, ppi, 96); };
        const int margin = scaled(12);
        const int buttonHeight = scaled(25);
        const int buttonGap = scaled(6);
        const int sign = scaled(32);
        TMessageDlgIcon* icon = nullptr;
        TMessageDlgText* text = nullptr;
        std::vector<TButton*> buttons;
        // Children are looked up afresh on each call; a missing sign or text is allowed for below.
        for (int i = 0; i < ControlCount(); ++i) {
            if (auto* control = dynamic_cast<TMessageDlgIcon*>(Controls(i))) icon = control;
            if (auto* control = dynamic_cast<TMessageDlgText*>(Controls(i))) text = control;
            if (auto* control = dynamic_cast<TButton*>(Controls(i))) buttons.push_back(control);
        }
        int textLeft = margin;
        if (icon != nullptr) {
            icon->SetBounds(margin, margin, sign, sign);
            textLeft += sign + margin;
        }
        // The work area limits the whole window, so the frame is counted in with the client parts.
        // The three margins are those above the text, between text and buttons, and below the
        // buttons.
        const int frameWidth = Width() - ClientWidth(), frameHeight = Height() - ClientHeight();
        const TMessageBoxText fitted =
            FitMessageBoxText(Font(), FText, MessageBoxWorkArea(FOwner), frameWidth + textLeft + margin,
                              frameHeight + 3 * margin + buttonHeight, PixelsPerInch());
        const RECT textSize{0, 0, fitted.Size.cx, fitted.Size.cy};
        // A short text stands level with the middle of the sign.
        const int textTop =
            icon != nullptr && textSize.bottom < sign ? margin + (sign - textSize.bottom) / 2 : margin;
        if (text != nullptr) {
            text->SetBounds(textLeft, textTop, textSize.right, textSize.bottom);
            text->SetCaption(fitted.Shown);
        }
        const int buttonsWidth = MessageBoxButtonRowWidth(buttons, buttonGap, PixelsPerInch());
        // The buttons start below the taller of text and sign. At 96 dpi a text 16 high beside the
        // sign gives max(12 + 16, 12 + 32) = 44, and the client height becomes 44 + 12 + 25 + 12 =
        // 93.
        const int textBottom = std::max<int>(margin + textSize.bottom, icon != nullptr ? margin + sign : 0);
        // The wider of the text part and the button row decides, so a short text does not squeeze
        // its buttons.
        const int clientWidth =
            std::max<int>(textLeft + textSize.right + margin, margin + buttonsWidth + margin);
        const int clientHeight = textBottom + margin + buttonHeight + margin;
        SetClientSize(clientWidth, clientHeight);
        PlaceMessageBoxButtons(buttons, buttonGap, PixelsPerInch(), clientWidth,
                               clientHeight - margin - buttonHeight, buttonHeight);
    }

    bool IsShortCut(TMessage& Message) override {
        // Other keys go on to the form's usual shortcut handling. The copy key is answered with
        // true, which marks it as used.
        if (!IsMessageBoxCopyKey(Message)) return TForm::IsShortCut(Message);
        std::vector<std::string> buttons;
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(Controls(i))) buttons.push_back(button->Caption());
        CopyMessageBoxToClipboard(Handle(), Caption(), FText, buttons);
        return true;
    }

protected:
    void Dispatch(TMessage& Message) override {
        // The form handles the density change first, because LayOut reads PixelsPerInch and the
        // font and needs the new values.
        TForm::Dispatch(Message);
        if (Message.Msg == WM_DPICHANGED) LayOut();
    }

private:
    std::string FText;
    HWND FOwner;
};

} // namespace messagedlg_detail

namespace messagedlg_detail {

// Builds the dialog; Esc presses CancelButton (mbHelp: nothing does).
TCustomForm* BuildMessageDialog(const std::string& Msg, const std::string& Caption, TMsgDlgType DlgType,
                                TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton, TMsgDlgBtn CancelButton,
                                HWND Owner = nullptr) {
    auto* form = TCustomForm::New<TMessageDlgForm>(Msg, Owner);
    form->SetBorderStyle(bsDialog);
    form->SetCaption(Caption);
    // mtCustom gets no sign, and LayOut then starts the text at the left margin.
    if (DlgType != mtCustom) (new TMessageDlgIcon(form, DlgType))->SetParent(form);
    auto* text = new TMessageDlgText(form);
    // An ampersand in the message is plain text here, not an accelerator mark.
    text->SetShowAccelChar(false);
    text->SetWordWrap(true);
    // LayOut decides the label's bounds from the fitted text, so the label must not resize itself.
    text->SetAutoSize(false);
    text->SetName("Message");
    text->SetParent(form);
    TButton* first = nullptr;
    // Walks the table rather than the set, which gives the fixed order whatever the caller listed.
    for (const TButtonInfo& info : ButtonInfos) {
        if (!Buttons.Contains(info.Button)) continue;
        auto* button = new TButton(form);
        button->SetCaption(info.Caption);
        button->SetModalResult(info.Result);
        button->SetParent(form);
        if (info.Button == DefaultButton) {
            button->SetDefault(true);
            first = button;
        }
        // As CancelButton, mbHelp means none, so a Help button is never tied to Esc even when the
        // box has one.
        if (info.Button == CancelButton && info.Button != mbHelp) button->SetCancel(true);
    }
    // The form has the screen's density already: the design's sizes grow with it, the text is measured in
    // the form's font at its true size.
    form->SetClientSize(100, 100);
    // Runs after the children are added, and before centring, which needs the final size.
    form->LayOut();
    if (first != nullptr) form->SetActiveControl(first);
    CentreDialogOnOwner(form, Owner);
    return form;
}

} // namespace messagedlg_detail

TCustomForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
    using namespace messagedlg_detail;
    // An empty set would leave a dialog without any button to answer it. This also ensures that
    // the search for a default below finds one.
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
                // With No and Cancel only, for example, No stands first in the table and becomes
                // the default.
                defaultButton = info.Button;
                break;
            }
    // Yes with No lets Esc press No; Abort, Retry and Ignore have none of the three, so Esc does
    // nothing.
    const TMsgDlgBtn cancelButton = Buttons.Contains(mbCancel) ? mbCancel
                                    : Buttons.Contains(mbNo)   ? mbNo
                                    : Buttons.Contains(mbOK)   ? mbOK
                                                               : mbHelp;
    return BuildMessageDialog(Msg, title, DlgType, Buttons, defaultButton, cancelButton);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/) {
    // The form is freed by the run, so only the answer comes back.
    return RunDialogFormAndFree(CreateMessageDialog(Msg, DlgType, Buttons));
}

void ShowMessage(const std::string& Msg) {
    MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK});
}

// Translates Type in parts: the lowest four bits choose the button set, the next four the sign,
// and the MB_DEFBUTTON bits the default. The result goes through the same builder as MessageDlg,
// with Owner deciding the monitor and the centring.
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
    // MB_OK comes here, as does any value not listed, so there is always at least one button.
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
    // Counts by position in order, which agrees with the table's left-to-right order for these
    // sets. An index past the end is held at the last button: MB_YESNO with MB_DEFBUTTON3 gives 2,
    // cut to 1, which is No.
    const TMsgDlgBtn defaultButton = order[std::min(defaultIndex, order.size() - 1)];
    // Stricter than CreateMessageDialog: a Yes and No box gets mbHelp here, so Esc does not answer
    // No.
    const TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : order.size() == 1 ? mbOK : mbHelp;
    // Stays mtCustom when no sign is asked for, and the box is then built without one.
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
    // Null pointers are replaced before a std::string is made from them, as building one from null
    // is undefined.
    const std::string text = Text != nullptr ? Text : "";
    const std::string caption = Caption != nullptr ? Caption : "Error";
    return RunDialogFormAndFree(
        BuildMessageDialog(text, caption, kind, buttons, defaultButton, cancelButton, Owner));
}
