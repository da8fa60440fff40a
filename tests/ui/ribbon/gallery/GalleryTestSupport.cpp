/*
 * Builds the headless surroundings of the gallery tests and records what a gallery asks of its
 * controls and bar windows. A test makes a gallery, fills it through AddGroup and places it with
 * AddLink, whose CreateControl makes a recording control. Calls from the recording bars and
 * controls go into one shared log, read by TakeCalls or CountCalls. SetUp and TearDown empty that
 * log, so that no test sees the calls of another.
 */
#include "GalleryTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/PaintersInit.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"

#include <algorithm>

namespace gallery_test {

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    // The swap hands over the calls and leaves the log empty, so the next TakeCalls returns only
    // what came after this one.
    calls.swap(CallLog());
    return calls;
}

// Compares whole entries, so the name of the bar is part of AWhat, as in "Main/control.Repaint".
// The log keeps its entries.
int CountCalls(const std::string& AWhat) {
    return static_cast<int>(std::count(CallLog().begin(), CallLog().end(), AWhat));
}

// ---- Recording control

TRecordingGalleryControl::TRecordingGalleryControl(TovBarItemLink* ALink) : TovBarItemControl(ALink) {}

void TRecordingGalleryControl::ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) {
    // Only the item being forgotten is cleared; another hot item stays. The call is logged either
    // way.
    if (Hot == AItem) Hot = nullptr;
    Log("ForgetGroupItem");
}

void TRecordingGalleryControl::Log(const std::string& AWhat) {
    std::string name = "control";
    // A control on a bar named "Main" logs "Main/control.Repaint"; one without a recording bar
    // logs "control.Repaint".
    if (auto* bar = dynamic_cast<TRecordingBar*>(ItemLink()->LinksBarControl()))
        name = bar->Name + "/control";
    CallLog().push_back(name + "." + AWhat);
}

namespace {
const TovBarItemControlClass RecordingGalleryControlClass{"TRecordingGalleryControl",
                                                          &ovMakeItemControl<TRecordingGalleryControl>};
} // namespace

const TovBarItemControlClass* TTestGalleryItem::GetControlClass(bool) const {
    return &RecordingGalleryControlClass;
}

// ---- Control view info double

TSize TTestControlViewInfo::CachedItemSize(int AGroupIndex) const {
    auto it = Cache.find(AGroupIndex);
    // A size of 0 x 0 stands for a group that has no cached size yet.
    return it == Cache.end() ? TSize{0, 0} : it->second;
}

TovRibbonGalleryGroupViewInfo*
TTestControlViewInfo::FindGroupViewInfo(const TovRibbonGalleryGroup* AGroup) const {
    for (TovRibbonGalleryGroupViewInfo* info : LaidOut)
        if (info->Group() == AGroup) return info;
    return nullptr;
}

void TTestControlViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, Background);
}

// ---- Fixture

void GalleryTest::SetUp() {
    // The window system is reset before anything makes a window, and the fake clock is in place
    // before the library starts. The units then start from the base upwards, and the form comes
    // last because it needs them.
    olva::win::ResetWindowSystem();
    clock = std::make_unique<TFakeClock>(0, 100000);
    clockOverride = std::make_unique<TClockOverride>(*clock);
    InitializeVcl();
    uiCoreInitialize();
    uiPaintersInitialize();
    uiRibbonInitialize();
    form = TCustomForm::New<TForm>(nullptr);
    form->SetName("Form1");
    manager = new TovBarManager(form);
    manager->SetName("BarManager1");
    CallLog().clear();
}

void GalleryTest::TearDown() {
    // The link lists refer to the manager and to the bars, so they go before the form that owns
    // the manager, and the bars go after it. The units end in reverse order, and the clock
    // override stays until nothing is left that could ask for the time.
    linkLists.clear();
    delete form;
    bars.clear();
    uiRibbonFinalize();
    uiBarsFinalize();
    uiPaintersFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    olva::win::ResetWindowSystem();
    clockOverride.reset();
    clock.reset();
    CallLog().clear();
}

TTestGalleryItem* GalleryTest::MakeGallery(const std::string& AName) {
    auto* gallery = new TTestGalleryItem(form);
    gallery->SetName(AName);
    return gallery;
}

TovRibbonGalleryGroup* GalleryTest::AddGroup(TovCustomRibbonGalleryItem* AGallery, int ACount,
                                             const std::string& AHeader, const std::string& APrefix) {
    TovRibbonGalleryGroup* group = AGallery->GalleryGroups()->Add();
    if (!AHeader.empty()) {
        group->Header()->SetCaption(AHeader);
        group->Header()->SetVisible(true);
    }
    for (int i = 0; i < ACount; ++i)
        group->Items()->Add()->SetCaption(APrefix + std::to_string(i + 1));
    return group;
}

TovBarItemLink* GalleryTest::AddLink(TovCustomRibbonGalleryItem* AGallery, TovBarControlKind AKind,
                                     const std::string& AName) {
    // The list receives a raw pointer to the bar, so the fixture owns both until TearDown. The
    // unique_ptr keeps the bar's address when the vector grows.
    bars.push_back(std::make_unique<TRecordingBar>(AName, AKind));
    linkLists.push_back(std::make_unique<TovBarInternalItemLinks>(manager, bars.back().get(), form));
    TovBarItemLink* link = linkLists.back()->AddItem(AGallery);
    link->CreateControl();
    return link;
}

void GalleryTest::ClickThroughLink(TovCustomRibbonGalleryItem* AGallery, TovRibbonGalleryGroupItem* AItem) {
    // The clicked item must be set before Click, and the gallery needs at least one link, since
    // the first one serves as the click's source. The link is cleared afterwards so that a later
    // Click does not appear to come from it.
    AGallery->SetClickedGroupItem(AItem);
    AGallery->ClickItemLink = AGallery->Links(0);
    AGallery->Click();
    AGallery->ClickItemLink = nullptr;
}

} // namespace gallery_test
