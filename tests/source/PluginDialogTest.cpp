// An installed effect plugin's dialog, made from its ports, and the command that runs it: the controls a
// port's kind and scale give, Reset, the OK check, and a test plugin applied through the dialog with a
// value typed, read back from the document's samples, undone, and failing in words.
#include "tests/audio/plugins/PluginTestSupport.h"
#include "tests/source/PluginUiTestSupport.h"

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/effects/AudioTransform2.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/controls/ImageSlider.h"
#include "source/controls/ImageSliderElement.h"
#include "source/plugins/PluginCommand.h"
#include "source/plugins/PluginControlScale.h"
#include "source/plugins/PluginEffects.h"
#include "source/plugins/PluginForm.h"
#include "source/plugins/PluginListForm.h"
#include "source/plugins/PluginSliderElements.h"
#include "source/plugins/PresetNameForm.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/LiveScreenDensity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

using namespace plugins;

namespace plugin_dialog_test {

TPluginControl Input(const std::string& symbol, float minimum, float maximum, float value) {
    TPluginControl control;
    control.Symbol = symbol;
    control.Name = symbol;
    control.Minimum = minimum;
    control.Maximum = maximum;
    control.Default = value;
    return control;
}

TEST(PluginControlScale, MapsValuesToPositionsOnTheControlsScale) {
    TPluginControl linear = Input("linear", -20, 20, 0);
    TPluginControl logarithmic = Input("frequency", 20, 20000, 1000);
    logarithmic.Logarithmic = true;
    TPluginControl whole = Input("taps", 1, 8, 2);
    whole.Integer = true;
    struct TCase {
        const TPluginControl* Control;
        float Value;
        int Positions, Position;
        const char* Text;
    } cases[] = {
        {&linear, 0, 1000, 500, "0"},
        {&linear, -20, 1000, 0, "-20"},
        {&linear, 5.5f, 1000, 638, "5.5"},
        {&logarithmic, 20, 1000, 0, "20"},
        {&logarithmic, 632.456f, 1000, 500, "632.456"},
        {&whole, 2, 7, 1, "2"},
        {&whole, 8, 7, 7, "8"},
    };
    for (const TCase& c : cases) {
        const TPluginControlScale scale(*c.Control);
        EXPECT_EQ(scale.Positions(), c.Positions) << c.Control->Symbol;
        EXPECT_EQ(scale.PositionOf(c.Value), c.Position) << c.Control->Symbol << " " << c.Value;
        EXPECT_EQ(scale.Text(c.Value), c.Text) << c.Control->Symbol;
        EXPECT_NEAR(scale.ValueAt(c.Position), c.Value, std::abs(c.Value) * 0.01f + 0.05f)
            << c.Control->Symbol;
    }
    const TPluginControlScale scale(whole);
    float value = 0;
    EXPECT_TRUE(scale.Parse("8", value));
    EXPECT_EQ(value, 8);
    for (const char* refused : {"", "9", "0", "2.5", "2x", " 2", "nan", "inf"})
        EXPECT_FALSE(scale.Parse(refused, value)) << refused;
}

// The dialog comes up modal; the script runs once it is up.
class PluginDialogTest : public plugin_ui_test::PluginUiTest {
protected:
    bool OwnWindowUp(TCustomForm& Active) override {
        return RunOnce<TPluginListForm>(Active, ListScript) || RunOnce<TPresetNameForm>(Active, NameScript) ||
               RunOnce<TPluginForm>(Active, Script);
    }
    // Whether Active is a window of kind T; if so, Script runs on it once (a fatal failure cancels it).
    template <class T> static bool RunOnce(TCustomForm& Active, std::function<void(T&)>& Script) {
        auto* window = dynamic_cast<T*>(&Active);
        if (window == nullptr) return false;
        if (Script) {
            auto script = std::move(Script);
            Script = nullptr;
            script(*window);
            if (::testing::Test::HasFatalFailure() && window->ModalResult() == mrNone)
                window->SetModalResult(mrCancel);
        }
        return true;
    }
    void SetUp() override {
        PluginUiTest::SetUp();
        editor.New(44100, 2);
        std::vector<float> samples(std::size_t(Frames) * 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * float(std::sin(0.01 * double(i)));
        editor.PutSamples(samples);
        editor.Position().SetSelection(-1);
        editor.Position().SetSelectionStart(1000);
        editor.Position().SetSelectionEnd(5000);
        GlobalVars().OP_PlayAfterEdit = false;
        host = std::make_unique<effect_test::TTestEffectHost>(form, editor, transform);
        command = std::make_unique<TPluginCommand>(editor, *host, plugin_test::HelperPath());
    }

    std::vector<float> Document() {
        const TSampleSequence& samples = editor.Document().Samples();
        std::vector<float> all(std::size_t(samples.Frames()) * 2);
        samples.ReadInterleaved(0, samples.Frames(), all.data());
        return all;
    }

    // Types Text over the field of the dialog's row i.
    void TypeInto(TPluginForm& dialog, int i, const std::string& Text) {
        TEdit* edit = dialog.Row(i).Edit;
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        edit->SelectAll();
        Type(Text);
        Pump();
    }

    static constexpr std::int64_t Frames = 8000;
    TAudioEditor2 editor;
    TAudioTransform2 transform;
    std::unique_ptr<effect_test::TTestEffectHost> host;
    std::unique_ptr<TPluginCommand> command;
    std::function<void(TPluginForm&)> Script;
    std::function<void(TPluginListForm&)> ListScript;
    std::function<void(TPresetNameForm&)> NameScript;
};

TEST_F(PluginDialogTest, AppliesAValueTypedInItsFieldToTheSelectionAsOneUndoableStep) {
    const TPluginDescription& gain = plugin_test::TestEffect("urn:olva:test:gain");
    const std::vector<float> before = Document();
    Script = [&](TPluginForm& dialog) {
        ASSERT_EQ(dialog.RowCount(), 1);
        EXPECT_EQ(dialog.Caption(), "Test Gain");
        EXPECT_EQ(dialog.Row(0).Label->Caption().rfind("Gain", 0), 0u) << dialog.Row(0).Label->Caption();
        EXPECT_EQ(dialog.Row(0).Label->FocusControl(), dialog.Row(0).Edit);
        EXPECT_EQ(dialog.Row(0).Edit->Text(), "1"); // the port's default
        TypeInto(dialog, 0, "0.5");
        EXPECT_EQ(dialog.Row(0).Slider->Value(), 125); // a quarter of 0 .. 4 along the slider, and in step
        ClickCentre(dialog.ButtonOK);
    };
    ASSERT_TRUE(command->Run(gain));
    EXPECT_TRUE(Boxes.empty());
    const std::vector<float> after = Document();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::int64_t frame = std::int64_t(i / 2);
        ASSERT_EQ(after[i], frame >= 1000 && frame < 5000 ? before[i] * 0.5f : before[i])
            << "frame " << frame;
    }
    EXPECT_EQ(host->ModifiedCalls, std::vector<bool>{true});
    editor.Undo();
    EXPECT_EQ(Document(), before);
}

TEST_F(PluginDialogTest, RefusesAValueOutsideTheRangeNamingItAndStaysOpen) {
    const std::vector<float> before = Document();
    Script = [&](TPluginForm& dialog) {
        TypeInto(dialog, 0, "9");
        ClickCentre(dialog.ButtonOK);
        Pump();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find("Gain"), std::string::npos) << Boxes[0];
        EXPECT_NE(Boxes[0].find("0 .. 4"), std::string::npos) << Boxes[0];
        EXPECT_EQ(dialog.ModalResult(), mrNone);
        EXPECT_EQ(dialog.Row(0).Edit->SelText(), "9");
        // Reset puts the port's default back, which OK takes.
        ClickCentre(dialog.ButtonReset);
        EXPECT_EQ(dialog.Row(0).Edit->Text(), "1");
        ClickCentre(dialog.ButtonOK);
    };
    ASSERT_TRUE(command->Run(plugin_test::TestEffect("urn:olva:test:gain")));
    EXPECT_EQ(Document(), before); // a gain of one
    EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(PluginDialogTest, SaysInWordsWhyThePluginFailedAndLeavesTheDocumentAsItWas) {
    const std::vector<float> before = Document();
    const std::uint64_t state = editor.Document().State();
    for (const char* failing : {"urn:olva:test:crash", "urn:olva:test:nan"}) {
        Boxes.clear();
        Script = [&](TPluginForm& dialog) { ClickCentre(dialog.ButtonOK); };
        EXPECT_FALSE(command->Run(plugin_test::TestEffect(failing))) << failing;
        ASSERT_EQ(Boxes.size(), 1u) << failing;
        EXPECT_EQ(Boxes[0].rfind(plugin_test::TestEffect(failing).Name + ": ", 0), 0u) << Boxes[0];
        EXPECT_EQ(Document(), before) << failing;
        EXPECT_EQ(editor.Document().State(), state) << failing;
    }
    EXPECT_TRUE(host->ModifiedCalls.empty());
}

// A plugin of every kind of control input, and an output.
TPluginDescription MixedPlugin() {
    TPluginDescription plugin;
    plugin.Name = "Made & Named";
    TPluginControl level = Input("level", -60, 12, -6);
    level.Unit = "dB";
    TPluginControl bypass = Input("bypass", 0, 1, 0);
    bypass.Toggled = true;
    TPluginControl mode = Input("mode", 0, 2, 1);
    mode.ScalePoints = {{"Soft", 0}, {"Medium", 1}, {"Hard", 2}};
    TPluginControl meter = Input("meter", 0, 1, 0);
    meter.Output = true;
    plugin.Controls = {level, bypass, mode, meter};
    return plugin;
}

TEST_F(PluginDialogTest, MakesASwitchACheckBoxAndNamedValuesAListAndResetsThem) {
    const TPluginDescription plugin = MixedPlugin();
    auto* dialog = TCustomForm::New<TPluginForm>(form, plugin);
    dialog->Show();
    Pump();
    ASSERT_EQ(dialog->RowCount(), 3); // the output is no setting
    EXPECT_EQ(dialog->Row(0).Label->Caption(), "level (dB):");
    EXPECT_NE(dialog->Row(0).Slider, nullptr);
    EXPECT_EQ(dialog->Row(0).Edit->Text(), "-6");
    ASSERT_NE(dialog->Row(1).Check, nullptr);
    EXPECT_EQ(dialog->Row(1).Slider, nullptr);
    EXPECT_FALSE(dialog->Row(1).Check->Checked());
    ASSERT_NE(dialog->Row(2).Combo, nullptr);
    EXPECT_EQ(dialog->Row(2).Combo->Text(), "Medium");
    dialog->ApplySettings({{"level", 3}, {"bypass", 1}, {"mode", 2}, {"unknown", 5}});
    Pump();
    const std::vector<TPluginSetting> chosen = dialog->Settings();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].Symbol, "level");
    EXPECT_EQ(chosen[0].Value, 3);
    EXPECT_EQ(chosen[1].Value, 1);
    EXPECT_EQ(chosen[2].Value, 2);
    ClickCentre(dialog->ButtonReset);
    const std::vector<TPluginSetting> defaults = dialog->Settings();
    EXPECT_EQ(defaults[0].Value, -6);
    EXPECT_EQ(defaults[1].Value, 0);
    EXPECT_EQ(defaults[2].Value, 1);
    dialog->Free();
}

