// The output format dialogs: what they load and store, which parts they enable, the coupled rate
// limits, and pictures of each dialog as a user sees it (build/test-output/formats).
#include "platform/gdi/GdiText.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/controls/ImageSlider.h"
#include "source/dialogs/ConvertSampleRateForm.h"
#include "source/formats/FlacSettingsForm.h"
#include "source/formats/FormatPresetForm.h"
#include "source/formats/M4aSettingsForm.h"
#include "source/formats/Mp3SettingsSpecifyForm.h"
#include "source/formats/OGGSettingsSpecifyForm.h"
#include "source/formats/OpusSettingsForm.h"
#include "source/formats/WaveFormatSpecifyForm.h"
#include "tests/vcl/StdCtrlsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace format_dialogs_test {

using stdctrls_test::StdCtrlsTest;

// Opens the format dialogs without a modal loop and works their controls directly, against one set
// of settings that the dialogs load from and store to. A dialog is created on Vars, passed through
// Show, changed by the test, and then told to StoreParams; only after that call are the changes
// expected in Vars. No OK button is pressed, so loading and storing are tested apart from how a
// dialog is closed. The caller of Show frees the dialog.
class FormatDialogsTest : public StdCtrlsTest {
protected:
    // The base class has to be set up by an explicit call, since this override replaces its SetUp.
    // SetInitialValues gives Vars the program's own defaults, and several tests rely on them, for
    // example the constant 192 kbps of MP3 and the 60% quality of OGG.
    void SetUp() override {
        StdCtrlsTest::SetUp();
        SetInitialValues(Vars, {"/d/", "/t/", "/m"});
        ShowForm();
    }
    // Loads the settings before the window appears, then handles the pending messages so that the
    // controls are settled when the test reads them. The result has the dialog's own type, which
    // lets a test reach its controls without a cast. A dialog passed here must have LoadParams.
    template <class T> T* Show(T* Dialog) {
        Dialog->SetLeft(20);
        Dialog->SetTop(20);
        Dialog->LoadParams();
        Dialog->Show();
        Pump();
        return Dialog;
    }
    // The folder is created on demand, and it is no error if it already exists. A picture that
    // cannot be saved fails the test without stopping it, so the remaining dialogs are still
    // pictured. A name used twice would overwrite the earlier picture.
    void Picture(TCustomForm* Dialog, const std::string& Name) {
        const std::string dir = stdctrls_test::TestOutDir() + "/formats";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(olva::win::SaveWindowPng(Dialog->Handle(), dir + "/" + Name + ".png")) << Name;
    }
    // The dialogs keep working on this object after they are created, as StoreParams takes no
    // argument and its results are read from here. A value that a test sets must therefore be in
    // place before Show loads it.
    TGlobalVars Vars;
};

