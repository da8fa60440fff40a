#include "source/help/AboutForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Picture.h"
#include "source/ArtworkGlyphs.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/ShellOpen.h"
#include "source/dialogs/DialogSupport.h"

#include <memory>

namespace about_form_detail {

// The box: the pages, "&OK" below them at the right; sized to what the pages hold. The "About" page shows
// the picture with the title line under it, the two centred on the page as one block.
constexpr int Margin = 8;
constexpr int PagesLeft = Margin;
constexpr int LogoSize = 48;
constexpr int LogoGap = 10;
constexpr int PagesTop = 8;
constexpr int PagesHeight = 166;
constexpr int BoxWidth = 368;
constexpr int BoxHeight = PagesTop + PagesHeight + Margin + 23 + Margin;

TTabSheet* AddPage(TFormAbout* Form, TPageControl* Pages, const char* Name, const char* Caption) {
    auto* page = new TTabSheet(Form);
    page->SetName(Name);
    page->SetCaption(Caption);
    page->SetPageControl(Pages);
    return page;
}

TLabel* BoldLabel(TFormAbout* Form, TWinControl* Parent, const std::string& Caption, int Left, int Top) {
    TLabel* label = AddLabel(Form, Parent, Caption, Left, Top);
    label->Font()->SetStyle(TFontStyles{fsBold});
    return label;
}

} // namespace about_form_detail

TFormAbout::TFormAbout(TComponent* AOwner) : TForm(AOwner) {
    using namespace about_form_detail;
    TComponentLoading loading(this);
    SetName("FormAbout");
    SetUpDialogForm(*this, "About ", BoxWidth, BoxHeight);

    PageControl = new TPageControl(this);
    PageControl->SetName("PageControl");
    PageControl->SetBounds(PagesLeft, PagesTop, BoxWidth - PagesLeft - Margin, PagesHeight);
    PageControl->SetParent(this);
    TabSheetAbout = AddPage(this, PageControl, "TabSheetAbout", "About");
    TabSheetUpdate = AddPage(this, PageControl, "TabSheetUpdate", "Update");

    ImageLogo = new TImage(this);
    ImageLogo->SetName("ImageLogo");
    ImageLogo->SetBounds(0, 0, LogoSize, LogoSize);
    ImageLogo->SetParent(TabSheetAbout);

    LabelTitle = BoldLabel(this, TabSheetAbout, "", 16, 0);
    LabelTitle->SetName("LabelTitle");

    BoldLabel(this, TabSheetUpdate, "Check for update", 12, 10);
    TLabel* note =
        AddLabel(this, TabSheetUpdate,
                 "To ensure you're using the latest version, click on the \r\nUpdates button below.", 12, 30);
    note->SetName("LabelNote");
    auto* product = new TGroupBox(this);
    product->SetName("GroupBoxProduct");
    product->SetCaption("Product information");
    product->SetBounds(12, 62, PageControl->Width() - 30, 42);
    product->SetParent(TabSheetUpdate);
    LabelProductVersion = AddLabel(this, product, "", 10, 19);
    LabelProductVersion->SetName("LabelProductVersion");
    ButtonUpdates = AddDialogButton(this, TabSheetUpdate, "&Updates...", 12, 110);
    ButtonUpdates->SetName("ButtonUpdates");
    ButtonUpdates->SetWidth(90);
    ButtonUpdates->OnClick = TNotifyEvent(this, &TFormAbout::ButtonUpdatesClick);

    AddDialogButton(this, this, "&OK", BoxWidth - Margin - 75, PagesTop + PagesHeight + Margin, mrOk)
        ->SetCancel(true);
    PageControl->SetActivePage(TabSheetAbout);
    OnShow = TNotifyEvent(this, &TFormAbout::FormShow);
}

void TFormAbout::ShowVersion(const std::string& Version) {
    const std::string title = Application()->Title();
    LabelTitle->SetCaption(title + " version: " + Version);
    LabelProductVersion->SetCaption(title + " " + Version);
    LayOutAboutPage();
}

void TFormAbout::LayOutAboutPage() {
    // The picture and the title under it, centred on the page as one block; the picture drawn anew at the
    // box's density, so that it is as large on the screen at every one.
    using namespace about_form_detail;
    const int logo = MulDiv(LogoSize, PixelsPerInch(), 96), gap = MulDiv(LogoGap, PixelsPerInch(), 96);
    if (ImageLogo->Picture()->Bitmap()->Width() != logo) DrawProgressPicture(*ImageLogo, logo);
    const int page = TabSheetAbout->ClientWidth();
    const int block = logo + gap + LabelTitle->Height();
    const int top = (TabSheetAbout->ClientHeight() - block) / 2;
    ImageLogo->SetBounds((page - logo) / 2, top, logo, logo);
    LabelTitle->SetBounds((page - LabelTitle->Width()) / 2, top + logo + gap, LabelTitle->Width(),
                          LabelTitle->Height());
}

void TFormAbout::Dispatch(TMessage& Message) {
    TForm::Dispatch(Message);
    // A change of the screen's density while the box is up scales it; the picture is drawn again.
    if (Message.Msg == WM_DPICHANGED) LayOutAboutPage();
}

void TFormAbout::FormShow(TObject*) {
    ApplyDialogFont(this);
    // The dialog's font changes the title's size.
    LayOutAboutPage();
}

void TFormAbout::ButtonUpdatesClick(TObject*) {
    OpenWithShell(GlobalVars().UpgradeWebPage);
}

void RunAboutBox(TCustomForm& Owner) {
    std::unique_ptr<TFormAbout> box(TCustomForm::New<TFormAbout>(&Owner));
    box->ShowVersion(ReadVersionText());
    CenterOnOwner(*box, Owner);
    box->ShowModal();
}