// The Effect tab's command: the plugins found with the scan's progress, the one searched for opened with
// Enter, applied with the value typed; the next time it is on top and its dialog starts from that value.
TEST_F(PluginDialogTest, ThePluginsCommandFindsThePluginsAndRunsTheOneChosenWithItsLastValues) {
    TEnvironmentGuard environment;
    environment.Set("LV2_PATH", (plugin_test::TestPlugins() / "lv2").string());
    environment.Set("LADSPA_PATH", (plugin_test::TestPlugins() / "ladspa").string());
    environment.Set("XDG_CACHE_HOME", plugin_test::FreshFolder("plugin-effects-cache").string());
    environment.Set("OLVA_PLUGIN_HOST", plugin_test::HelperPath());
    std::vector<int> percents;
    int hides = 0;
    TPluginEffects effects(editor, *host,
                           {[&](int Percent) { percents.push_back(Percent); }, [&] { ++hides; }});
    const std::vector<float> before = Document();
    ListScript = [&](TPluginListForm& list) {
        Type("test gain");
        Pump();
        // The maker's name has "tests" in it: every test plugin with "gain" anywhere is found.
        const auto& shown = list.Shown();
        const auto gain = std::find_if(shown.begin(), shown.end(),
                                       [](const TPluginDescription* p) { return p->Name == "Test Gain"; });
        ASSERT_NE(gain, shown.end());
        list.ListBoxPlugins->SetFocus();
        Key(VK_HOME);
        for (auto at = shown.begin(); at != gain; ++at)
            Key(VK_DOWN);
        Key(VK_RETURN);
    };
    Script = [&](TPluginForm& dialog) {
        TypeInto(dialog, 0, "2");
        ClickCentre(dialog.ButtonOK);
    };
    ASSERT_TRUE(effects.ShowList());
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(hides, 1);
    const std::vector<float> after = Document();
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::int64_t frame = std::int64_t(i / 2);
        ASSERT_EQ(after[i], frame >= 1000 && frame < 5000 ? before[i] * 2 : before[i]) << "frame " << frame;
    }
    ListScript = [&](TPluginListForm& list) {
        ASSERT_FALSE(list.Shown().empty());
        EXPECT_EQ(list.Shown()[0]->Name, "Test Gain");
        Key(VK_RETURN);
    };
    Script = [&](TPluginForm& dialog) {
        EXPECT_EQ(dialog.Row(0).Edit->Text(), "2");
        ClickCentre(dialog.ButtonCancel);
    };
    EXPECT_FALSE(effects.ShowList());
    EXPECT_EQ(Document(), after);
}

