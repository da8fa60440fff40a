/*
 * Adds a ribbon tab with three groups to the demo form and finds its parts again for the tests.
 * BuildGalleryDemoTab makes the tab, gets a bar for each group from AddGroupBar and puts one item
 * on it: two galleries, and a drop-down menu that holds a third. MakeFades fills both fade
 * galleries, so they share the same groups, items and filter. The lookup functions keep no
 * pointers: they search the ribbon by caption or the form by component name, so those strings must
 * match the ones set while building.
 */
#include "GalleryDemoTab.h"
#include "../demo/RibbonDemoForm.h"
#include "GalleryArt.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <memory>

namespace ribbon_demo {

namespace {

// Creates the bar in the bar manager and hangs it on a new group at the end of the tab, so the
// order of calls is the order of the groups. The bar comes back empty; the caller adds the links.
TovBar* AddGroupBar(TRibbonDemoForm& ADemo, TovRibbonTab* ATab, const std::string& AName,
                    const std::string& ACaption) {
    TovBar* bar = ADemo.BarManager()->Bars()->Add();
    bar->SetName(AName);
    bar->SetCaption(ACaption);
    bar->SetVisible(true);
    ATab->Groups()->Add()->SetToolBar(bar);
    return bar;
}

// Called twice on the same form, so the name is a parameter: GalleryDemoFades finds its gallery by
// that name, and the two must differ.
TovRibbonGalleryItem* MakeFades(TRibbonDemoForm& ADemo, const std::string& AName) {
    auto* fades = new TovRibbonGalleryItem(ADemo.Form());
    fades->SetName(AName);
    ADemo.BarManager()->AddItem(fades);
    fades->SetCaption("Fades");
    fades->GalleryOptions()->SetColumnCount(6);
    fades->GalleryOptions()->SetItemSelectionMode(gsmSingle);
    fades->GalleryOptions()->SetSpaceBetweenItemsHorizontally(2);
    fades->GalleryOptions()->SetSpaceBetweenItemsVertically(2);
    fades->GalleryInRibbonOptions()->SetMinColumnCount(3);
    const char* const kinds[] = {"Fade in", "Fade out", "Cross-fade"};
    // k picks the caption and is also cast to TFadeKind, so the order of kinds has to follow the
    // order of that enum, or captions and thumbnails would disagree.
    for (int k = 0; k < 3; ++k) {
        TovRibbonGalleryGroup* group = fades->GalleryGroups()->Add();
        group->Header()->SetCaption(kinds[k]);
        group->Header()->SetVisible(true);
        for (int s = 0; s < gallery_art::FadeShapeCount; ++s) {
            TovRibbonGalleryGroupItem* item = group->Items()->Add();
            item->SetCaption(gallery_art::FadeShapeName(s));
            item->SetHint(std::string(kinds[k]) + ", " + gallery_art::FadeShapeName(s));
            // The bitmap lives for one pass of the loop, so nothing may rely on its address after
            // SetGlyph returns.
            TBitmap glyph;
            gallery_art::DrawFadeThumbnail(&glyph, static_cast<gallery_art::TFadeKind>(k), s, 32);
            item->SetGlyph(&glyph);
        }
        // One category for each group, under the same caption: choosing "Fade out" in the filter
        // stands for the second group alone.
        TovRibbonGalleryFilterCategory* category = fades->GalleryFilter()->Categories()->Add();
        category->SetCaption(kinds[k]);
        category->Groups()->Add(group);
    }
    fades->GalleryFilter()->Visible = true;
    return fades;
}

} // namespace

// Call it once per form: it does not look for an existing tab, and a second run would add another
// one with the same names.
void BuildGalleryDemoTab(TRibbonDemoForm& ADemo) {
    TovRibbonTab* tab = ADemo.Ribbon()->Tabs()->Add();
    tab->SetName("GalleryTab");
    tab->SetCaption("Gallery");

    TovBar* fadesBar = AddGroupBar(ADemo, tab, "GalleryFadesBar", "Fades");
    TovRibbonGalleryItem* fades = MakeFades(ADemo, "GalleryFades");
    auto* moreFades = new TovBarButton(ADemo.Form());
    moreFades->SetName("GalleryMoreFades");
    ADemo.BarManager()->AddItem(moreFades);
    moreFades->SetCaption("Fade Options...");
    // This link goes to the gallery's own list, so the button appears in its drop-down; the
    // gallery itself goes on the bar.
    fades->ItemLinks()->AddItem(moreFades);
    fadesBar->ItemLinks()->AddItem(fades);

    TovBar* coloursBar = AddGroupBar(ADemo, tab, "GalleryColoursBar", "Colours");
    auto* colours = new TovRibbonGalleryItem(ADemo.Form());
    colours->SetName("GalleryColours");
    ADemo.BarManager()->AddItem(colours);
    colours->SetCaption("Colours");
    colours->GalleryOptions()->SetColumnCount(8);
    colours->GalleryOptions()->SetItemSelectionMode(gsmNone);
    // A spacing of -1 lets neighbours overlap by one pixel, so the swatches join without a gap.
    colours->GalleryOptions()->SetSpaceBetweenItemsHorizontally(-1);
    colours->GalleryOptions()->SetSpaceBetweenItemsVertically(-1);
    colours->GalleryInRibbonOptions()->SetMinColumnCount(4);
    TovRibbonGalleryGroup* palette = colours->GalleryGroups()->Add();
    // The group has spacing options of its own, which are given the same values as the gallery's.
    palette->Options()->SetSpaceBetweenItemsHorizontally(-1);
    palette->Options()->SetSpaceBetweenItemsVertically(-1);
    // 16 swatches in 8 columns make two full rows. Colours are indexed from 0 and captions from 1,
    // so the last is index 15 and "Colour 16".
    for (int i = 0; i < 16; ++i) {
        TovRibbonGalleryGroupItem* item = palette->Items()->Add();
        item->SetCaption("Colour " + std::to_string(i + 1));
        TBitmap swatch;
        gallery_art::DrawSwatch(&swatch, gallery_art::SwatchColor(i), 18, 18);
        item->SetGlyph(&swatch);
    }
    coloursBar->ItemLinks()->AddItem(colours);

    // A drop-down whose menu shows a gallery collapsed to an entry, with links below it.
    TovBar* presetsBar = AddGroupBar(ADemo, tab, "GalleryPresetsBar", "Presets");
    auto* presets = new TovBarSubItem(ADemo.Form());
    presets->SetName("GalleryPresets");
    ADemo.BarManager()->AddItem(presets);
    presets->SetCaption("Presets");
    // The bitmap is owned here and freed when the function returns; the item is handed a plain
    // pointer.
    std::unique_ptr<TBitmap> large = DemoGlyph(32, 0, 4);
    presets->SetLargeGlyph(large.get());
    TovRibbonGalleryItem* inMenu = MakeFades(ADemo, "GalleryPresetFades");
    inMenu->SetCaption("Fade Shapes");
    inMenu->GalleryInMenuOptions()->SetCollapsedInSubmenu(true);
    presets->ItemLinks()->AddItem(inMenu);
    for (const char* caption : {"Save Preset...", "Manage Presets..."}) {
        auto* button = new TovBarButton(ADemo.Form());
        // The first letter of the caption decides: "Save Preset..." gives GalleryPresetSave,
        // anything else GalleryPresetManage. A third caption would therefore repeat one of the two
        // names.
        button->SetName(std::string("GalleryPreset") + (caption[0] == 'S' ? "Save" : "Manage"));
        ADemo.BarManager()->AddItem(button);
        button->SetCaption(caption);
        // The group begins at the Save button, which sets both buttons apart from the gallery
        // entry above them.
        presets->ItemLinks()->AddItem(button)->SetBeginGroup(caption[0] == 'S');
    }
    TovBarItemLink* presetsLink = presetsBar->ItemLinks()->AddItem(presets);
    // The large icon with text is the single view level given to this link, which is why the item
    // got a large glyph.
    presetsLink->ViewLevels = TovBarItemViewLevels{ivlLargeIconWithText};
}

// Compares the visible caption, not the name "GalleryTab", and returns the first match, so a new
// caption in BuildGalleryDemoTab has to be repeated here.
TovRibbonTab* GalleryDemoTab(TRibbonDemoForm& ADemo) {
    TovCustomRibbon* ribbon = ADemo.Ribbon();
    for (int i = 0; i < ribbon->Tabs()->Count(); ++i)
        if (ribbon->Tabs()->Items(i)->Caption() == "Gallery") return ribbon->Tabs()->Items(i);
    return nullptr;
}

// Works because the gallery was created with the form as its owner. A name that is not found and a
// component of another class both end as null.
TovRibbonGalleryItem* GalleryDemoFades(TRibbonDemoForm& ADemo) {
    return dynamic_cast<TovRibbonGalleryItem*>(ADemo.Form()->FindComponent("GalleryFades"));
}

TovRibbonGalleryItem* GalleryDemoColours(TRibbonDemoForm& ADemo) {
    return dynamic_cast<TovRibbonGalleryItem*>(ADemo.Form()->FindComponent("GalleryColours"));
}

} // namespace ribbon_demo