// Runs one sequence over the preset dialogs: open at preset 0 with "Specify" stored, switch to
// preset quality, move the slider to its end and store. The table holds what differs between the
// formats.
TEST_F(FormatDialogsTest, PresetDialogsLoadAndStoreTheChoiceAndShowThePresetTexts) {
    struct TCase {
        int Code;
        // Pointers to members let the loop set and read each format's own fields. A null Type
        // marks a format that has presets only, which is the case for code 11.
        std::uint8_t TGlobalVars::*Type;
        std::uint8_t TGlobalVars::*Presets;
        // The index of the last preset, not their number: with 10, the stored choice runs from 0
        // to 10, which makes eleven presets.
        int MaxPreset;
        const char* FirstQuality;
        const char* LastDetail;
    };
    const TCase cases[] = {
        {1, &TGlobalVars::OutputWAVType, &TGlobalVars::OutputWAVPersets, 2, "FM Quality",
         "96,000 Hz, 16 bits, Stereo"},
        {2, &TGlobalVars::OutputMP3Type, &TGlobalVars::OutputMP3Presets, 10, "Phone Quality",
         "[MPEG 1, Layer 3, 320kbps, Stereo]"},
        {6, &TGlobalVars::OutputOGGType, &TGlobalVars::OutputOGGPresets, 6, "Voice Quality",
         "320 kbps, Stereo"},
        {11, nullptr, &TGlobalVars::OutputWMAPresets, 6, "Phone Quality",
         "[WMA, 192 kbps, 44,100 Hz, Stereo]"},
        {20, &TGlobalVars::OutputFLACType, &TGlobalVars::OutputFLACPresets, 4, "CD Quality, Fastest",
         "[FLAC, 24 bits, level 8]"},
        {21, &TGlobalVars::OutputOpusType, &TGlobalVars::OutputOpusPresets, 5, "Voice Quality",
         "[Opus, 192 kbps, Stereo]"},
        {22, &TGlobalVars::OutputM4AType, &TGlobalVars::OutputM4APresets, 5, "Voice Quality",
         "[ALAC, 16 bits]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // Both values are set to the opposite of what is expected after storing, so that a
        // StoreParams that wrote nothing would be noticed: the type goes from 1 to 0, the preset
        // from 0 to MaxPreset.
        if (c.Type) Vars.*c.Type = 1;
        Vars.*c.Presets = 0;
        TFormatPresetForm* dialog = Show(MakeFormatPresetForm(form, c.Code, Vars));
        EXPECT_EQ(dialog->LabelPresetQuality1->Caption(), c.FirstQuality);
        EXPECT_EQ(dialog->ImageSliderPreset->MaxValue(), c.MaxPreset);
        if (c.Type) {
            // Specify chosen: the summary and Configure are live, the preset part is not.
            EXPECT_TRUE(dialog->RadioButtonSpecifySettings->Checked());
            EXPECT_FALSE(dialog->ImageSliderPreset->Enabled());
            EXPECT_FALSE(dialog->LabelLowQuality->Enabled());
            EXPECT_TRUE(dialog->ButtonConfigure->Enabled());
            EXPECT_FALSE(dialog->LabelSpecifySettings->Caption().empty());
            // Changing the button must switch the two halves over by itself, as no handler is
            // called here. It also decides the type stored further down.
            dialog->RadioButtonPresetQuality->SetChecked(true);
            EXPECT_TRUE(dialog->ImageSliderPreset->Enabled());
            EXPECT_FALSE(dialog->ButtonConfigure->Enabled());
            EXPECT_FALSE(dialog->LabelSpecifySettings->Enabled());
        } else {
            // A dialog without a "Specify" choice has no such controls at all, so code that
            // handles the preset dialogs in common must check these pointers before using them.
            EXPECT_EQ(dialog->RadioButtonPresetQuality, nullptr);
            EXPECT_EQ(dialog->ButtonConfigure, nullptr);
        }
        // The detail text has to follow the slider at once, before anything is stored.
        dialog->ImageSliderPreset->SetValue(c.MaxPreset);
        EXPECT_EQ(dialog->LabelPresetQuality2->Caption(), c.LastDetail);
        dialog->StoreParams();
        EXPECT_EQ(Vars.*c.Presets, c.MaxPreset);
        if (c.Type) {
            // The type is 0 again because preset quality was chosen above, although the dialog was
            // opened with 1.
            EXPECT_EQ(Vars.*c.Type, 0);
        }
        dialog->Free();
        Pump();
    }
}

TEST_F(FormatDialogsTest, AnUnknownStoredTypeKeepsPresetQualityAndIsNotRewrittenAsSpecify) {
    // The types in use are 0 for a preset and 1 for specified settings. Any other number, such as
    // this 7, loads as a preset, and storing then replaces it with 0.
    Vars.OutputMP3Type = 7;
    auto* dialog = Show(TCustomForm::New<TMp3FormatForm>(form, Vars));
    EXPECT_TRUE(dialog->RadioButtonPresetQuality->Checked());
    dialog->StoreParams();
    EXPECT_EQ(Vars.OutputMP3Type, 0);
    dialog->Free();
}

TEST_F(FormatDialogsTest, WaveSettingsRoundTripAndUnknownIndexesStayStored) {
    // The fields hold positions in the dialog's lists, not rates or bit counts: 4 stands for 22050
    // Hz, 2 for 24 bits, and mode 1 for mono.
    Vars.OutputWAVSampleType = 4, Vars.OutputWAVBitesPerSample = 2, Vars.OutputWAVMode = 1;
    auto* dialog = Show(TCustomForm::New<TWaveFormatSpecifyForm>(form, Vars));
    EXPECT_EQ(dialog->ComboBoxSampleRate->Text(), "22050 Hz");
    EXPECT_EQ(dialog->ComboBoxBitDepth->Text(), "24 bits");
    EXPECT_TRUE(dialog->RadioButtonMono->Checked());
    dialog->RadioButtonStereo->SetChecked(true);
    dialog->ComboBoxSampleRate->SetItemIndex(9);
    dialog->StoreParams();
    EXPECT_EQ(Vars.OutputWAVSampleType, 9);
    // The bit depth was not touched, so its index must come back as it was loaded.
    EXPECT_EQ(Vars.OutputWAVBitesPerSample, 2);
    EXPECT_EQ(Vars.OutputWAVMode, 0);
    dialog->Free();
    // A hand-edited index outside the list shows nothing and is written back unchanged.
    Vars.OutputWAVSampleType = 40;
    dialog = Show(TCustomForm::New<TWaveFormatSpecifyForm>(form, Vars));
    // No entry is selected at -1. StoreParams has to treat that as "leave the setting alone", or
    // the stored 40 would be lost just by opening and accepting the dialog.
    EXPECT_EQ(dialog->ComboBoxSampleRate->ItemIndex(), -1);
    dialog->StoreParams();
    EXPECT_EQ(Vars.OutputWAVSampleType, 40);
    dialog->Free();
}

TEST_F(FormatDialogsTest, Mp3SettingsEnableTheirPartsAndCoupleTheRateLimits) {
    auto* dialog = Show(TCustomForm::New<TMp3SettingsSpecifyForm>(form, Vars));
    // Defaults: constant 192 kbps; the variable part is off.
    EXPECT_TRUE(dialog->RadioButtonConstant->Checked());
    EXPECT_EQ(dialog->ComboBoxConstant->Text(), "192 kbps");
    EXPECT_TRUE(dialog->ComboBoxConstant->Enabled());
    EXPECT_FALSE(dialog->ComboBoxMin->Enabled());
    EXPECT_FALSE(dialog->RadioButtonQuality->Enabled());
    EXPECT_TRUE(dialog->CheckBoxChecksum->Enabled());
    EXPECT_TRUE(dialog->ComboBoxMode->Enabled());
    // The first two fields are the buttons to choose, the other four the parts expected to be
    // enabled. The constant rate is open only without Variable, the limits whenever Variable is
    // on, and the slider and the average rate exclude each other within Variable.
    struct TState {
        bool Variable, Quality;
        bool Constant, Limits, Slider, Average;
    };
    const TState states[] = {{true, true, false, true, true, false},
                             {true, false, false, true, false, true},
                             {false, false, true, false, false, false}};
    for (const TState& s : states) {
        (s.Variable ? dialog->RadioButtonVariable : dialog->RadioButtonConstant)->SetChecked(true);
        (s.Quality ? dialog->RadioButtonQuality : dialog->RadioButtonSetAverage)->SetChecked(true);
        // The enabling is run by hand because a button may already be checked: in the third row
        // the average button is still on from the second, so setting it changes nothing.
        dialog->RadioButtonConstantClick(nullptr);
        EXPECT_EQ(dialog->ComboBoxConstant->Enabled(), s.Constant);
        EXPECT_EQ(dialog->ComboBoxMax->Enabled(), s.Limits);
        EXPECT_EQ(dialog->CheckBoxWriteXING->Enabled(), s.Limits);
        EXPECT_EQ(dialog->ImageSliderQuality->Enabled(), s.Slider);
        EXPECT_EQ(dialog->LabelLow->Enabled(), s.Slider);
        EXPECT_EQ(dialog->ComboBoxSetAverage->Enabled(), s.Average);
    }
    // A minimum of 256 kbps lifts the maximum to 320; a maximum of 40 lowers the minimum to 32.
    dialog->ComboBoxMin->SetItemIndex(12);
    // The handler does the coupling between the two lists, and the test calls it itself after
    // setting the index in code. The same goes for the maximum below.
    dialog->ComboBoxMinChange(nullptr);
    EXPECT_EQ(dialog->ComboBoxMax->Text(), "320 kbps");
    dialog->ComboBoxMax->SetItemIndex(0);
    dialog->ComboBoxMaxChange(nullptr);
    EXPECT_EQ(dialog->ComboBoxMin->Text(), "32 kbps");
    // The quality slider's right end is level 0.
    dialog->RadioButtonVariable->SetChecked(true);
    dialog->RadioButtonQuality->SetChecked(true);
    dialog->ImageSliderQuality->SetValue(9);
    EXPECT_EQ(dialog->LabelQuality->Caption(), "0");
    dialog->StoreParams();
    // What is stored is the level shown in the label, not the slider's position: position 9 is
    // stored as 0.
    EXPECT_EQ(Vars.OutputMP3QualityLevelValue, 0);
    EXPECT_FALSE(Vars.OutputMP3CBR);
    EXPECT_TRUE(Vars.OutputMP3QualityLevel);
    // Both limits are stored as 0 yet mean different rates, since the maximum list starts one rate
    // higher: index 0 is 32 kbps in the minimum list and 40 kbps in the maximum list.
    EXPECT_EQ(Vars.OutputMP3VBRBitRateMin, 0);
    EXPECT_EQ(Vars.OutputMP3VBRBitRateMax, 0);
    dialog->Free();
}

TEST_F(FormatDialogsTest, OggSettingsShowTheQualityAndEnableTheirParts) {
    auto* dialog = Show(TCustomForm::New<TOGGSettingsSpecifyForm>(form, Vars));
    EXPECT_EQ(dialog->LabelQuality->Caption(), "60%");
    EXPECT_TRUE(dialog->RadioButtonVariable->Checked());
    EXPECT_FALSE(dialog->ComboBoxSetAverage->Enabled());
    EXPECT_TRUE(dialog->ImageSliderQuality->Enabled());
    dialog->RadioButtonAverage->SetChecked(true);
    EXPECT_TRUE(dialog->ComboBoxSetAverage->Enabled());
    EXPECT_FALSE(dialog->LabelHigh->Enabled());
    // The slider is disabled while the average rate is chosen, but its value can still be set from
    // code. The label follows it, and StoreParams keeps it, so the quality is there when the user
    // returns to the variable rate.
    dialog->ImageSliderQuality->SetValue(1);
    EXPECT_EQ(dialog->LabelQuality->Caption(), "1%");
    dialog->RadioButtonMono->SetChecked(true);
    dialog->ComboBoxSetAverage->SetItemIndex(6);
    dialog->StoreParams();
    EXPECT_TRUE(Vars.OutputOGGABR);
    EXPECT_EQ(Vars.OutputOGGQualityValue, 1);
    EXPECT_EQ(Vars.OutputOGGMode, 1);
    EXPECT_EQ(Vars.OutputOGGABRBitRate, 6);
    dialog->Free();
}

// The settings of FLAC, Opus and M4A: what each loads, stores and says in the summary beside "Specify".
TEST_F(FormatDialogsTest, FlacOpusAndM4aSettingsRoundTripAndSayWhatTheyWrite) {
    // The Describe functions read Vars and not the dialog, so a summary shows a change only after
    // StoreParams. Here the level's index is the level itself, while index 1 of the bit depths
    // means 24 bits.
    auto* flac = Show(TCustomForm::New<TFlacSettingsForm>(form, Vars));
    EXPECT_EQ(flac->ComboBoxLevel->ItemIndex(), 5);
    EXPECT_EQ(flac->ComboBoxBits->ItemIndex(), 0);
    flac->ComboBoxLevel->SetItemIndex(8);
    flac->ComboBoxBits->SetItemIndex(1);
    flac->StoreParams();
    EXPECT_EQ(DescribeFlacSettings(Vars), "FLAC, level 8, 24 bits");
    flac->Free();

    auto* opus = Show(TCustomForm::New<TOpusSettingsForm>(form, Vars));
    EXPECT_EQ(opus->ComboBoxBitRate->Items()->Count(), 15);
    EXPECT_EQ(opus->ComboBoxBitRate->Items()->Strings(0), "6 kbps");
    EXPECT_EQ(opus->ComboBoxBitRate->Items()->Strings(14), "510 kbps");
    EXPECT_TRUE(opus->RateMode.First->Checked());
    EXPECT_TRUE(opus->TunedFor.First->Checked());
    opus->ComboBoxBitRate->SetItemIndex(0);
    // RateMode, TunedFor and Mode are pairs of buttons. Taking the second of each gives constant,
    // speech and mono, which the summary must name in that order; index 0 of the rates gives the 6
    // kbps.
    opus->RateMode.Second->SetChecked(true);
    opus->TunedFor.Second->SetChecked(true);
    opus->Mode.Second->SetChecked(true);
    opus->StoreParams();
    EXPECT_EQ(DescribeOpusSettings(Vars), "Opus, 6 kbps, constant, speech, Mono");
    opus->Free();

    auto* m4a = Show(TCustomForm::New<TM4aSettingsForm>(form, Vars));
    EXPECT_TRUE(m4a->RadioButtonAac->Checked());
    EXPECT_TRUE(m4a->ComboBoxBitRate->Enabled());
    EXPECT_FALSE(m4a->ComboBoxBits->Enabled());
    // Nothing has been stored yet, so this is the summary of the default settings.
    EXPECT_EQ(DescribeM4aSettings(Vars), "AAC, 192 kbps, Stereo");
    m4a->RadioButtonAlac->SetChecked(true);
    Pump();
    EXPECT_FALSE(m4a->ComboBoxBitRate->Enabled());
    // ALAC is lossless, so a bit rate has no meaning for it, and the channel choice is closed as
    // well. Its summary accordingly names only the bit depth.
    EXPECT_FALSE(m4a->Mode.Group->Enabled());
    EXPECT_TRUE(m4a->ComboBoxBits->Enabled());
    m4a->ComboBoxBits->SetItemIndex(1);
    m4a->StoreParams();
    EXPECT_EQ(DescribeM4aSettings(Vars), "ALAC, 24 bits");
    m4a->Free();
}

TEST_F(FormatDialogsTest, PicturesOfEveryDialog) {
    // Has to come before the first dialog is made, so that the pictures are not drawn in the test
    // font.
    GdiSetTestFontEverywhere(false);
    // With these values the MP3 preset dialog opens on "Specify" with its summary in use, and the
    // MP3 settings dialog opens on the variable rate, which the name of its first picture relies
    // on.
    Vars.OutputMP3Type = 1, Vars.OutputMP3CBR = false, Vars.OutputMP3Checksum = true;
    for (int code : {1, 2, 6, 11, 20, 21, 22}) {
        TFormatPresetForm* dialog = Show(MakeFormatPresetForm(form, code, Vars));
        Picture(dialog, dialog->Name());
        dialog->Free();
        Pump();
    }
    // The base type is enough here, as the dialog is only pictured and freed, and one variable can
    // serve several kinds of dialog. MP3 needs its own type below because a button is changed
    // between its two pictures.
    TCustomForm* specify = Show(TCustomForm::New<TWaveFormatSpecifyForm>(form, Vars));
    Picture(specify, "WaveFormatSpecifyForm");
    specify->Free();
    auto* mp3 = Show(TCustomForm::New<TMp3SettingsSpecifyForm>(form, Vars));
    Picture(mp3, "Mp3SettingsSpecifyForm-variable");
    mp3->RadioButtonConstant->SetChecked(true);
    Pump();
    Picture(mp3, "Mp3SettingsSpecifyForm-constant");
    mp3->Free();
    specify = Show(TCustomForm::New<TOGGSettingsSpecifyForm>(form, Vars));
    Picture(specify, "OGGSettingsSpecifyForm");
    specify->Free();
    specify = Show(TCustomForm::New<TFlacSettingsForm>(form, Vars));
    Picture(specify, "FlacSettingsForm");
    specify->Free();
    specify = Show(TCustomForm::New<TOpusSettingsForm>(form, Vars));
    Picture(specify, "OpusSettingsForm");
    specify->Free();
    specify = Show(TCustomForm::New<TM4aSettingsForm>(form, Vars));
    Picture(specify, "M4aSettingsForm");
    specify->Free();
    // This dialog takes no settings, so it is placed and shown by hand instead of through Show,
    // which would call LoadParams.
    auto* rates = TCustomForm::New<TConvertSampleRateForm>(form);
    rates->SetLeft(20), rates->SetTop(20), rates->Show();
    Pump();
    Picture(rates, "ConvertSampleRateForm");
    rates->Free();
}

// A drop-down list longer than its rows shows its scroll bar, and scrolls down to the last rates.
TEST_F(FormatDialogsTest, TheBitRateListShowsItsScrollBarAndReachesTheLastRates) {
    auto* mp3 = Show(TCustomForm::New<TMp3SettingsSpecifyForm>(form, Vars));
    mp3->RadioButtonConstant->SetChecked(true);
    // Starting from the first rate leaves the end of the list out of view, so there is something
    // to scroll to.
    mp3->ComboBoxConstant->SetItemIndex(0);
    Pump();
    mp3->ComboBoxConstant->SetDroppedDown(true);
    Pump();
    TCustomListBox* list = mp3->ComboBoxConstant->DropDownList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->ScrollBar(), nullptr);
    // HandleAllocated is asked first because in the VCL reading Handle creates the window when
    // there is none, and the check would then change what it is checking.
    EXPECT_TRUE(list->ScrollBar()->HandleAllocated() && IsWindowVisible(list->ScrollBar()->Handle()));
    const std::string dir = stdctrls_test::TestOutDir() + "/formats";
    std::filesystem::create_directories(dir);
    // The open list is a window of its own, outside what a picture of the dialog's window would
    // hold, so the whole screen is saved.
    EXPECT_TRUE(olva::win::SaveScreenPng(dir + "/mp3-bit-rate-list-open.png"));
    list->ScrollBar()->SetPosition(list->ScrollBar()->Max());
    Pump();
    // The list shows 8 rows, so it is at its end when the top index plus 8 equals the number of
    // entries; with 14 entries the top index would be 6.
    EXPECT_EQ(list->TopIndex() + 8, mp3->ComboBoxConstant->Items()->Count()); // 320 kbps in view
    mp3->ComboBoxConstant->SetDroppedDown(false);
    mp3->Free();
}

} // namespace format_dialogs_test