// A screen reader hears each slider by its control's name and unit, as the label beside it says them.
TEST_F(PluginDialogTest, NamesItsSlidersForAScreenReaderByTheirLabels) {
    RegisterImageSliderElements();
    RegisterPluginSliderElements();
    auto* dialog = TCustomForm::New<TPluginForm>(form, MixedPlugin());
    dialog->Show();
    Pump();
    EXPECT_EQ(olva::a11y::ElementOfControl(dialog->Row(0).Slider)->Name(), "level (dB)");
    EXPECT_EQ(olva::a11y::ElementOfControl(dialog->Row(0).Edit)->Name(), "level (dB)");
    dialog->Free();
}

// A plugin of many inputs (a multi-band equalizer's) keeps the dialog within the screen: the rows scroll,
// and the one the keyboard reaches comes into view.
TEST_F(PluginDialogTest, ScrollsTheRowsOfAPluginWithManyInputs) {
    TPluginDescription plugin;
    plugin.Name = "Many Bands";
    for (int band = 0; band < 40; ++band)
        plugin.Controls.push_back(Input("band" + std::to_string(band), -12, 12, 0));
    auto* dialog = TCustomForm::New<TPluginForm>(form, plugin);
    dialog->Show();
    Pump();
    ASSERT_EQ(dialog->RowCount(), 40);
    EXPECT_LT(dialog->ClientHeight(), 14 * 30 + 150); // the rows shown and the presets' row above them
    TEdit* last = dialog->Row(39).Edit;
    auto* box = dynamic_cast<TWinControl*>(last->Parent());
    ASSERT_NE(box, static_cast<TWinControl*>(dialog));
    EXPECT_GT(last->Top(), box->ClientHeight()); // out of view at first
    last->SetFocus();
    Pump();
    EXPECT_GE(last->Top(), 0);
    EXPECT_LE(last->Top() + last->Height(), box->ClientHeight());
    dialog->Free();
}

