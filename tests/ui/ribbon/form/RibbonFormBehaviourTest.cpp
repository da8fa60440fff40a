// The ribbon form's caption text, layout adjustment, key preview and action updates.
#include "RibbonFormTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

#include <cstring>
#include <string>

using namespace ribbon_form_test;

namespace {

class RibbonFormBehaviourTest : public RibbonFormTest {};

TEST_F(RibbonFormBehaviourTest, TheTextIsAnsweredFromTheFormsCopyAndTruncated) {
    MakeForm();
    const std::string caption = "OLVA Audio Editor";
    ASSERT_EQ(form->CaptionText(), caption);
    EXPECT_EQ(SendMessage(FormHandle(), WM_GETTEXTLENGTH, 0, 0), LRESULT(caption.size()));
    struct Case {
        int Buffer;
        const char* Expected;
        LRESULT Copied;
    };
    const Case cases[] = {
        {0, "untouched", 0},           {1, "", 0}, {5, "OLVA", 4}, {18, "OLVA Audio Editor", 17},
        {64, "OLVA Audio Editor", 17},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::strcpy(buffer, "untouched");
        EXPECT_EQ(SendMessage(FormHandle(), WM_GETTEXT, c.Buffer, reinterpret_cast<LPARAM>(buffer)), c.Copied)
            << c.Buffer;
        EXPECT_STREQ(buffer, c.Expected) << c.Buffer;
    }
}

TEST_F(RibbonFormBehaviourTest, TheTaskBarTitleFollowsTheRibbonsCaption) {
    MakeForm();
    ribbon->SetDocumentName("Interview take 3.wav");
    Pump();
    EXPECT_EQ(WindowText(), "Interview take 3.wav - OLVA Audio Editor");
    form->SetCaption("Sound Editor");
    Pump();
    EXPECT_EQ(WindowText(), "Interview take 3.wav - Sound Editor");
    // The form itself still answers its own caption.
    char buffer[64] = {};
    SendMessage(FormHandle(), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "Sound Editor");
}

TEST_F(RibbonFormBehaviourTest, MovingTheLayoutFollowsTheAnchors) {
    MakeForm();
    struct Case {
        TAnchors Anchors;
        TAlign Align;
        int Top, Height;
    };
    const Case cases[] = {
        {{akLeft, akTop}, alNone, 150 + 30, 100},   {{akLeft, akTop, akBottom}, alNone, 150, 100 + 30},
        {{akLeft, akBottom}, alNone, 150, 100},     {{akLeft}, alNone, 150 + 30, 100},
        {{akLeft, akTop}, alCustom, 150 + 30, 100},
    };
    std::vector<TPanel*> panels;
    for (const Case& c : cases) {
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetAnchors(c.Anchors);
        panel->SetAlign(c.Align);
        panel->SetBounds(20 + 60 * int(panels.size()), 150, 50, 100);
        panels.push_back(panel);
    }
    const int ribbonTop = ribbon->Top();
    form->MoveControlsBy(30);
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->Top(), cases[i].Top) << i;
        EXPECT_EQ(panels[i]->Height(), cases[i].Height) << i;
    }
    // Aligned controls keep their place.
    EXPECT_EQ(ribbon->Top(), ribbonTop);
    form->MoveControlsBy(0);
    EXPECT_EQ(panels[0]->Top(), 180);
}

TEST_F(RibbonFormBehaviourTest, CtrlF1ReachesTheRibbonThroughKeyPreview) {
    MakeForm();
    ASSERT_TRUE(form->KeyPreview());
    ASSERT_TRUE(ribbon->ShowTabGroups());
    auto ctrlF1 = [this] {
        olva::win::InjectKey(VK_CONTROL, true);
        olva::win::InjectKey(VK_F1, true);
        olva::win::InjectKey(VK_F1, false);
        olva::win::InjectKey(VK_CONTROL, false);
        Pump();
    };
    ctrlF1();
    EXPECT_FALSE(ribbon->ShowTabGroups());
    ctrlF1();
    EXPECT_TRUE(ribbon->ShowTabGroups());
    // F1 alone is not the ribbon's.
    Key(VK_F1);
    EXPECT_TRUE(ribbon->ShowTabGroups());
    // Without key preview the ribbon does not see the form's keys.
    form->SetKeyPreview(false);
    ctrlF1();
    EXPECT_TRUE(ribbon->ShowTabGroups());
}

// An action that updates panels only, and remembers which.
class TPanelAction : public TBasicAction {
public:
    using TBasicAction::TBasicAction;
    std::vector<TObject*> Updated;
    bool HandlesTarget(TObject* Target) override { return dynamic_cast<TPanel*>(Target) != nullptr; }
    void UpdateTarget(TObject* Target) override { Updated.push_back(Target); }
};

TEST_F(RibbonFormBehaviourTest, ActionsUpdateAgainstTheTargetTheGroupsPopupSet) {
    MakeForm();
    auto* first = new TPanel(form);
    first->SetParent(form);
    first->SetBounds(10, 200, 50, 50);
    auto* second = new TPanel(form);
    second->SetParent(form);
    second->SetBounds(70, 200, 50, 50);
    TPanelAction action(form);
    // Without a target: the first visible child that handles it, depth first.
    EXPECT_EQ(form->Perform(CM_ACTIONUPDATE, 0, reinterpret_cast<LPARAM>(&action)), 1);
    ASSERT_EQ(action.Updated.size(), 1u);
    EXPECT_EQ(action.Updated[0], first);
    // With a target only the target is asked, and the update counts as done whatever it answers.
    form->SetActionUpdateTarget(second);
    action.Updated.clear();
    EXPECT_EQ(form->Perform(CM_ACTIONUPDATE, 0, reinterpret_cast<LPARAM>(&action)), 1);
    ASSERT_EQ(action.Updated.size(), 1u);
    EXPECT_EQ(action.Updated[0], second);
    form->SetActionUpdateTarget(ribbon);
    action.Updated.clear();
    EXPECT_EQ(form->Perform(CM_ACTIONUPDATE, 0, reinterpret_cast<LPARAM>(&action)), 1);
    EXPECT_TRUE(action.Updated.empty());
    // A freed target is forgotten.
    form->SetActionUpdateTarget(second);
    delete second;
    EXPECT_EQ(form->ActionUpdateTarget(), nullptr);
}

} // namespace

namespace {

TEST_F(RibbonFormBehaviourTest, ShowingMaximizedActivatesOnceTheRibbonIsVisible) {
    MakeForm(TFormSetup{.Show = false});
    std::vector<bool> ribbonVisibleAtActivate;
    form->OnMessage = [&](const TMessage& AMessage) {
        if (AMessage.Msg == CM_ACTIVATE)
            ribbonVisibleAtActivate.push_back(ribbon->HandleAllocated() && IsWindowVisible(ribbon->Handle()));
    };
    form->SetWindowState(wsMaximized);
    form->Show();
    Pump();
    form->OnMessage = nullptr;
    // Shown maximized at once (the state given before the first showing holds).
    ASSERT_TRUE(IsZoomed(FormHandle()));
    EXPECT_EQ(form->WindowState(), wsMaximized);
    // The activation the form acts on (the last one) comes with the ribbon on screen.
    if (!ribbonVisibleAtActivate.empty()) {
        EXPECT_TRUE(ribbonVisibleAtActivate.back());
    }
    EXPECT_TRUE(IsWindowVisible(ribbon->Handle()));
}

} // namespace
