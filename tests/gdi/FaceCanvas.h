// A memory canvas with an installed face selected, for the tests of text in other scripts and of colour
// glyphs: widths, ink columns and pictures under build/test-output.
#pragma once

#include "GdiTestUtil.h"

#include "platform/gdi/Surface.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace gdi_test {

// A canvas with the program's usual face (Tahoma, found as an installed family) at a given em height.
struct TFaceCanvas : TFontCanvas {
    TFaceCanvas(int w, int h, int em = 16, const char* face = "Tahoma") : TFontCanvas(w, h, -em, face) {}
    int Width(const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32(Dc, text.c_str(), int(text.size()), &size);
        return size.cx;
    }
    void Out(int x, const std::string& text) { TextOut(Dc, x, 2, text.c_str(), int(text.size())); }
    // The canvas's pixels, to compare two drawings.
    std::vector<COLORREF> Pixels() {
        std::vector<COLORREF> all;
        for (int y = 0; y < Surface().Height(); ++y)
            for (int x = 0; x < Surface().Width(); ++x)
                all.push_back(At(x, y));
        return all;
    }
    int InkColumns(int from, int to) {
        int columns = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < Surface().Height(); ++y)
                if (GetRValue(At(x, y)) < 160) {
                    ++columns;
                    break;
                }
        return columns;
    }
    // The rightmost column with ink, -1 for none.
    int LastInkColumn() {
        for (int x = Surface().Width() - 1; x >= 0; --x)
            for (int y = 0; y < Surface().Height(); ++y)
                if (GetRValue(At(x, y)) < 200) return x;
        return -1;
    }
    void Save(const std::string& name, const std::string& subfolder = "text-scripts") {
        const std::string folder = std::string(OlvaTestOutputPath()) + "/" + subfolder;
        std::filesystem::create_directories(folder);
        SaveSurfaceToPng(Surface(), folder + "/" + name + ".png");
    }
    // Every way of measuring `text` gives the same width, `Width(text)`: the widths of its prefixes end
    // where the whole text ends and all of it fits, and DrawText's calculated rectangle ends there too.
    void ExpectMeasuresAlike(const std::string& text) {
        const int width = Width(text);
        std::vector<INT> partial(text.size());
        INT fit = 0;
        SIZE size{};
        ASSERT_TRUE(
            GetTextExtentExPoint(Dc, text.c_str(), int(text.size()), width, &fit, partial.data(), &size));
        EXPECT_EQ(size.cx, width);
        EXPECT_EQ(partial.back(), width);
        EXPECT_EQ(fit, int(text.size()));
        EXPECT_TRUE(std::is_sorted(partial.begin(), partial.end()));
        RECT calc{0, 0, 1000, 100};
        DrawText(Dc, text.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(calc.right, width);
    }
};

} // namespace gdi_test