// The dialog keeps its design at twice the density, as the program's own effect dialogs do; its pictures
// at both are left in test-output/plugins for a look.
TEST_F(PluginDialogTest, KeepsItsDesignAtTwiceTheDensity) {
    const std::string dir = stdctrls_test::TestOutDir() + "/plugins";
    std::filesystem::create_directories(dir);
    TPluginDescription plugin = MixedPlugin();
    TPluginControl frequency = Input("Frequency", 20, 20000, 1000);
    frequency.Unit = "Hz";
    frequency.Logarithmic = true;
    plugin.Controls.push_back(frequency);
    auto* dialog = TCustomForm::New<TPluginForm>(form, plugin);
    dialog->SetLeft(20);
    dialog->SetTop(20);
    dialog->Show();
    Pump();
    EXPECT_TRUE(olva::win::SaveWindowPng(dialog->Handle(), dir + "/dialog-96.png"));
    const int designWidth = dialog->ClientWidth(), designHeight = dialog->ClientHeight();
    {
        TLiveScreenDensity density(192);
        olva::win::SetScreenDensity(192);
        Pump();
        EXPECT_LE(std::abs(dialog->ClientWidth() - 2 * designWidth), 2);
        EXPECT_LE(std::abs(dialog->ClientHeight() - 2 * designHeight), 2);
        EXPECT_TRUE(olva::win::SaveWindowPng(dialog->Handle(), dir + "/dialog-192.png"));
    }
    dialog->Free();
}

