// The ribbon's groups at a width: the buttons declared large are large where the window has room for
// them, one width always gives the same layout whatever widths the window had before, and a large
// split button drops its menu from its lower part.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioEditor2Interfaces.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/TreeView.h"
#include "platform/vcl/TreeViewNodes.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinPanel.h"
#include "skin/framed/FrProgressBar.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ScreenCanvas.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonCaptionText.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace app_test {

class AppRibbonSizesTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    void SetWidth(int Width) {
        SetWindowPos(MainForm->Handle(), nullptr, 0, 0, Width, 760,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    // Where every group of the tab stands and the view level of each of its buttons.
    std::string Layout(const std::string& Tab) {
        std::string text;
        TovRibbonTab* tab = Bars().Tab(Tab);
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovBar* bar = tab->Groups()->Items(g)->ToolBar();
            RECT r{};
            if (auto* control = dynamic_cast<TCustomovBarControl*>(bar->GetControl()))
                GetWindowRect(control->Handle(), &r);
            text +=
                bar->Caption() + " " + std::to_string(r.left) + "+" + std::to_string(r.right - r.left) + ":";
            for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
                TovBarItemControl* control = bar->ItemLinks()->Items(i)->Control();
                text += control != nullptr ? std::to_string(int(control->ViewInfo()->ViewLevel())) : "-";
            }
            text += " ";
        }
        return text;
    }
    // The view level of the command's button on the tab.
    TovBarItemViewLevel LevelOn(const std::string& Tab, TAction* Action) {
        TovRibbonTab* tab = Bars().Tab(Tab);
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovBar* bar = tab->Groups()->Items(g)->ToolBar();
            for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
                if (TovBarItemLink* link = bar->ItemLinks()->Items(i); link->Item()->Action() == Action)
                    return link->Control()->ViewInfo()->ViewLevel();
        }
        ADD_FAILURE() << Action->Name() << " is not on " << Tab;
        return ivlControlOnly;
    }
    TovBarItemLink* HomeLink(const std::string& Command) {
        for (TovBarItem* item : Bars().ItemsOf(Command))
            for (int i = 0; i < item->LinkCount(); ++i)
                if (TovBarItemControl* control = item->Links(i)->Control();
                    control != nullptr && control->ParentBar() != nullptr &&
                    ::IsWindowVisible(control->ParentBar()->Handle()))
                    return item->Links(i);
        return nullptr;
    }
    POINT ScreenPointIn(TovBarItemLink* Link, double X, double Y) {
        const TRect r = Link->Control()->GetBoundsRect();
        const TPoint p = Link->Control()->ParentBar()->ClientToScreenPoint(
            TPoint{r.left + int((r.right - r.left) * X), r.top + int((r.bottom - r.top) * Y)});
        return POINT{p.x, p.y};
    }
};

TEST_F(AppRibbonSizesTest, TheHomeTabsLargeButtonsAreLargeWhereThereIsRoom) {
    StartApp();
    SetWidth(1600);
    for (TAction* action :
         {MainForm->ActionPaste, MainForm->ActionTrim, MainForm->ActionPlay, MainForm->ActionRecord})
        EXPECT_EQ(LevelOn("Home", action), ivlLargeIconWithText) << action->Name();
    for (const char* command : {"Bar.Select", "Bar.Effect"}) {
        TovBarItemLink* link = HomeLink(command);
        ASSERT_NE(link, nullptr) << command;
        EXPECT_EQ(link->Control()->ViewInfo()->ViewLevel(), ivlLargeIconWithText) << command;
    }
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/home-1600")));
}

// The same width laid out coming from a wider window, from a narrower one and through the many widths
// a window passes while its border is dragged gives one layout.
TEST_F(AppRibbonSizesTest, OneWidthGivesOneLayoutWhateverWidthsCameBefore) {
    StartApp();
    for (const char* tab : {"Home", "Effect"}) {
        MainForm->Bars().Ribbon().SetActiveTab(tab);
        for (const int width : {1480, 1150, 820, 560}) {
            SCOPED_TRACE(std::string(tab) + " at " + std::to_string(width));
            SetWidth(2000);
            SetWidth(width);
            const std::string fromWide = Layout(tab);
            SetWidth(480);
            SetWidth(width);
            EXPECT_EQ(Layout(tab), fromWide);
            for (int w = 1900; w > width; w -= 97)
                SetWidth(w);
            SetWidth(width);
            EXPECT_EQ(Layout(tab), fromWide);
        }
    }
}

