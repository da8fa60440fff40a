// The three levels of gallery options: what a group shows until it sets a value, what it stores, the
// clamps, the older single spacing, pull-highlighting as a mode and the two ways of assigning.
#include "GalleryTestSupport.h"

#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"

#include <functional>

namespace gallery_test {
namespace {

using GalleryOptionsTest = GalleryTest;

// One group option: how to set the gallery-level value, set the group's own, read the group's, and which
// flag marks it assigned and stored.
struct TFallBack {
    const char* Name;
    TovRibbonGalleryGroupOptionsAssignedValue Flag;
    // Takes the whole gallery item, not one options object, so each row can choose its level: text
    // kind and pull mode are set through the menu options, the other rows through the gallery
    // options.
    std::function<void(TovCustomRibbonGalleryItem*)> SetGallery;
    // Enum values are cast to int, so one loop can compare enum options and pixel spaces alike.
    std::function<int(TovRibbonGalleryGroupOptions*)> Read;
    std::function<void(TovRibbonGalleryGroupOptions*, int)> SetOwn;
    // Wraps the option's own IsXxxStored query, which is checked next to the flag because the two
    // have to change together.
    std::function<bool(TovRibbonGalleryGroupOptions*)> Stored;
};

// Each row gets a gallery of its own and goes through four states: nothing set, own value equal to
// the shown one, own value different, gallery set again. For the space after the header that means
// the gallery at 6, then the group at 6, then the group at 1, and still 1 after the gallery is set
// to 6 once more.
TEST_F(GalleryOptionsTest, AGroupShowsTheGallerysValuesUntilItSetsItsOwn) {
    using G = TovCustomRibbonGalleryItem;
    using O = TovRibbonGalleryGroupOptions;
    // A new group option needs a row here with its flag, and the flag, reader, setter and stored
    // query of a row must all name the same option. The spaces use values from 4 to 8, so they
    // differ from the 1 that the loop later writes as the group's own value.
    const TFallBack cases[] = {
        {"image position", avItemImagePosition,
         [](G* g) { g->GalleryOptions()->SetItemImagePosition(gipTop); },
         [](O* o) { return int(o->ItemImagePosition()); },
         [](O* o, int v) { o->SetItemImagePosition(TovRibbonGalleryImagePosition(v)); },
         [](O* o) { return o->IsItemImagePositionStored(); }},
        {"text kind", avItemTextKind,
         [](G* g) { g->GalleryInMenuOptions()->SetItemTextKind(itkCaptionAndDescription); },
         [](O* o) { return int(o->ItemTextKind()); },
         [](O* o, int v) { o->SetItemTextKind(TovRibbonGalleryGroupItemTextKind(v)); },
         [](O* o) { return o->IsItemTextKindStored(); }},
        {"pull mode", avItemPullHighlightingMode,
         [](G* g) { g->GalleryInMenuOptions()->SetItemPullHighlightingMode(iphmFinishToStart); },
         [](O* o) { return int(o->ItemPullHighlightingMode()); },
         [](O* o, int v) { o->SetItemPullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode(v)); },
         [](O* o) { return o->IsItemPullHighlightingModeStored(); }},
        {"space after header", avSpaceAfterGroupHeader,
         [](G* g) { g->GalleryOptions()->SetSpaceAfterGroupHeader(6); },
         [](O* o) { return o->SpaceAfterGroupHeader(); }, [](O* o, int v) { o->SetSpaceAfterGroupHeader(v); },
         [](O* o) { return o->IsSpaceAfterGroupHeaderStored(); }},
        {"caption-description space", avSpaceBetweenItemCaptionAndDescription,
         [](G* g) { g->GalleryOptions()->SetSpaceBetweenItemCaptionAndDescription(5); },
         [](O* o) { return o->SpaceBetweenItemCaptionAndDescription(); },
         [](O* o, int v) { o->SetSpaceBetweenItemCaptionAndDescription(v); },
         [](O* o) { return o->IsSpaceBetweenItemCaptionAndDescriptionStored(); }},
        {"image-text space", avSpaceBetweenItemImageAndText,
         [](G* g) { g->GalleryOptions()->SetSpaceBetweenItemImageAndText(4); },
         [](O* o) { return o->SpaceBetweenItemImageAndText(); },
         [](O* o, int v) { o->SetSpaceBetweenItemImageAndText(v); },
         [](O* o) { return o->IsSpaceBetweenItemImageAndTextStored(); }},
        {"horizontal space", avSpaceBetweenItemsHorizontally,
         [](G* g) { g->GalleryOptions()->SetSpaceBetweenItemsHorizontally(7); },
         [](O* o) { return o->SpaceBetweenItemsHorizontally(); },
         [](O* o, int v) { o->SetSpaceBetweenItemsHorizontally(v); },
         [](O* o) { return o->IsSpaceBetweenItemsHorizontallyStored(); }},
        {"vertical space", avSpaceBetweenItemsVertically,
         [](G* g) { g->GalleryOptions()->SetSpaceBetweenItemsVertically(8); },
         [](O* o) { return o->SpaceBetweenItemsVertically(); },
         [](O* o, int v) { o->SetSpaceBetweenItemsVertically(v); },
         [](O* o) { return o->IsSpaceBetweenItemsVerticallyStored(); }},
    };
    for (const TFallBack& c : cases) {
        // Subtracting the array start from the address of c gives the row's index, so the
        // galleries are named Gallery0, Gallery1 and so on. This works only while c is a reference
        // into the array; a copy would have an unrelated address.
        TTestGalleryItem* gallery = MakeGallery(std::string("Gallery") + std::to_string(&c - cases));
        TovRibbonGalleryGroupOptions* options = AddGroup(gallery, 1)->Options();
        c.SetGallery(gallery);
        // Read before the group's setter has run, so this is the inherited value. The two checks
        // below also show that reading it leaves the option unassigned.
        const int shown = c.Read(options);
        EXPECT_FALSE(options->IsAssigned(c.Flag)) << c.Name;
        EXPECT_FALSE(c.Stored(options)) << c.Name;
        // A setter that returned early on an equal value would fail here: the flag has to be
        // raised even though the visible value stays the same, because from now on the group owns
        // it.
        c.SetOwn(options, shown); // the value it already shows
        EXPECT_TRUE(options->IsAssigned(c.Flag)) << c.Name;
        EXPECT_TRUE(c.Stored(options)) << c.Name;
        EXPECT_EQ(shown, c.Read(options)) << c.Name;
        c.SetOwn(options, 1);
        EXPECT_EQ(1, c.Read(options)) << c.Name;
        // Runs the gallery's setter after the group has its own value, so a gallery change that
        // overwrote or cleared group values would show up as something other than 1.
        c.SetGallery(gallery);
        EXPECT_EQ(1, c.Read(options)) << c.Name << ": the group's own value stays";
    }
}

// Value() gives the size in effect, the own one or the inherited one, while GetSize() gives the
// group's own size without the fallback. The test needs both to tell a cleared size from one that
// is merely hidden.
TEST_F(GalleryOptionsTest, SizesFallBackAndClearingTheFlagResetsTheOwnSize) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroupOptions* options = AddGroup(gallery, 1)->Options();
    gallery->GalleryInMenuOptions()->ItemSize()->SetSize(TSize{60, 40});
    gallery->GalleryOptions()->ItemImageSize()->SetSize(TSize{32, 24});
    EXPECT_EQ((TSize{60, 40}), options->ItemSize()->Value());
    EXPECT_EQ((TSize{32, 24}), options->ItemImageSize()->Value());
    // Compares pointers, not sizes: both option levels return the same size object, so the 60 x 40
    // set through the menu options is also what the gallery options hold.
    EXPECT_EQ(gallery->GalleryInMenuOptions()->ItemSize(), gallery->GalleryOptions()->ItemSize())
        << "the gallery's item size is the menu's";
    EXPECT_FALSE(options->IsItemSizeStored());

