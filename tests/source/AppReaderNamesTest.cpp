// A screen reader's user meets every control the keys reach in the program's dialogs by its name (or the
// label that names it): a list by what it holds, a field by its label or its group, a slider by what it
// sets with its ends in words; a window's name has no space at its end.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/accessibility/AccessibleElement.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/controls/ImageSlider.h"
#include "source/formats/FormatPresetForm.h"
#include "source/mainform/MainForm.h"

#include <map>
#include <string>
#include <vector>

namespace app_test {

using namespace olva::a11y;

class AppReaderNamesTest : public AppTest {
protected:
    // The controls the keys reach, shown, that a reader hears without a name: their component names.
    static void CollectUnnamed(TAccessibleElement* AElement, std::vector<std::string>& AUnnamed) {
        const TStates states = AElement->States();
        if (!(states & stShowing)) return;
        TAccessibleElement* label = AElement->LabelledBy();
        // A list or a row of tabs hands the keyboard to its current item, which is named.
        const bool handsOn = AElement->FocusedChild() != nullptr;
        if ((states & stFocusable) && !handsOn && AElement->Name().empty() &&
            (!label || label->Name().empty())) {
            auto* control = dynamic_cast<TControlElement*>(AElement);
            AUnnamed.push_back(control ? control->Control()->Name() : "(a part of a control)");
        }
        for (TAccessibleElement* child : AElement->Children())
            CollectUnnamed(child, AUnnamed);
    }

    // The window up now: none of its controls unnamed, and those named here by these names.
    void ExpectNamed(const std::string& ACaption, const std::map<std::string, std::string>& ANames) {
        Then([this, ACaption, ANames] {
            TCustomForm* form = ActiveForm();
            ASSERT_NE(form, nullptr) << ACaption;
            EXPECT_EQ(form->Caption(), ACaption);
            std::vector<std::string> unnamed;
            CollectUnnamed(ElementOfControl(form), unnamed);
            EXPECT_EQ(unnamed, std::vector<std::string>{}) << ACaption;
            for (const auto& [control, name] : ANames) {
                auto* found = dynamic_cast<TControl*>(form->FindComponent(control));
                ASSERT_NE(found, nullptr) << control;
                EXPECT_EQ(ElementOfControl(found)->Name(), name) << control;
            }
            Seen.push_back(ACaption);
            PostMessage(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        });
    }

    std::vector<std::string> Seen;
};

TEST_F(AppReaderNamesTest, EveryControlTheKeysReachInTheDialogsHasAName) {
    StartApp();
    // Speech is made into the document open.
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Pump();
    ExpectNamed("Synthesize Speech", {{"MemoInputString", "Text of Speech to Synthesize"}});
    Command(MainForm->ActionTextToSpeech);
    Pump();
    ExpectNamed("Keyboard Shortcuts", {{"ShortCutListView", "Commands"}});
    BarCommand("&Keyboard Shortcuts");
    Pump();
    ExpectNamed("Favorites", {{"ListBoxFavorite", "Favorites"}, {"ParamerMemo", "Effect Settings"}});
    BarCommand("Edit Favorites...");
    Pump();
    ExpectNamed("Batch Converter", {{"ListViewFiles", "File List"}});
    Command(MainForm->ActionBatch);
    Pump();
    EXPECT_EQ(Seen, (std::vector<std::string>{"Synthesize Speech", "Keyboard Shortcuts", "Favorites",
                                              "Batch Converter"}));
}

TEST_F(AppReaderNamesTest, TheQualitySliderIsNamedByWhatItSetsItsEndsInWords) {
    StartApp();
    std::unique_ptr<TFormatPresetForm> setup(new TWaveFormatForm(MainForm, GlobalVars()));
    setup->Show();
    Pump();
    TImageSlider* slider = setup->ImageSliderPreset;
    TAccessibleElement* element = ElementOfControl(slider);
    EXPECT_EQ(element->Name(), "Quality");
    ASSERT_NE(element->Value(), nullptr);
    slider->SetValue(slider->MinValue());
    EXPECT_EQ(element->Value()->ValueText(), "Low Quality, Small Size");
    slider->SetValue(slider->MaxValue());
    EXPECT_EQ(element->Value()->ValueText(), "High Quality, Large Size");
    slider->SetValue(slider->MinValue() + 1);
    EXPECT_EQ(element->Value()->ValueText(), setup->LabelPresetQuality1->Caption());
    std::vector<std::string> unnamed;
    AppReaderNamesTest::CollectUnnamed(ElementOfControl(setup.get()), unnamed);
    EXPECT_EQ(unnamed, std::vector<std::string>{});
}

TEST_F(AppReaderNamesTest, TheAboutWindowsNameEndsInAWord) {
    StartApp();
    Then([this] {
        TCustomForm* about = ActiveForm();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(ElementOfControl(about)->Name(), "About");
        PostMessage(about->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    Command(MainForm->ActionAbout);
    Pump();
    EXPECT_TRUE(Steps.empty());
}

} // namespace app_test
