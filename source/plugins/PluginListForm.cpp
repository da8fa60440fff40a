/*
 * Lets the user search a list of plugins and pick one, handing back a copy of the choice. Each
 * change of the search text and each rescan goes through Fill, which filters FPlugins into FShown
 * and rebuilds the list box from it. FShown points into FPlugins and its indexes are the list
 * box's item indexes, so Fill has to run after any change to FPlugins. Only a plugin without a
 * problem sets FChosen and closes the form with mrOk.
 */
#include "source/plugins/PluginListForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "source/WaitCursor.h"
#include "source/dialogs/ControlPlacing.h"
#include "source/effects/EffectForm.h"
#include "source/plugins/PluginListFilter.h"

namespace plugin_list_form_detail {

// Layout, in pixels at 96 DPI.
constexpr int Margin = 12;
constexpr int Gap = 8;
constexpr int ListWidth = 460;
constexpr int ListHeight = 300;
constexpr int EditHeight = 21;
constexpr int LabelWidth = 48;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 6;

// The list's controls by place and size.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const std::string& name, int x, int y, int w, int h) {
    return dialog_controls::Make<T>(owner, parent, name, RECT{x, y, x + w, y + h});
}

} // namespace plugin_list_form_detail

TPluginListForm::TPluginListForm(TComponent* AOwner, std::vector<plugins::TPluginDescription> Plugins,
                                 std::vector<std::string> RecentReferences)
    : TForm(AOwner), FPlugins(std::move(Plugins)), FRecent(std::move(RecentReferences)) {
    TComponentLoading loading(this);
    SetBorderStyle(bsSingle);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetCaption("Plugins");
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    BuildControls();
    // Fill reads the search field and writes the list box, so it can only follow BuildControls.
    Fill();
}

void TPluginListForm::BuildControls() {
    using namespace plugin_list_form_detail;
    int y = Margin;
    LabelSearch = Make<TLabel>(this, this, "LabelSearch", Margin, y + 3, LabelWidth, 16);
    LabelSearch->SetCaption("&Search:");
    EditSearch = Make<TEdit>(this, this, "EditSearch", Margin + LabelWidth + Gap, y,
                             ListWidth - LabelWidth - Gap, EditHeight);
    EditSearch->OnChange = TNotifyEvent(this, &TPluginListForm::EditSearchChange);
    // Ties the caption's Alt+S to the field, as a label cannot take the focus itself.
    LabelSearch->SetFocusControl(EditSearch);
    y += EditHeight + Gap;
    ListBoxPlugins = Make<TListBox>(this, this, "ListBoxPlugins", Margin, y, ListWidth, ListHeight);
    ListBoxPlugins->OnDblClick = TNotifyEvent(this, &TPluginListForm::ButtonOpenClick);
    y += ListHeight + Gap + 4;
    ButtonRescan = Make<TButton>(this, this, "ButtonRescan", Margin, y, ButtonWidth, ButtonHeight);
    ButtonRescan->SetCaption("&Rescan");
    ButtonRescan->OnClick = TNotifyEvent(this, &TPluginListForm::ButtonRescanClick);
    // The pair ends flush with the list's right edge: Cancel at 12 + 460 - 75 = 397, Open at 397 -
    // 6 - 75 = 316.
    const int cancelX = Margin + ListWidth - ButtonWidth;
    const int openX = cancelX - ButtonGap - ButtonWidth;
    ButtonOpen = Make<TButton>(this, this, "ButtonOpen", openX, y, ButtonWidth, ButtonHeight);
    ButtonOpen->SetCaption("&Open");
    ButtonOpen->SetDefault(true);
    // Open gets no modal result of its own, since its handler may refuse and keep the form open.
    ButtonOpen->OnClick = TNotifyEvent(this, &TPluginListForm::ButtonOpenClick);
    ButtonCancel = Make<TButton>(this, this, "ButtonCancel", cancelX, y, ButtonWidth, ButtonHeight);
    ButtonCancel->SetCaption("&Cancel");
    ButtonCancel->SetCancel(true);
    ButtonCancel->SetModalResult(mrCancel);
    // Here y is the button row's top, 353, so the client area is 484 by 390.
    SetClientSize(ListWidth + 2 * Margin, y + ButtonHeight + Margin);
    SetActiveControl(EditSearch);
}

void TPluginListForm::Fill() {
    FShown = FilterPlugins(FPlugins, EditSearch->Text(), FRecent);
    ListBoxPlugins->Items()->BeginUpdate();
    ListBoxPlugins->Clear();
    for (const plugins::TPluginDescription* plugin : FShown)
        ListBoxPlugins->Items()->Add(PluginEntryText(*plugin));
    ListBoxPlugins->Items()->EndUpdate();
    // The first match is selected so that Enter opens it straight from the search field; -1
    // selects nothing when no plugin matches.
    ListBoxPlugins->SetItemIndex(FShown.empty() ? -1 : 0);
}

void TPluginListForm::EditSearchChange(TObject*) {
    Fill();
}

void TPluginListForm::ButtonOpenClick(TObject*) {
    const int index = ListBoxPlugins->ItemIndex();
    // Reached with no selection when the list is empty, as a double click or Enter still calls
    // this.
    if (index < 0 || index >= int(FShown.size())) return;
    const plugins::TPluginDescription& plugin = *FShown[std::size_t(index)];
    if (!plugin.Problem.empty()) {
        ShowEffectError(plugin.Name + " cannot be used: " + plugin.Problem);
        return;
    }
    FChosen = plugin;
    SetModalResult(mrOk);
}

void TPluginListForm::ButtonRescanClick(TObject*) {
    if (!OnRescan) return;
    {
        TWaitCursor wait;
        // The assignment leaves FShown's pointers stale until Fill below renews them. If OnRescan
        // throws, FPlugins and the list stay as they were.
        FPlugins = OnRescan();
    }
    Fill();
}