    // The group has no size yet, so its height has to be taken from the inherited 60 x 40 before
    // the new width is applied. Starting from the own 0 x 0 would give 80 x 0.
    options->ItemSize()->SetWidth(80);
    EXPECT_EQ((TSize{80, 40}), options->ItemSize()->Value()) << "one side changes from the size shown";
    EXPECT_TRUE(options->IsAssigned(avItemSize));
    options->ItemImageSize()->SetSize(TSize{16, 16});
    EXPECT_TRUE(options->IsAssigned(avItemImageSize));

    // The set is changed in a local copy, so excluding the flag has no effect on the options until
    // SetAssignedValues hands the copy back. The image size flag stays in the set, which is why
    // its 16 x 16 survives this step.
    TovRibbonGalleryGroupOptionsAssignedValues values = options->AssignedValues();
    values.Exclude(avItemSize);
    options->SetAssignedValues(values);
    EXPECT_EQ((TSize{60, 40}), options->ItemSize()->Value());
    // Value() above can return 60 x 40 with the old width still kept inside; this check shows that
    // 80 was really dropped, so it can't come back if the flag is raised later.
    EXPECT_EQ(0, options->ItemSize()->GetSize().cx) << "the own size went back to 0 x 0";
    EXPECT_EQ((TSize{16, 16}), options->ItemImageSize()->Value());
    // An empty set clears the flags that remain, here the image size, which falls back to the
    // gallery's 32 x 24.
    options->SetAssignedValues({});
    EXPECT_EQ((TSize{32, 24}), options->ItemImageSize()->Value());
}

