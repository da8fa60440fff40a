// The main window laid out after a live density change is the window of a start at that density (the ctest
// olva_app_density_xvfb_wm runs these on a 3840 x 2160 screen with a window manager): maximized, started at
// the density, the place of every control on it is noted (the ribbon as one control: its groups' layout is
// looked at in AppDensityRibbonWidthsSdlTest); started again at another density, maximized and then
// announced the first, every control stands where the first start put it, nothing kept from the density it
// started at (the command bar's width fitted to its captions there, a notice line's height measured in the
// old font).
#include "tests/source/AppDensityStartTest.h"

#include "platform/vcl/Control.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Panel.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace app_test {

namespace {

// Every control on AParent by its path of names (an unnamed one by its place among its parent's
// controls), with its bounds and whether it is visible; the ribbon's own parts are left out.
void NoteLayout(TWinControl* AParent, const std::string& APath, std::map<std::string, std::string>& ANoted) {
    for (int i = 0; i < AParent->ControlCount(); ++i) {
        TControl* control = AParent->Controls(i);
        const std::string path =
            APath + "/" + (control->Name().empty() ? "#" + std::to_string(i) : control->Name());
        const RECT r = control->BoundsRect();
        if (TFont* f = control->Font())
            ANoted[path + " font"] =
                f->Name() + " " + std::to_string(f->Height()) + "@" + std::to_string(f->PixelsPerInch());
        ANoted[path] = std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                       std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                       (control->Visible() ? "" : " hidden");
        if (dynamic_cast<TovCustomRibbon*>(control) != nullptr) continue;
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) NoteLayout(windowed, path, ANoted);
    }
}

// Half a second of a tone in four channels as a 16-bit WAV file: more channels than a document keeps, so
// that the window says on its notice line that they were folded.
void WriteFourChannelWav(const std::string& APath) {
    constexpr std::uint32_t rate = 22050, channels = 4, frames = rate / 2, bytes = frames * channels * 2;
    std::ofstream out(APath, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < frames * channels; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i / channels * 0.12))));
}

} // namespace

class AppDensityLayoutSdlTest : public AppDensityStartTest,
                                public ::testing::WithParamInterface<TDensityChange> {
protected:
    int StartDpi() const override { return FStartDpi; }

    // A sound open whose channels were folded, so that the waveform, its rulers and the notice line show.
    void OpenFoldedSound() {
        const std::string wav = Documents + "four channels.wav";
        WriteFourChannelWav(wav);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        ASSERT_TRUE(MainForm->PanelNotice->Visible());
        ASSERT_TRUE(Quiet());
    }
    std::map<std::string, std::string> Layout() {
        std::map<std::string, std::string> noted;
        NoteLayout(MainForm, MainForm->Name(), noted);
        return noted;
    }

    int FStartDpi = GetParam().To;
};

TEST_P(AppDensityLayoutSdlTest, TheMaximizedWindowAfterALiveChangeIsThatOfAStartAtTheDensity) {
    const int from = GetParam().From, to = GetParam().To;
    if (!Running || !StartManaged()) return;
    ASSERT_NO_FATAL_FAILURE(OpenFoldedSound());
    ASSERT_TRUE(Maximize());
    const std::map<std::string, std::string> started = Layout();

    // The program again, started at the other density, then told of this one.
    TearDown();
    FStartDpi = from;
    SetUp();
    if (!Running || !StartManaged()) return;
    ASSERT_EQ(MainForm->PixelsPerInch(), from);
    ASSERT_NO_FATAL_FAILURE(OpenFoldedSound());
    ASSERT_TRUE(Maximize());
    ASSERT_TRUE(ChangeDensity(to));
    const std::map<std::string, std::string> changed = Layout();
    for (const auto& [path, place] : started) {
        const auto found = changed.find(path);
        EXPECT_EQ(found != changed.end() ? found->second : "(missing)", place)
            << path << ": after " << from << " -> " << to << " dpi (left) and started at " << to
            << " (right)";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, AppDensityLayoutSdlTest,
                         ::testing::Values(TDensityChange{96, 192}, TDensityChange{192, 96},
                                           TDensityChange{96, 144}),
                         DensityChangeName);

} // namespace app_test