// The lower part of the large Paste (its caption and arrow) drops the menu down and pastes nothing;
// with nothing to paste, the menu still opens and offers what can run.
TEST_F(AppRibbonSizesTest, TheLowerPartOfALargeSplitButtonDropsItsMenuDown) {
    StartApp();
    SetWidth(1600);
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    MainForm->UpdateActions();
    Pump();
    TovBarItemLink* paste = HomeLink("ActionPaste");
    ASSERT_NE(paste, nullptr);
    ASSERT_EQ(paste->Control()->ViewInfo()->ViewLevel(), ivlLargeIconWithText);
    auto* button = dynamic_cast<TovBarButton*>(paste->Item());
    ASSERT_NE(button, nullptr);
    // Nothing on the clipboard: Paste cannot run, Mix File can.
    EXPECT_FALSE(MainForm->ActionPaste->Enabled());
    EXPECT_TRUE(MainForm->ActionMixFile->Enabled());
    EXPECT_TRUE(button->Enabled());
    EXPECT_FALSE(button->MainPartEnabled());
    TovBarCustomPopupMenu* menu = Bars().DropDownOf(button);
    ASSERT_NE(menu, nullptr);
    bool opened = false;
    std::vector<std::string> enabled;
    WhenInputWaits([&] {
        if (menu->GetSubMenuControl() == nullptr) return false;
        // Once more after the menu painted itself, for its picture.
        if (!opened) {
            opened = true;
            return false;
        }
        for (int i = 0; i < menu->ItemLinks()->Count(); ++i)
            if (menu->ItemLinks()->Items(i)->Item()->Enabled())
                enabled.push_back(menu->ItemLinks()->Items(i)->Item()->Action()->Name());
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/paste-menu-nothing-to-paste")));
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    });
    // The caption, in the middle of the lower part.
    const POINT caption = ScreenPointIn(paste, 0.5, 0.8);
    olva::win::InjectMouse(olva::win::MouseAction::Move, caption.x, caption.y);
    Pump();
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/paste-nothing-to-paste")));
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, caption.x, caption.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, caption.x, caption.y);
    Pump();
    EXPECT_TRUE(opened);
    EXPECT_EQ(enabled, std::vector<std::string>{"ActionMixFile"});
    // With something copied, a click on the upper part pastes; one on the caption drops down, twice,
    // and pastes nothing.
    MainForm->ActionSelectAll->Execute();
    MainForm->ActionCopy->Execute();
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    position.SetSelectionStart(0);
    position.SetSelectionEnd(0);
    MainForm->UpdateActions();
    Pump();
    EXPECT_TRUE(button->MainPartEnabled());
    const std::int64_t length = MainForm->AudioEditor->Document().Length();
    for (int click = 0; click < 2; ++click) {
        opened = false;
        WhenInputWaits([&] {
            if (menu->GetSubMenuControl() == nullptr) return false;
            opened = true;
            olva::win::InjectKey(VK_ESCAPE, true);
            olva::win::InjectKey(VK_ESCAPE, false);
            return true;
        });
        const POINT lower = ScreenPointIn(paste, 0.3, 0.85);
        olva::win::InjectMouse(olva::win::MouseAction::Move, lower.x, lower.y);
        Pump();
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, lower.x, lower.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, lower.x, lower.y);
        Pump();
        EXPECT_TRUE(opened) << "click " << click;
    }
    EXPECT_EQ(MainForm->AudioEditor->Document().Length(), length);
    const POINT upper = ScreenPointIn(paste, 0.5, 0.3);
    olva::win::InjectMouse(olva::win::MouseAction::Move, upper.x, upper.y);
    Pump();
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, upper.x, upper.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, upper.x, upper.y);
    Pump();
    EXPECT_GT(MainForm->AudioEditor->Document().Length(), length);
}

