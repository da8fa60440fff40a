// The buttons drawn as dots beside a folder's field are named for a screen reader by what they browse
// for, not read out as "...".
#include "platform/vcl/Button.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "source/GlobalVars.h"
#include "source/batch/BatchConverterForm.h"
#include "source/dialogs/OptionsForm.h"
#include "source/markers/ExportRegionForm.h"
#include "tests/source/AppTestSupport.h"

#include <functional>
#include <memory>

namespace app_test {

// Builds three dialogs one after another and checks what the accessibility layer reports for the
// browse button in each. A table pairs each dialog with a maker function and the expected name,
// and one loop runs the same checks on each row. The fixture drops the accessibility elements
// before the base class tears down.
class BrowseButtonNamesTest : public AppTest {
protected:
    void TearDown() override {
        olva::a11y::ForgetControlElements();
        AppTest::TearDown();
    }
};

TEST_F(BrowseButtonNamesTest, DotsBesideAFolderAreNamedByTheFolderTheyBrowseFor) {
    StartApp();
    struct TCase {
        const char* Dialog;
        // Returns the form as its owner and hands the button out through the reference, since the
        // forms keep it under different members (ButtonBrowse, ButtonFolder).
        std::function<std::unique_ptr<TForm>(TButton*&)> Make;
        const char* Name;
    };
    const TCase cases[] = {
        {"Options",
         [](TButton*& AButton) {
             auto form = std::make_unique<TOptionsForm>(nullptr, GlobalVars(), [] {});
             AButton = form->ButtonBrowse;
             return form;
         },
         "Browse for Audio Working Folder"},
        {"Export Region(s)",
         [](TButton*& AButton) {
             auto form = std::make_unique<TExportRegionForm>(nullptr, GlobalVars());
             AButton = form->ButtonBrowse;
             return form;
         },
         "Browse for Export Folder"},
        {"Batch Converter",
         [](TButton*& AButton) {
             auto form = std::make_unique<TBatchConverterForm>(nullptr, GlobalVars());
             AButton = form->ButtonFolder;
             return form;
         },
         "Browse for Output Folder"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dialog);
        TButton* button = nullptr;
        // Held until the end of the pass, so the raw button pointer stays usable in the checks
        // below.
        std::unique_ptr<TForm> form = c.Make(button);
        ASSERT_NE(button, nullptr);
        // The dots stay on the screen; the reader hears the words.
        EXPECT_EQ(button->Caption(), "...");
        olva::a11y::TAccessibleElement* element = olva::a11y::ElementOfControl(button);
        EXPECT_EQ(element->Role(), olva::a11y::TRole::PushButton);
        EXPECT_EQ(element->Name(), c.Name);
        // Any description fails the row: the name alone must say what is browsed for.
        EXPECT_EQ(element->Description(), "");
    }
}

} // namespace app_test
