// Each standard control that shows a text, given one of a megabyte: the window's caption, a list view
// item, a list box item, a drop-down list, an edit box, a status bar panel, a tree node, a word-wrapped
// label. A repaint of the form costs a few measures of the text at most, however many controls hold it,
// and the picture of them all is left to look at.
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinStyles.h"

#include <gtest/gtest.h>

#include <functional>

namespace long_text_controls_test {

class LongTextControlsTest : public stdctrls_test::StdCtrlsTest {};

TEST_F(LongTextControlsTest, AMegabyteOfTextInEachControlRepaintsAtOnce) {
    std::string text;
    while (text.size() < 1024 * 1024)
        text += "A very long text ";
    const struct {
        const char* What;
        std::function<void(const std::string&)> Make;
    } controls[] = {
        {"the caption", [&](const std::string& t) { form->SetCaption(t); }},
        {"a list view item",
         [&](const std::string& t) {
             auto* list = new TListView(form);
             list->SetBounds(10, 10, 300, 60);
             list->SetViewStyle(vsReport);
             list->Columns()->Add()->SetWidth(280);
             list->SetParent(form);
             list->Items()->Add()->SetCaption(t);
         }},
        {"a list box item",
         [&](const std::string& t) {
             auto* list = new TListBox(form);
             list->SetBounds(10, 80, 300, 40);
             list->SetParent(form);
             list->Items()->Add(t);
         }},
        {"a drop-down list",
         [&](const std::string& t) {
             auto* combo = new TComboBox(form);
             combo->SetBounds(10, 130, 300, 21);
             combo->SetStyle(csDropDownList);
             combo->SetParent(form);
             combo->Items()->Add(t);
             combo->SetItemIndex(0);
         }},
        {"an edit box",
         [&](const std::string& t) {
             auto* edit = new TEdit(form);
             edit->SetBounds(10, 160, 300, 21);
             edit->SetParent(form);
             edit->SetText(t);
         }},
        {"a tree node",
         [&](const std::string& t) {
             auto* tree = new TTreeView(form);
             tree->SetBounds(10, 190, 300, 40);
             tree->SetParent(form);
             tree->Items()->Add(nullptr, t);
         }},
        {"a word-wrapped label",
         [&](const std::string& t) {
             auto* label = new TLabel(form);
             label->SetAutoSize(false);
             label->SetWordWrap(true);
             label->SetBounds(10, 240, 300, 40);
             label->SetParent(form);
             label->SetCaption(t);
         }},
        {"a status bar panel",
         [&](const std::string& t) {
             auto* status = new TStatusBar(form);
             status->SetParent(form);
             status->Panels()->Add()->SetText(t);
             status->Panels()->Items(0)->SetWidth(200);
         }},
    };
    ShowForm();
    form->SetBounds(100, 100, 340, 360);
    for (const auto& control : controls) {
        control.Make(text);
        Pump();
        const std::uint64_t before = GdiMeasuredCharacters();
        ::RedrawWindow(form->Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        // Every control made so far holds the text, yet all of them together cost a few measures of it:
        // a line cut or drawn from the left is read only as far as it shows; the edit box's run, the tree
        // node's width and the label's wrapping take one measure each.
        EXPECT_LE(GdiMeasuredCharacters() - before, 4 * text.size() + text.size() / 2) << control.What;
    }
    EXPECT_TRUE(
        olva::win::SaveWindowPng(form->Handle(), stdctrls_test::TestOutDir() + "/long-text-controls.png"));
}

} // namespace long_text_controls_test