// The window cannot be made so narrow that the bottom bar cuts its fields off; at its narrowest the tabs
// shorten their captions with an ellipsis.
TEST_F(AppRibbonSizesTest, TheNarrowestWindowKeepsTheBottomBarWhole) {
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    MainForm->SetBounds(0, 0, 380, 200);
    Pump();
    RECT window{};
    GetWindowRect(MainForm->Handle(), &window);
    EXPECT_EQ(window.right - window.left, MainForm->Constraints()->MinWidth());
    EXPECT_EQ(window.bottom - window.top, MainForm->Constraints()->MinHeight());
    EXPECT_GE(MainForm->Constraints()->MinWidth(), 500);
    EXPECT_LE(MainForm->PanelTime->Left() + MainForm->PanelTime->Width(),
              MainForm->PanelBottom->ClientWidth());
    // The minimum is no wider than the time panel needs, but for a few pixels of the frame's rounding.
    EXPECT_GT(MainForm->PanelTime->Left() + MainForm->PanelTime->Width() + 7,
              MainForm->PanelBottom->ClientWidth());
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/narrowest")));
}

// The level meters at the waveform's right show their two slots over the whole height, whatever sizes
// the window went through: at rest they read as meters, not as a black strip.
TEST_F(AppRibbonSizesTest, TheLevelMetersShowTheirSlotsOverTheWholeHeight) {
    StartApp();
    for (const int height : {900, 420, 760}) {
        MainForm->SetBounds(0, 0, 1000, height);
        Pump();
        const int expected = MainForm->PanelMeter->Height() - 8;
        EXPECT_EQ(MainForm->LeftBar->Height(), expected) << height;
        EXPECT_EQ(MainForm->RightBar->Height(), expected) << height;
    }
    Pump();
    const std::shared_ptr<TSurface> window = olva::win::WindowImage(MainForm->Handle());
    ASSERT_NE(window, nullptr);
    POINT middle{MainForm->LeftBar->Left() + MainForm->LeftBar->Width() / 2,
                 MainForm->LeftBar->Top() + MainForm->LeftBar->Height() / 2};
    ClientToScreen(MainForm->PanelMeter->Handle(), &middle);
    RECT form{};
    GetWindowRect(MainForm->Handle(), &form);
    const std::uint32_t slot = window->Row(middle.y - form.top)[middle.x - form.left] & 0xFFFFFFu;
    const std::uint32_t panel = window->Row(middle.y - form.top)[middle.x - form.left - 6] & 0xFFFFFFu;
    EXPECT_NE(slot, panel) << "the slot shows against the panel";
}

// The effects tree's group captions read whole when the window opens.
TEST_F(AppRibbonSizesTest, TheEffectsTreesCaptionsReadWhole) {
    StartApp();
    TTreeView* tree = MainForm->TreeViewEffects;
    int checked = 0;
    for (TTreeNode* node = tree->Items()->GetFirstNode(); node != nullptr;
         node = node->GetNextSibling(), ++checked)
        EXPECT_EQ(MainForm->CommandBarCaptionOverflow(node), 0) << node->Text();
    EXPECT_GE(checked, 9);
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/effects-tree")));
}

