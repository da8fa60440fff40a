// TPluginListForm: the list of installed effect plugins the Effect tab's "Plugins" button opens. A search
// field filters it by name, maker and category as the user types; the recently used stand on top; each
// entry reads as the plugin's name first. Open (the default button: Enter), or a double click on an
// entry, closes it with that plugin chosen; a plugin that cannot run is listed with its reason, and
// opening it says why instead. Rescan looks at every plugin file again (through OnRescan) and lists
// what it found.
#pragma once

#include "audio/plugins/PluginDescription.h"
#include "platform/vcl/Form.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TButton;
class TEdit;
class TLabel;
class TListBox;

class TPluginListForm : public TForm {
public:
    TPluginListForm(TComponent* AOwner, std::vector<plugins::TPluginDescription> Plugins,
                    std::vector<std::string> RecentReferences);

    // What Rescan lists: every plugin, found again.
    std::function<std::vector<plugins::TPluginDescription>()> OnRescan;
    // The plugin chosen, once the list closed with OK.
    const std::optional<plugins::TPluginDescription>& Chosen() const { return FChosen; }
    // The plugins shown, in the list's order.
    const std::vector<const plugins::TPluginDescription*>& Shown() const { return FShown; }

    TLabel* LabelSearch = nullptr;
    TEdit* EditSearch = nullptr;
    TListBox* ListBoxPlugins = nullptr;
    TButton* ButtonOpen = nullptr;
    TButton* ButtonRescan = nullptr;
    TButton* ButtonCancel = nullptr;

private:
    void BuildControls();
    void Fill();
    void EditSearchChange(TObject* Sender);
    void ButtonOpenClick(TObject* Sender);
    void ButtonRescanClick(TObject* Sender);

    std::vector<plugins::TPluginDescription> FPlugins;
    std::vector<std::string> FRecent;
    std::vector<const plugins::TPluginDescription*> FShown;
    std::optional<plugins::TPluginDescription> FChosen;
};