// Out-of-range input is moved to the nearest allowed value instead of being rejected or ignored.
// Only lower bounds are tried here.
TEST_F(GalleryOptionsTest, ValuesAreClampedToTheirRanges) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryOptions* options = gallery->GalleryOptions();
    struct TClamp {
        const char* Name;
        std::function<void(int)> Set;
        std::function<int()> Get;
        int Given;
        int Kept;
    };
    // The lower bound depends on the option: -1 for the two spaces between items, 0 for the other
    // spaces and the row count, 1 for the minimum column count. So -5 becomes -1 in the first two
    // rows but 0 in the next four.
    const TClamp cases[] = {
        {"horizontal space", [&](int v) { options->SetSpaceBetweenItemsHorizontally(v); },
         [&] { return options->SpaceBetweenItemsHorizontally(); }, -5, -1},
        {"vertical space", [&](int v) { options->SetSpaceBetweenItemsVertically(v); },
         [&] { return options->SpaceBetweenItemsVertically(); }, -5, -1},
        {"space after header", [&](int v) { options->SetSpaceAfterGroupHeader(v); },
         [&] { return options->SpaceAfterGroupHeader(); }, -5, 0},
        {"image-text space", [&](int v) { options->SetSpaceBetweenItemImageAndText(v); },
         [&] { return options->SpaceBetweenItemImageAndText(); }, -5, 0},
        {"caption-description space", [&](int v) { options->SetSpaceBetweenItemCaptionAndDescription(v); },
         [&] { return options->SpaceBetweenItemCaptionAndDescription(); }, -5, 0},
        {"border space", [&](int v) { options->SetSpaceBetweenItemsAndBorder(v); },
         [&] { return options->SpaceBetweenItemsAndBorder(); }, -5, 0},
        {"min column count", [&](int v) { options->SetMinColumnCount(v); },
         [&] { return options->MinColumnCount(); }, 0, 1},
        {"row count", [&](int v) { options->SetRowCount(v); }, [&] { return options->RowCount(); }, -2, 0},
    };
    for (const TClamp& c : cases) {
        c.Set(c.Given);
        EXPECT_EQ(c.Kept, c.Get()) << c.Name;
    }
    // Relies on the first row of the loop having left the horizontal space at its lower bound of
    // -1.
    EXPECT_TRUE(options->IsSpaceBetweenItemsHorizontallyMinimal());
}

// One number is written to the horizontal and the vertical space together, and can be read back as
// one while the two are equal.
TEST_F(GalleryOptionsTest, TheOlderSingleSpacingSetsBothDirections) {
    TTestGalleryItem* gallery = MakeGallery();
    int changes = 0;
    // Attached after the gallery is built, so the counter sees only what the call below causes.
    gallery->GalleryOptions()->OnChanged = TNotifyEvent([&](TObject*) { ++changes; });
    gallery->GalleryOptions()->ReadSpaceBetweenItems(4);
    EXPECT_EQ(4, gallery->GalleryOptions()->SpaceBetweenItemsHorizontally());
    EXPECT_EQ(4, gallery->GalleryOptions()->SpaceBetweenItemsVertically());
    EXPECT_EQ(4, gallery->GalleryOptions()->GetSpaceBetweenItems());
    // Two values change but listeners hear of it once; calling both public setters in turn could
    // notify twice.
    EXPECT_EQ(1, changes);
}

