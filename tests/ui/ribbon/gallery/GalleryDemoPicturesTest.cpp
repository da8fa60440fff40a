// Pictures of the demo form's "Gallery" tab under build/test-output/ribbon/gallery/demo: the tab at 1600,
// 1000, 700, 560 and 460 pixels (fewer columns, then buttons), the Fades drop-down open, and the Presets menu
// with its collapsed gallery entry.
#include "../demo/RibbonDemoForm.h"
#include "GalleryDemoTab.h"

#include "platform/vcl/Form.h"
#include "platform/win/Presenter.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ribbon_demo;

namespace {

const std::string kFolder = "ribbon/gallery/demo/";

// Walks the gallery's links and returns the first gallery control that sits on a toolbar. A link
// whose control is missing or of another class fails the cast and is passed over. Null means there
// is no such control, so callers assert on the result.
TovRibbonGalleryControl* RibbonControl(TovRibbonGalleryItem* AGallery) {
    for (int i = 0; i < AGallery->LinkCount(); ++i)
        if (auto* control = dynamic_cast<TovRibbonGalleryControl*>(AGallery->Links(i)->Control()))
            if (control->IsOnToolbarBar()) return control;
    return nullptr;
}

// Pumps the form first, so that pending layout and painting reach the screen before it is
// captured. The result is that of the capture.
bool SaveScreen(TRibbonDemoForm& ADemo, const std::string& AName) {
    ADemo.Pump();
    const std::filesystem::path path = std::filesystem::path(OLVA_TEST_OUT_DIR) / (kFolder + AName);
    std::filesystem::create_directories(path.parent_path());
    return olva::win::SaveScreenPng(path.string());
}

TRibbonDemoOptions WithGalleryTab() {
    TRibbonDemoOptions options;
    options.GalleryTab = true;
    return options;
}

} // namespace

TEST(GalleryDemoPicturesTest, TheTabAtThreeWidths) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo(WithGalleryTab());
    ASSERT_NE(nullptr, GalleryDemoTab(demo));
    demo.Ribbon()->SetActiveTab(GalleryDemoTab(demo));
    TovRibbonGalleryItem* fades = GalleryDemoFades(demo);
    // Starts far above the 6 columns the gallery is set to, so the first width passes; from then
    // on the count may stay or fall but not rise.
    int lastColumns = 100;
    for (int width : {1600, 1000, 700, 560, 460}) {
        demo.SetWidth(width);
        EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "tab-" + std::to_string(width) + ".png", 8).empty());
        // Looked up again for every width, so no control pointer is kept across a change of
        // layout.
        TovRibbonGalleryControl* control = RibbonControl(fades);
        ASSERT_NE(nullptr, control);
        auto* view = dynamic_cast<TovInRibbonGalleryControlViewInfo*>(control->GalleryViewInfo());
        // A collapsed gallery counts as 0 columns and its view is not read. Once 0 is reached the
        // narrower widths must give 0 too, so a button that turned back into rows would fail the
        // check.
        const int columns = control->IsCollapsed() ? 0 : view->LayoutColumnCount();
        EXPECT_LE(columns, lastColumns) << "at " << width;
        lastColumns = columns;
    }
}

TEST(GalleryDemoPicturesTest, TheFadesDropDownOpen) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo(WithGalleryTab());
    demo.Ribbon()->SetActiveTab(GalleryDemoTab(demo));
    demo.SetWidth(1600);
    TovRibbonGalleryItem* fades = GalleryDemoFades(demo);
    TovRibbonGalleryControl* control = RibbonControl(fades);
    ASSERT_NE(nullptr, control);
    control->DropDown(false);
    demo.Pump();
    // The open window is reached through the item's own links, whose bar control it is while it
    // shows them.
    auto* window = dynamic_cast<TovRibbonDropDownGalleryControl*>(fades->ItemLinks()->BarControl());
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(SaveScreen(demo, "fades-dropped-down.png"));
}
