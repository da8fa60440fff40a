// The list of installed effect plugins: what the search finds and in which order, entries read by the
// plugin's name, a plugin that cannot run listed with its reason and not opened, Enter and a double click
// opening the plugin, and Rescan listing what a new scan found.
#include "tests/source/PluginUiTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/ListBox.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/plugins/PluginListFilter.h"
#include "source/plugins/PluginListForm.h"

#include <gtest/gtest.h>

using namespace plugins;

namespace plugin_list_test {

// The reference is made from the name, so "Delay" becomes "urn:test:Delay", and the recent lists
// in these tests must spell it that way. Two plugins of the same name would share a reference. An
// empty problem means the plugin can be used.
TPluginDescription Plugin(const std::string& name, const std::string& maker, const std::string& category,
                          const std::string& problem = {}) {
    TPluginDescription plugin;
    plugin.Reference = "urn:test:" + name;
    plugin.Name = name;
    plugin.Maker = maker;
    plugin.Category = category;
    plugin.Problem = problem;
    return plugin;
}

// The entries stand out of name order on purpose: a search that merely kept this order would fail.
// The small c of "compressor mono" shows that sorting passes over letter case. PluginEntryText is
// checked on entries 0 and 3, so moving entries here changes what those checks read.
std::vector<TPluginDescription> Installed() {
    return {Plugin("Limiter", "LSP", "Limiter"), Plugin("compressor mono", "Calf", "Compressor"),
            Plugin("Delay", "SWH", "Delay"),
            Plugin("Broken Reverb", "Acme", "Reverb", "it crashed when tried"),
            Plugin("Equalizer x8", "LSP", "Equaliser")};
}

std::vector<std::string> Names(const std::vector<const TPluginDescription*>& shown) {
    std::vector<std::string> names;
    for (const TPluginDescription* plugin : shown)
        names.push_back(plugin->Name);
    return names;
}

TEST(PluginListFilter, FindsEveryWordInNameMakerOrCategoryRecentlyUsedFirst) {
    // Held in a named vector because the filter's result is a list of pointers, not of copies.
    const std::vector<TPluginDescription> installed = Installed();
    // Recent holds references, the last used first. With Limiter and then Delay in it, those two
    // lead in that order and the other three follow by name. In "lsp equal" the first word matches
    // only the maker and the second the name, so Limiter, also by LSP, drops out.
    const struct {
        const char* Query;
        std::vector<std::string> Recent;
        std::vector<std::string> Names;
    } cases[] = {
        {"", {}, {"Broken Reverb", "compressor mono", "Delay", "Equalizer x8", "Limiter"}},
        {"",
         {"urn:test:Limiter", "urn:test:Delay"},
         {"Limiter", "Delay", "Broken Reverb", "compressor mono", "Equalizer x8"}},
        {"lsp", {}, {"Equalizer x8", "Limiter"}},         // the maker
        {"  COMPRESSOR ", {}, {"compressor mono"}},       // any case, spaces around
        {"lsp equal", {}, {"Equalizer x8"}},              // every word
        {"reverb", {"urn:test:gone"}, {"Broken Reverb"}}, // the category; a recent one no longer installed
        {"nothing like it", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(FilterPlugins(installed, c.Query, c.Recent)), c.Names) << "'" << c.Query << "'";
    EXPECT_EQ(PluginEntryText(installed[0]), "Limiter - LSP (Limiter)");
    EXPECT_EQ(PluginEntryText(installed[3]),
              "Broken Reverb - Acme (Reverb) - cannot be used: it crashed when tried");
}

class PluginListTest : public plugin_ui_test::PluginUiTest {
protected:
    // Tells the idle handler of the base class to leave the list alone. Otherwise it would take
    // the list for a message box, keep its words and press Enter in it.
    bool OwnWindowUp(TCustomForm& Active) override {
        return dynamic_cast<TPluginListForm*>(&Active) != nullptr;
    }
    void SetUp() override {
        // The base goes first: it installs the idle handler that answers message boxes, and form,
        // which the list is made with, comes from there.
        PluginUiTest::SetUp();
        list =
            TCustomForm::New<TPluginListForm>(form, Installed(), std::vector<std::string>{"urn:test:Delay"});
        list->Show();
        Pump();
    }
    // The list is freed before the base fixture ends what it was built on.
    void TearDown() override {
        list->Free();
        EffectTest::TearDown();
    }
    TPluginListForm* list = nullptr;
};

TEST_F(PluginListTest, TypingFiltersAndEnterOpensTheEntryChosen) {
    ASSERT_EQ(list->ListBoxPlugins->Count(), 5);
    EXPECT_EQ(list->ListBoxPlugins->Items()->Strings(0), "Delay - SWH (Delay)"); // used last, on top
    EXPECT_EQ(list->ActiveControl(), list->EditSearch);
    // No SetFocus is needed here, as the search box was just seen to have the focus.
    Type("lsp");
    Pump();
    // Delay, the one recent plugin, does not match, so the two left stand in plain name order.
    ASSERT_EQ(Names(list->Shown()), (std::vector<std::string>{"Equalizer x8", "Limiter"}));
    ASSERT_EQ(list->ListBoxPlugins->Count(), 2);
    list->ListBoxPlugins->SetFocus();
    // Down has to land on the second of the two entries, Limiter, which the choice below confirms.
    Key(VK_DOWN);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(list->ModalResult(), mrOk);
    ASSERT_TRUE(list->Chosen().has_value());
    EXPECT_EQ(list->Chosen()->Name, "Limiter");
}

TEST_F(PluginListTest, ADoubleClickOpensAndAPluginWithAProblemSaysWhyInstead) {
    Type("reverb");
    Pump();
    ASSERT_EQ(list->ListBoxPlugins->Count(), 1);
    // The point lies in the first row, which is the only one after the filter.
    DoubleClick(list->ListBoxPlugins, 20, 5);
    Pump();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Broken Reverb cannot be used: it crashed when tried");
    EXPECT_EQ(list->ModalResult(), mrNone);
    EXPECT_FALSE(list->Chosen().has_value());
    // The search still holds "reverb". Selecting it all lets the typed "delay" replace it; added
    // to the old text it would match nothing.
    list->EditSearch->SetFocus();
    list->EditSearch->SelectAll();
    Type("delay");
    Pump();
    DoubleClick(list->ListBoxPlugins, 20, 5);
    Pump();
    ASSERT_TRUE(list->Chosen().has_value());
    EXPECT_EQ(list->Chosen()->Name, "Delay");
}

TEST_F(PluginListTest, RescanListsWhatTheNewScanFound) {
    int scans = 0;
    // The handler's return value becomes the whole list, so the five plugins from SetUp must be
    // gone afterwards. The counter shows that one click scans once.
    list->OnRescan = [&] {
        ++scans;
        return std::vector<TPluginDescription>{Plugin("Gate", "x42", "Gate")};
    };
    ClickCentre(list->ButtonRescan);
    Pump();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(Names(list->Shown()), std::vector<std::string>{"Gate"});
    EXPECT_EQ(list->ListBoxPlugins->Items()->Strings(0), "Gate - x42 (Gate)");
}

} // namespace plugin_list_test
