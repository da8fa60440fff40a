#include "BarPaintingTestSupport.h"

#include "gallery/BarGallery.h"

#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarManager.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/PaintersInit.h"

#include <filesystem>

namespace bars_test {

IovBarControl* PaintingFactory::CreateSubMenuControl(TovBarItemLinks* ALinks) {
    auto* menu = new bar_standins::TStandInMenu(ALinks->BarManager(), ALinks);
    menu->SetPainter(Painter);
    return menu;
}

void BarPaintingTest::SetUp() {
    BarsTest::SetUp();
    uiPaintersInitialize();
    manager = MakeManager();
    bar_gallery::PrepareGalleryManager(manager);
    painter = std::make_unique<TovBarPainter>();
    paintingFactory.Painter = painter.get();
    // Takes the place of the factory the base SetUp installed. The returned pointer is not needed:
    // the base fixture still holds the factory from before both and restores that one.
    ovSetBarWindowFactory(&paintingFactory);
}

void BarPaintingTest::TearDown() {
    standIns.clear();
    // The form's bars and menus go while their painter still exists.
    delete form;
    // The base TearDown deletes form as well; null turns that second delete into a no-op.
    form = nullptr;
    painter.reset();
    uiPaintersFinalize();
    BarsTest::TearDown();
}

TovBarButton* BarPaintingTest::Button(const std::string& ACaption, int AImage, TovBarPaintStyle AStyle) {
    auto* button = new TovBarButton(form);
    button->SetCaption(ACaption);
    button->SetImageIndex(AImage);
    button->SetPaintStyle(AStyle);
    return button;
}

bar_standins::TStandInToolbar* BarPaintingTest::Toolbar(TovBarDockingStyle AStyle) {
    TovBar* bar = manager->Bars()->Add();
    bar->SetDockingStyle(AStyle);
    auto toolbar = std::make_unique<bar_standins::TStandInToolbar>(manager, bar);
    toolbar->DockingStyleOverride = AStyle;
    toolbar->SetPainter(painter.get());
    auto* result = toolbar.get();
    standIns.push_back(std::move(toolbar));
    return result;
}

bar_standins::TStandInMenu* BarPaintingTest::Menu() {
    auto menu = std::make_unique<bar_standins::TStandInMenu>(manager);
    menu->SetPainter(painter.get());
    auto* result = menu.get();
    standIns.push_back(std::move(menu));
    return result;
}

HDC BarPaintingTest::TPicture::DC() const {
    return Canvas->Handle();
}

TColor BarPaintingTest::TPicture::At(int X, int Y) const {
    return graphics_test::At(*Bitmap, X, Y);
}

int BarPaintingTest::TPicture::Count(TColor AColor) const {
    // System colours are resolved to real ones and the top byte is dropped, because the pixels are
    // compared as plain 24-bit values.
    const TColor wanted = static_cast<TColor>(ColorToRGB(AColor) & 0xFFFFFF);
    int count = 0;
    for (int y = 0; y < Bitmap->Height(); ++y)
        for (int x = 0; x < Bitmap->Width(); ++x)
            if (At(x, y) == wanted) ++count;
    return count;
}

BarPaintingTest::TPicture BarPaintingTest::Picture(int AWidth, int AHeight, TColor AFill) {
    TPicture picture;
    picture.Bitmap = graphics_test::MakeBitmap(AWidth, AHeight, AFill);
    // The canvas works on the bitmap's own canvas, so the bitmap must outlive it. TPicture
    // declares Bitmap first, which makes Canvas the first to be destroyed.
    picture.Canvas = std::make_unique<TuiCanvas>(picture.Bitmap->Canvas());
    return picture;
}

std::string BarPaintingTest::OutputPath(const std::string& AName) {
    // A name may hold a sub-folder ("completion/menu.png").
    const std::filesystem::path file = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / AName;
    // Creates the missing folders, sub-folder included; folders that already exist are no error.
    std::filesystem::create_directories(file.parent_path());
    return file.string();
}

} // namespace bars_test