// Only the active tab's groups show: a group of another tab has no window on the screen, and no window
// of its own that would paint over the active tab's groups, whatever the window went through.
TEST_F(AppRibbonSizesTest, OnlyTheActiveTabsGroupsShow) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    const auto groupsShowing = [&] {
        std::string showing;
        // A toolbar the active tab shares with another (View on Home and Options) shows on the active one.
        std::set<TovBar*> active;
        for (int g = 0; g < ribbon->ActiveTab()->Groups()->Count(); ++g)
            active.insert(ribbon->ActiveTab()->Groups()->Items(g)->ToolBar());
        for (const char* caption :
             {"Home", "File", "Edit", "Effect", "Noise Reduction", "Bookmark", "Options"}) {
            TovRibbonTab* tab = Bars().Tab(caption);
            if (tab == nullptr || tab == ribbon->ActiveTab()) continue;
            for (int g = 0; g < tab->Groups()->Count(); ++g) {
                TovBar* bar = tab->Groups()->Items(g)->ToolBar();
                if (active.count(bar) != 0) continue;
                auto* control =
                    bar != nullptr ? dynamic_cast<TCustomovBarControl*>(bar->GetControl()) : nullptr;
                if (control != nullptr && control->HandleAllocated() && ::IsWindowVisible(control->Handle()))
                    showing += std::string(caption) + "/" + bar->Caption() + " ";
            }
        }
        return showing;
    };
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    struct TStep {
        const char* What;
        std::function<void()> Run;
    };
    const std::vector<TStep> steps{
        {"the start", [] {}},
        {"a document opened", [&] { ASSERT_TRUE(MainForm->OpenAudioFile(wav)); }},
        {"widths",
         [&] {
             for (const int width : {1600, 700, 480, 1000})
                 SetWidth(width);
         }},
        {"the other look", [&] { Command(MainForm->ActionWorkplaceBlackWhite); }},
        {"the look back", [&] { Command(MainForm->ActionWorkplaceBlackWhite); }},
        {"the Effect tab", [&] { MainForm->Bars().Ribbon().SetActiveTab("Effect"); }},
        {"Home again", [&] { MainForm->Bars().Ribbon().SetActiveTab("Home"); }},
        {"a narrow width on Home", [&] { SetWidth(560); }},
    };
    for (const TStep& step : steps) {
        step.Run();
        Pump();
        EXPECT_EQ(groupsShowing(), "") << "after " << step.What;
    }
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/home-after-tab-changes")));
}

// A sound from deep folders in a window 900 to 1000 pixels wide: the title keeps the program's name whole
// and shortens the document's path instead.
TEST_F(AppRibbonSizesTest, ANarrowTitleShortensTheDocumentsPathAndKeepsTheProgramsName) {
    StartApp();
    const std::string folder = Documents + "recordings of the spring concert/second rehearsal/takes/";
    std::filesystem::create_directories(folder);
    const std::string wav = folder + "violin and piano take 7.wav";
    WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ribbon);
    const std::string document = viewInfo->GetDocumentName();
    const std::string caption = viewInfo->GetCaption();
    ASSERT_NE(document.find("take 7.wav"), std::string::npos) << document;
    ASSERT_NE(caption.find(MainForm->Caption()), std::string::npos) << caption;
    for (const int width : {900, 950, 1000}) {
        SCOPED_TRACE(width);
        SetWidth(width);
        const TRect bounds = viewInfo->CaptionTextBounds;
        TuiScreenCanvas* screen = uiScreenCanvas();
        HDC dc = screen->Handle();
        SelectObject(dc, viewInfo->GetFormCaptionFont(true)->Handle());
        TSize whole{}, program{};
        uiGetTextExtentPoint(dc, document + caption, whole);
        uiGetTextExtentPoint(dc, caption, program);
        const std::string fitted = ovFitCaptionDocumentName(dc, document, caption, uiWidthOfRect(bounds));
        TSize shown{};
        uiGetTextExtentPoint(dc, fitted + caption, shown);
        screen->ReleaseHandle();
        EXPECT_GT(whole.cx, uiWidthOfRect(bounds)) << "the whole title must not fit";
        EXPECT_LT(program.cx, uiWidthOfRect(bounds) / 2);
        EXPECT_LE(shown.cx, uiWidthOfRect(bounds)) << fitted;
        EXPECT_NE(fitted.find("..."), std::string::npos) << fitted;
        EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(),
                                             PicturePath("ribbon/title-" + std::to_string(width))));
    }
}