// The switch object with Active and Direction is another view of the single pull-highlighting
// mode: inactive is iphmNone, active is the mode matching the direction. The test writes through
// the switch and reads the mode from the menu options, so both must reach the same value.
TEST_F(GalleryOptionsTest, PullHighlightingBecomesAMode) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroupOptions* group = AddGroup(gallery, 1)->Options();
    TovRibbonGalleryItemPullHighlighting* pull = gallery->GalleryOptions()->ItemPullHighlighting();
    // The direction is set while the switch is still off, and has to be remembered until SetActive
    // turns it into iphmFinishToStart.
    pull->SetDirection(gphdFinishToStart);
    pull->SetActive(true);
    EXPECT_EQ(iphmFinishToStart, gallery->GalleryInMenuOptions()->ItemPullHighlightingMode());
    EXPECT_TRUE(pull->IsActiveStored());
    EXPECT_TRUE(pull->IsDirectionStored());
    // With the switch already on, a new direction changes the mode at once, without another
    // SetActive call.
    pull->SetDirection(gphdStartToFinish);
    EXPECT_EQ(iphmStartToFinish, gallery->GalleryInMenuOptions()->ItemPullHighlightingMode());
    pull->SetActive(false);
    EXPECT_EQ(iphmNone, gallery->GalleryInMenuOptions()->ItemPullHighlightingMode());

    // The gallery's mode is iphmNone by now, so the value read below can't be inherited. No
    // direction is set on the group, and switching it on gives iphmStartToFinish.
    group->ItemPullHighlighting()->SetActive(true);
    EXPECT_EQ(iphmStartToFinish, group->ItemPullHighlightingMode());
    EXPECT_TRUE(group->IsAssigned(avItemPullHighlightingMode));
    EXPECT_EQ(iphmNone, gallery->GalleryInMenuOptions()->ItemPullHighlightingMode())
        << "a group's switch is its own";
}

// Assign copies a different set of options depending on the type of its source, so both kinds are
// tried on the same target: first another group, then the gallery's options.
TEST_F(GalleryOptionsTest, AssigningGroupOptionsCopiesOnlyModeSizeAndTextKind) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroupOptions* source = AddGroup(gallery, 1)->Options();
    TovRibbonGalleryGroupOptions* target = AddGroup(gallery, 1)->Options();
    source->SetItemPullHighlightingMode(iphmFinishToStart);
    source->ItemSize()->SetSize(TSize{50, 30});
    source->SetItemTextKind(itkNone);
    // This and the image position are set on the source only to prove that they stay behind; the
    // target gets a different space of 2, so a copied 9 would be noticed.
    source->SetSpaceAfterGroupHeader(9);
    source->SetItemImagePosition(gipBottom);
    target->SetSpaceAfterGroupHeader(2);
    target->Assign(source);
    EXPECT_EQ(iphmFinishToStart, target->ItemPullHighlightingMode());
    EXPECT_EQ((TSize{50, 30}), target->ItemSize()->Value());
    EXPECT_EQ(itkNone, target->ItemTextKind());
    EXPECT_EQ(2, target->SpaceAfterGroupHeader()) << "spacing is not copied between groups";
    // The target has no image position of its own, so it shows the gallery's, which nothing has
    // changed yet, and not the source's gipBottom.
    EXPECT_EQ(gipLeft, target->ItemImagePosition());

    // From the gallery's options: the images, position, image size and spaces.
    gallery->GalleryOptions()->SetItemImagePosition(gipRight);
    gallery->GalleryOptions()->SetSpaceBetweenItemsVertically(5);
    target->Assign(gallery->GalleryOptions());
    EXPECT_EQ(gipRight, target->ItemImagePosition());
    EXPECT_EQ(5, target->SpaceBetweenItemsVertically());
    // The value 5 alone would not prove a copy, since an unassigned group shows the gallery's 5
    // anyway. The flag shows that the target now holds the value as its own.
    EXPECT_TRUE(target->IsAssigned(avSpaceBetweenItemsVertically));
}

// The values are written through the source's general options but read back through three views of
// the target: the general, the menu and the ribbon options. A value that reached only one level
// would fail here.
TEST_F(GalleryOptionsTest, AssigningGalleryOptionsCopiesThePlaceValuesToo) {
    TTestGalleryItem* source = MakeGallery("Source");
    TTestGalleryItem* target = MakeGallery("Target");
    source->GalleryOptions()->SetItemSelectionMode(gsmMultiple);
    source->GalleryOptions()->SetColumnCount(7);
    source->GalleryOptions()->SetRowCount(3);
    source->GalleryOptions()->SetCollapsed(true);
    source->GalleryOptions()->SetSubmenuResizing(gsrHeight);
    source->GalleryOptions()->SetSpaceBetweenItemsAndBorder(4);
    target->GalleryOptions()->Assign(source->GalleryOptions());
    EXPECT_EQ(gsmMultiple, target->GalleryOptions()->ItemSelectionMode());
    EXPECT_EQ(7, target->GalleryOptions()->ColumnCount());
    EXPECT_EQ(3, target->GalleryInMenuOptions()->RowCount());
    EXPECT_TRUE(target->GalleryInRibbonOptions()->Collapsed());
    // The submenu resizing set through the gallery options is kept by the menu options under this
    // different name.
    EXPECT_EQ(gsrHeight, target->GalleryInMenuOptions()->DropDownGalleryResizing);
    EXPECT_EQ(4, target->GalleryOptions()->SpaceBetweenItemsAndBorder());
}

} // namespace
} // namespace gallery_test
