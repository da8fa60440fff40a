// A painter for the controls' tests: every scroll-bar part flat in a colour of its own (the colour
// telling part and state apart), a registry that holds the painters a test gives it, and a fader that
// records what it was asked.
#pragma once

#include "platform/rtl/StrUtils.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/core/graphics/Canvas.h"

#include <string>
#include <vector>

namespace ui_core_test {

// Answers come from public fields that a test may change between paints. The list of drawn parts
// keeps growing, so a test interested in one paint clears it first.
class TFakePainter : public TuiLookAndFeelPainterBase {
public:
    TFakePainter(std::string AName, TuiLookAndFeelStyle AStyle) : FName(std::move(AName)), FStyle(AStyle) {}
    std::string PainterStyleName() override { return FName; }
    TuiLookAndFeelStyle LookAndFeelStyle() override { return FStyle; }
    bool ButtonHotTracks() override { return hotTracks; }
    // The same field sets the width of the drawn frame, so the reported and the painted border
    // agree.
    int BorderThickness() override { return borderWidth; }
    void DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) override {
        ACanvas->FrameRect(R, kBorderColor, borderWidth);
    }
    int ScrollBarMinimalThumbSize(bool) override { return minimalThumb; }
    void DrawScrollBarBackground(TuiCanvas* ACanvas, const TRect& R, bool) override {
        ACanvas->FillRect(R, kBackgroundColor);
    }
    void DrawScrollBarElement(TuiCanvas* ACanvas, bool, const TRect& R, TuiScrollBarPart APart,
                              TuiPainterButtonState AState) override {
        // Recorded in drawing order, one entry per call, even if the same part is drawn again.
        parts.push_back({APart, AState, R});
        ACanvas->FillRect(R, PartColor(APart, AState));
    }
    TColor DefaultSizeGripAreaColor() override { return kGripColor; }

    // Part colours: a hue per part, darker for hot, darkest for pressed, grey when disabled.
    static TColor PartColor(TuiScrollBarPart APart, TuiPainterButtonState AState) {
        // Indexed by the part's value, which must lie between 0 and 5.
        static constexpr TColor Base[] = {0x000000, 0xE0A060, 0x60A0E0, 0x50B050, 0xD8D8F0, 0xF0D8D8};
        // Disabled parts share one grey, so the colour alone does not tell which part it was; the
        // recorded entry does.
        if (AState == ovbsDisabled) return 0xC0C0C0;
        const TColor base = Base[APart];
        const int shift = AState == ovbsHot ? 1 : AState == ovbsPressed ? 2 : 0;
        // Each channel is shifted on its own, so no bits spill into its neighbour: 0xE0A060
        // becomes 0x705030 when hot and 0x382818 when pressed.
        const int r = (base & 0xFF) >> shift, g = ((base >> 8) & 0xFF) >> shift,
                  b = ((base >> 16) & 0xFF) >> shift;
        return r | (g << 8) | (b << 16);
    }
    static constexpr TColor kBackgroundColor = 0x404040;
    static constexpr TColor kBorderColor = 0x0000C0;
    static constexpr TColor kGripColor = 0x00C0C0;

    struct Drawn {
        TuiScrollBarPart part;
        TuiPainterButtonState state;
        TRect rect;
    };
    std::vector<Drawn> parts;
    bool hotTracks = false;
    int borderWidth = 0;
    int minimalThumb = 8;

private:
    std::string FName;
    TuiLookAndFeelStyle FStyle;
};

// Installs itself while it lives.
class TFakePaintersRegistry : public TuiPaintersRegistry {
public:
    TFakePaintersRegistry() { uiSetPaintersRegistry(this); }
    // Clears the slot instead of restoring an earlier registry, so two of these must not overlap
    // in time.
    ~TFakePaintersRegistry() override { uiSetPaintersRegistry(nullptr); }
    TuiLookAndFeelPainterBase* GetPainterByStyle(TuiLookAndFeelStyle AStyle) override {
        // The first painter with the style wins, and null is returned if there is none.
        for (TFakePainter* painter : painters)
            if (painter->LookAndFeelStyle() == AStyle) return painter;
        return nullptr;
    }
    TuiLookAndFeelPainterBase* GetPainterByName(const std::string& AName) override {
        // Names are compared without regard to case.
        for (TFakePainter* painter : painters)
            if (SameText(painter->PainterStyleName(), AName)) return painter;
        return nullptr;
    }
    // Not owned: each painter must stay alive as long as it is listed here.
    std::vector<TFakePainter*> painters;
};

// Records the fader calls; DrawFadeStep paints a fixed colour while a fade "runs".
class TFakeFader : public IovFader {
public:
    TFakeFader() { ovSetFaderSlot(this); }
    ~TFakeFader() override { ovSetFaderSlot(nullptr); }
    void FadeIn(IovFadingObject* AObject) override {
        calls.push_back("in");
        // Only the latest object is remembered; a fade of another one replaces it, whichever way
        // it runs.
        running = AObject;
    }
    void FadeOut(IovFadingObject* AObject) override {
        calls.push_back("out");
        running = AObject;
    }
    void Remove(IovFadingObject* AObject, bool ADestroying) override {
        calls.push_back(ADestroying ? "remove-destroying" : "remove");
        // Removing some other object leaves the current fade running.
        if (running == AObject) running = nullptr;
    }
    bool DrawFadeStep(IovFadingObject* AObject, HDC, const TRect&) override {
        ++drawAsked;
        // True only for the object faded last, and only after a test has set drawsFrames. The
        // request is counted either way, and the device context is left untouched.
        return running == AObject && drawsFrames;
    }
    std::vector<std::string> calls;
    IovFadingObject* running = nullptr;
    bool drawsFrames = false;
    int drawAsked = 0;
};

} // namespace ui_core_test