// The groups give way in the order that keeps captions longest: large commands become small ones, then
// whole groups collapse to their buttons (whose popups show the captions); a command that shows its
// caption on a wide window keeps it on every tab at 1000 and 720 pixels, or sits in a collapsed group.
// A group collapsed early that fits again once groups to its left collapsed shows its commands.
TEST_F(AppRibbonSizesTest, CommandsKeepTheirCaptionsOrSitInACollapsedGroup) {
    StartApp();
    // Which commands show captions on a wide window, tab by tab.
    std::map<std::string, std::set<TovBarItemLink*>> captioned;
    auto shows = [](TovBarItemLink* ALink) {
        TovBarItemControl* control = ALink->Control();
        return control != nullptr && !uiIsRectEmpty(control->GetBoundsRect()) &&
               control->DrawParams()->ViewStructure.Contains(ivpCaption);
    };
    SetWidth(1900);
    for (const TRibbonTabEntry& entry : RibbonTabs()) {
        MainForm->Bars().Ribbon().SetActiveTab(entry.Caption);
        Pump();
        TovRibbonTab* tab = Bars().Tab(entry.Caption);
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovBar* bar = tab->Groups()->Items(g)->ToolBar();
            for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
                if (shows(bar->ItemLinks()->Items(i)))
                    captioned[entry.Caption].insert(bar->ItemLinks()->Items(i));
        }
    }
    for (const int width : {1000, 720}) {
        SetWidth(width);
        for (const TRibbonTabEntry& entry : RibbonTabs()) {
            SCOPED_TRACE(std::string(entry.Caption) + " at " + std::to_string(width));
            MainForm->Bars().Ribbon().SetActiveTab(entry.Caption);
            Pump();
            TovRibbonTab* tab = Bars().Tab(entry.Caption);
            int collapsed = 0;
            for (int g = 0; g < tab->Groups()->Count(); ++g) {
                TovBar* bar = tab->Groups()->Items(g)->ToolBar();
                auto* group = dynamic_cast<TovRibbonGroupBarControl*>(bar->GetControl());
                ASSERT_NE(group, nullptr);
                if (group->IsCollapsed()) {
                    ++collapsed;
                    continue;
                }
                for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
                    TovBarItemLink* link = bar->ItemLinks()->Items(i);
                    if (captioned[entry.Caption].count(link) != 0) {
                        EXPECT_TRUE(shows(link))
                            << link->Item()->Caption() << " in " << bar->Caption() << " lost its caption";
                    }
                }
            }
            if (width == 1000 && std::string(entry.Caption) == "Home") {
                // View and Zoom collapse: Zoom opened beside the collapsed View would take the large
                // buttons of the groups on its left, which keep them.
                EXPECT_TRUE(
                    dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar("BarManagerBarView")->GetControl())
                        ->IsCollapsed());
                EXPECT_TRUE(
                    dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar("BarManagerBarZoom")->GetControl())
                        ->IsCollapsed());
                for (const char* name :
                     {"BarManagerBarClipboard", "BarManagerBarEditing", "BarManagerBarTransport"}) {
                    TovBarItemLinks* links = Bars().Toolbar(name)->ItemLinks();
                    for (int i = 0; i < links->Count(); ++i) {
                        if (!links->Items(i)->ViewLevels.Contains(ivlLargeIconWithText)) continue;
                        EXPECT_EQ(links->Items(i)->Control()->ViewInfo()->GetViewLevel(),
                                  ivlLargeIconWithText)
                            << links->Items(i)->Item()->Caption() << " is not large";
                    }
                }
            }
            if (width == 1000) {
                EXPECT_LT(collapsed, tab->Groups()->Count());
            }
            EXPECT_TRUE(olva::win::SaveWindowPng(
                MainForm->Handle(),
                PicturePath("ribbon/reduced-" + std::string(entry.Caption) + "-" + std::to_string(width))));
        }
    }
}

// Every group of the Home tab stands where it stood before the user went round the other tabs and came
// back, in every look: a toolbar shared with another tab is laid out again for Home's width.
class AppRibbonTabTripTest : public AppRibbonSizesTest, public ::testing::WithParamInterface<TRibbonLook> {};

TEST_P(AppRibbonTabTripTest, TheHomeTabsGroupsStayPutAfterATripRoundTheTabs) {
    RibbonLook = GetParam();
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    for (const int width : {1366, 1920, 1024}) {
        SCOPED_TRACE(width);
        MainForm->Bars().Ribbon().SetActiveTab("Home");
        SetWidth(width);
        const std::string before = Layout("Home");
        for (const char* tab : {"File", "Edit", "Effect", "Noise Reduction", "Bookmark", "Options", "Help"}) {
            MainForm->Bars().Ribbon().SetActiveTab(tab);
            Pump();
        }
        MainForm->Bars().Ribbon().SetActiveTab("Home");
        Pump();
        EXPECT_EQ(Layout("Home"), before) << GetParam().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, AppRibbonTabTripTest, ::testing::ValuesIn(AllRibbonLooks()),
                         [](const ::testing::TestParamInfo<TRibbonLook>& Info) {
                             std::string name = Info.param.Name();
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace app_test