class PluginPresetDialogTest : public PluginDialogTest {
protected:
    void SetUp() override {
        PluginDialogTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        presets = (folder / PluginPresetsFileName).string();
    }
    void TearDown() override {
        PluginDialogTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    TPluginForm* Open(const TPluginDescription& plugin) {
        auto* dialog = TCustomForm::New<TPluginForm>(form, plugin, presets);
        dialog->Show();
        Pump();
        return dialog;
    }
    // Saves the dialog's values under Name as the user does: Save, the name typed, OK.
    void SaveAs(TPluginForm& dialog, const std::string& Name) {
        NameScript = [&](TPresetNameForm& ask) {
            ask.EditName->SetFocus();
            ask.EditName->SelectAll();
            Type(Name);
            ClickCentre(ask.ButtonOK);
        };
        ClickCentre(dialog.ButtonSavePreset);
        Pump();
        EXPECT_EQ(NameScript, nullptr) << "no name was asked";
    }
    // Picks the combo's item i with the keyboard, from the top.
    void Pick(TPluginForm& dialog, int i) {
        dialog.ComboBoxPreset->SetFocus();
        Key(VK_HOME);
        for (int k = 0; k < i; ++k)
            Key(VK_DOWN);
        Pump();
    }
    std::vector<float> Values(const TPluginForm& dialog) {
        std::vector<float> values;
        for (const TPluginSetting& setting : dialog.Settings())
            values.push_back(setting.Value);
        return values;
    }

    std::filesystem::path folder;
    std::string presets;
};

TEST_F(PluginPresetDialogTest, SavesAPresetThatADialogOpenedAgainPutsBackAndDeletesIt) {
    const TPluginDescription plugin = MixedPlugin();
    TPluginForm* dialog = Open(plugin);
    EXPECT_EQ(dialog->ComboBoxPreset->Items()->Count(), 1); // "Select Preset" alone
    EXPECT_FALSE(dialog->ButtonDeletePreset->Enabled());
    dialog->ApplySettings({{"level", 3}, {"bypass", 1}, {"mode", 2}});
    SaveAs(*dialog, "Mine");
    EXPECT_EQ(dialog->ComboBoxPreset->Text(), "Mine");
    EXPECT_TRUE(dialog->ButtonDeletePreset->Enabled());
    dialog->Free();
    EXPECT_TRUE(Boxes.empty());

    dialog = Open(plugin); // reads the file anew
    ASSERT_EQ(dialog->ComboBoxPreset->Items()->Count(), 2);
    EXPECT_EQ(dialog->ComboBoxPreset->ItemIndex(), 0);
    EXPECT_EQ(Values(*dialog), (std::vector<float>{-6, 0, 1}));
    Pick(*dialog, 1);
    EXPECT_EQ(Values(*dialog), (std::vector<float>{3, 1, 2}));
    Pick(*dialog, 0); // "Select Preset" changes nothing
    EXPECT_EQ(Values(*dialog), (std::vector<float>{3, 1, 2}));
    Pick(*dialog, 1);
    ClickCentre(dialog->ButtonDeletePreset);
    Pump();
    EXPECT_EQ(dialog->ComboBoxPreset->Items()->Count(), 1);
    EXPECT_EQ(dialog->ComboBoxPreset->ItemIndex(), 0);
    dialog->Free();
    EXPECT_TRUE(ReadPluginPresets(presets, PluginPresetKey(plugin)).empty());
    EXPECT_TRUE(Boxes.empty());
}

// A preset of a plugin's other version: a symbol the plugin no longer has is passed over, an input the
// preset does not name gets its default.
TEST_F(PluginPresetDialogTest, APresetNamingAnUnknownSymbolSetsTheInputsItNamesAndDefaultsTheRest) {
    const TPluginDescription plugin = MixedPlugin();
    std::ofstream(presets) << "[Preset1]\nPlugin=" << PluginPresetKey(plugin)
                           << "\nName=Old version\nPort.removed=5\nPort.level=-20\n";
    TPluginForm* dialog = Open(plugin);
    dialog->ApplySettings({{"level", 3}, {"bypass", 1}, {"mode", 2}});
    Pick(*dialog, 1);
    EXPECT_EQ(dialog->ComboBoxPreset->Text(), "Old version");
    EXPECT_EQ(Values(*dialog), (std::vector<float>{-20, 0, 1}));
    dialog->Free();
}

// The plugin's own presets follow the user's, and cannot be deleted; one naming a port the plugin does
// not have sets the others.
TEST_F(PluginPresetDialogTest, ListsThePluginsOwnPresetsAfterTheUsersReadOnly) {
    const TPluginDescription& gain = plugin_test::TestEffect("urn:olva:test:gain");
    SavePluginPreset(presets, PluginPresetKey(gain), {"Mine", {{"gain", 3}}});
    TPluginForm* dialog = Open(gain);
    ASSERT_EQ(dialog->ComboBoxPreset->Items()->Count(), 4);
    EXPECT_EQ(dialog->ComboBoxPreset->Items()->Strings(1), "Mine");
    EXPECT_EQ(dialog->ComboBoxPreset->Items()->Strings(2), "Double");
    EXPECT_EQ(dialog->ComboBoxPreset->Items()->Strings(3), "Half");
    Pick(*dialog, 3);
    EXPECT_EQ(Values(*dialog), (std::vector<float>{0.5f}));
    EXPECT_FALSE(dialog->ButtonDeletePreset->Enabled());
    ClickCentre(dialog->ButtonDeletePreset); // does nothing
    Pick(*dialog, 2);
    EXPECT_EQ(Values(*dialog), (std::vector<float>{2}));
    Pick(*dialog, 1);
    EXPECT_EQ(Values(*dialog), (std::vector<float>{3}));
    EXPECT_TRUE(dialog->ButtonDeletePreset->Enabled());
    dialog->Free();
    EXPECT_EQ(ReadPluginPresets(presets, PluginPresetKey(gain)).size(), 1u);
    EXPECT_TRUE(Boxes.empty());
}

// A presets file that cannot be read (here a pipe, which would hold a reader forever) is named when the
// dialog shows; a save is refused in words and leaves the pipe as it was. A name the file cannot hold is
// refused in the name's dialog.
TEST_F(PluginPresetDialogTest, SaysWhyThePresetsFileCannotBeReadAndNeverWritesOverIt) {
    ASSERT_EQ(::mkfifo(presets.c_str(), 0600), 0);
    TPluginForm* dialog = Open(MixedPlugin());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("Your presets of this effect cannot be read"), std::string::npos) << Boxes[0];
    EXPECT_NE(Boxes[0].find("not a regular file"), std::string::npos) << Boxes[0];
    SaveAs(*dialog, "Mine");
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_NE(Boxes[1].find("Unable to write to"), std::string::npos) << Boxes[1];
    struct stat info {};
    ASSERT_EQ(::stat(presets.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    std::filesystem::remove(presets);
    NameScript = [&](TPresetNameForm& ask) {
        ask.EditName->SetText("two\tparts");
        ClickCentre(ask.ButtonOK); // refused: the dialog stays
        EXPECT_EQ(ask.ModalResult(), mrNone);
        ClickCentre(ask.ButtonCancel);
    };
    ClickCentre(dialog->ButtonSavePreset);
    Pump();
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_NE(Boxes[2].find("control characters"), std::string::npos) << Boxes[2];
    EXPECT_FALSE(FileExists(presets));
    dialog->Free();
}

} // namespace plugin_dialog_test
