// Damaged and hostile layouts: whatever the store holds, loading goes on, nothing is raised, every item and
// designed toolbar stays, counts stay bounded by what the store holds, and what was ignored is reported.
#include "LayoutTestSupport.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrUtils.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"

#include <random>

using namespace bars_test;

namespace {

// The constants are section names in the stored layout. Bar0 holds the menu bar and Bar1 the
// standard toolbar; Bar2, written out where it is needed, holds the extra one.
constexpr const char* Main = "MainForm.BarManager1.Main";
constexpr const char* Bar0 = "MainForm.BarManager1.Bar0";
constexpr const char* Bar1 = "MainForm.BarManager1.Bar1";
constexpr const char* Bar1Link0 = "MainForm.BarManager1.Bar1.ItemLink0";
constexpr const char* Bar1Link1 = "MainForm.BarManager1.Bar1.ItemLink1";

int CountOf(const std::string& AText, const std::string& APiece) {
    int count = 0;
    // The search resumes one character further on, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = AText.find(APiece); at != std::string::npos; at = AText.find(APiece, at + 1))
        ++count;
    return count;
}

// StoreValidLayout supplies a good layout text, each test damages it in its own way, and LoadOver
// loads the result and checks the limits that hold for any input. Only the table of damaged values
// adds expectations of its own.
class LayoutDamageTest : public LayoutTest {
protected:
    // The standard layout with the user's usual changes, as stored at exit.
    std::string StoreValidLayout() {
        const std::string file = PathOf("layout.ini");
        TovBarManager* manager = LoadStandard(file);
        StandardParts p = Parts(manager);
        // Both changes depart from the design: the extra toolbar is designed hidden and the first
        // link has no user caption. That lets the checks tell stored values that were applied from
        // designed ones that stayed.
        p.Extra->SetVisible(true);
        p.Standard->ItemLinks()->Items(0)->SetUserCaption("Open it");
        manager->StoreLayoutAtExit();
        manager->Free();
        // Whatever was reported while the good file was made must not count as a report about a
        // damaged one.
        reports.clear();
        return ReadText(file);
    }

    // Loads the standard design over AText and checks what holds for any input.
    TovBarManager* LoadOver(const std::string& AText) {
        const std::string file = PathOf("layout.ini");
        WriteText(file, AText);
        TovBarManager* manager = nullptr;
        // The assignment happens inside the macro, so if loading throws, manager is still null.
        // The test is then marked as failed and the null returned to the caller.
        EXPECT_NO_THROW(manager = LoadStandard(file));
        if (manager == nullptr) return nullptr;
        StandardParts p = Parts(manager);
        EXPECT_TRUE(p.Open && p.Save && p.File) << "every item stays";
        EXPECT_TRUE(p.Menu && p.Standard && p.Extra) << "every designed toolbar stays";
        // Sections in the input bound what can come out of it.
        const int sections = CountOf(AText, "[") + 1;
        EXPECT_LE(manager->Bars()->Count(), 3 + sections);
        int rows = 0;
        for (TovBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom})
            rows += manager->Bars()->DockControls(style)->RowCount();
        // The limit grows with the toolbars actually present and not with stored row numbers:
        // three toolbars allow 8 rows over all four sides.
        EXPECT_LE(rows, 2 + 2 * manager->Bars()->Count());
        for (int i = 0; i < manager->Bars()->Count(); ++i)
            EXPECT_LE(manager->Bars()->GetItem(i)->ItemLinks()->Count(), 2 + sections);
        // The File item has links of its own, which the loop over the toolbars does not reach.
        EXPECT_LE(p.File->ItemLinks()->Count(), 2 + sections);
        // The caller has to free the manager, and does so before the next load writes the same
        // file again.
        return manager;
    }
};

} // namespace

TEST_F(LayoutDamageTest, DamagedValuesAreLeftOutAndReported) {
    const std::string valid = StoreValidLayout();
    // Damage edits the stored file before loading and Check looks at the loaded manager; the name
    // appears in the trace of a failure.
    struct Case {
        const char* Name;
        std::function<void(TMemIniFile&)> Damage;
        std::function<void(TovBarManager*, const StandardParts&)> Check;
    };
    // Each case spoils one thing, and its check shows how far the effect may go. A BarCount of
    // 1000000000, for instance, still gives 3 toolbars, because the number alone brings none into
    // being.
    const Case cases[] = {
        {"huge bar count", [](TMemIniFile& I) { I.WriteString(Main, "BarCount", "1000000000"); },
         [](TovBarManager* M, const StandardParts&) { EXPECT_EQ(M->Bars()->Count(), 3); }},
        {"negative bar count", [](TMemIniFile& I) { I.WriteInteger(Main, "BarCount", -5); },
         [](TovBarManager* M, const StandardParts& P) { EXPECT_FALSE(P.Extra->Visible()) << "as designed"; }},
        {"huge link count", [](TMemIniFile& I) { I.WriteInteger(Bar1, "ItemLinkCount", 2147483647); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Standard->ItemLinks()->Count(), 2); }},
        {"negative link count", [](TMemIniFile& I) { I.WriteInteger(Bar1, "ItemLinkCount", -3); },
         [](TovBarManager*, const StandardParts& P) {
             EXPECT_EQ(LinkNames(P.Standard->ItemLinks()),
                       (std::vector<std::string>{"OpenButton", "SaveButton"}));
             // The stored link carries the caption "Open it", so an empty one proves that these
             // are the designed links and not the stored ones.
             EXPECT_EQ(P.Standard->ItemLinks()->Items(0)->UserCaption(), "") << "the designed links stay";
         }},
        {"missing link count", [](TMemIniFile& I) { I.DeleteKey(Bar1, "ItemLinkCount"); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Standard->ItemLinks()->Count(), 2); }},
        {"row ten to the ninth", [](TMemIniFile& I) { I.WriteInteger(Bar1, "Row", 1000000000); },
         [](TovBarManager* M, const StandardParts& P) {
             // The row number serves as a wish for a position and not as a number of rows to
             // create, so a thousand million must end in at most 5 rows with the toolbar still
             // shown.
             EXPECT_LE(M->Bars()->DockControls(dsTop)->RowCount(), 5);
             EXPECT_TRUE(P.Standard->Visible());
         }},
        {"docking style 42", [](TMemIniFile& I) { I.WriteInteger(Bar1, "DockingStyle", 42); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Standard->DockingStyle(), dsTop); }},
        {"user define Z", [](TMemIniFile& I) { I.WriteString(Bar1Link0, "UserDefine", "Z"); },
         [](TovBarManager*, const StandardParts& P) {
             EXPECT_TRUE(P.Standard->ItemLinks()->Items(0)->UserDefine().empty());
         }},
        {"unknown set bits", [](TMemIniFile& I) { I.WriteString(Bar1Link0, "UserDefine", "F1"); },
         [](TovBarManager*, const StandardParts& P) {
             // Unlike the Z of the case before, F1 can be read as hexadecimal. It is refused for
             // its unknown bits, and the set ends up empty.
             EXPECT_TRUE(P.Standard->ItemLinks()->Items(0)->UserDefine().empty());
         }},
        {"bad hex", [](TMemIniFile& I) { I.WriteString(Bar1Link0, "ViewLevels", "1G"); },
         [](TovBarManager*, const StandardParts& P) {
             // The whole text is refused because of its G. Reading just the leading 1 would not
             // give this full set of five levels.
             EXPECT_EQ(P.Standard->ItemLinks()->Items(0)->ViewLevels,
                       (TovBarItemViewLevels{ivlLargeIconWithText, ivlLargeControlOnly, ivlSmallIconWithText,
                                             ivlSmallIcon, ivlControlOnly}));
         }},
        {"paint style 9",
         [](TMemIniFile& I) {
             I.WriteString(Bar1Link1, "UserDefine", "04");
             I.WriteInteger(Bar1Link1, "UserPaintStyle", 9);
         },
         [](TovBarManager*, const StandardParts& P) {
             // A number outside the known styles falls back to psStandard and is not carried into
             // the enumeration as it is.
             EXPECT_EQ(P.Standard->ItemLinks()->Items(1)->UserPaintStyle(), psStandard);
         }},
        {"foreign dock path", [](TMemIniFile& I) { I.WriteString(Bar1, "DockControl", "OpenButton"); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Standard->DockControl(), nullptr); }},
        {"foreign form path",
         [](TMemIniFile& I) { I.WriteString(Bar1, "DockedDockControl", "MainForm.BarManager1"); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Standard->DockedDockControl(), nullptr); }},
        {"tiny floating size",
         [](TMemIniFile& I) { I.WriteInteger("MainForm.BarManager1.Bar2", "FloatClientWidth", 3); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Extra->FloatClientWidth(), 120); }},
        {"far away",
         [](TMemIniFile& I) { I.WriteInteger("MainForm.BarManager1.Bar2", "FloatLeft", -2000000000); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_EQ(P.Extra->FloatLeft(), 300); }},
        {"garbled visibility", [](TMemIniFile& I) { I.WriteString(Bar0, "Visible", "yes"); },
         [](TovBarManager*, const StandardParts& P) { EXPECT_TRUE(P.Menu->Visible()) << "as designed"; }},
        {"menu animations 42", [](TMemIniFile& I) { I.WriteInteger(Main, "MenuAnimations", 42); },
         [](TovBarManager* M, const StandardParts&) { EXPECT_EQ(M->MenuAnimations, maNone); }},
        {"swapped captions",
         [](TMemIniFile& I) {
             // Each caption is still borne by the other toolbar when the first of them is read, so
             // a test for duplicates made one toolbar at a time would refuse a valid exchange.
             // Both new captions must arrive.
             I.WriteString(Bar0, "Caption", "Standard");
             I.WriteString(Bar1, "Caption", "Menu");
         },
         [](TovBarManager*, const StandardParts& P) {
             EXPECT_EQ(P.Menu->Caption(), "Standard");
             EXPECT_EQ(P.Standard->Caption(), "Menu");
         }},
        {"one caption twice", [](TMemIniFile& I) { I.WriteString(Bar1, "Caption", "Menu"); },
         [](TovBarManager*, const StandardParts& P) {
             // The menu bar keeps the caption and the standard toolbar falls back to its designed
             // one, so the two stay distinct.
             EXPECT_EQ(P.Menu->Caption(), "Menu");
             EXPECT_EQ(P.Standard->Caption(), "Standard");
         }},
        {"empty item name", [](TMemIniFile& I) { I.WriteString(Bar1Link0, "ItemName", ""); },
         [](TovBarManager*, const StandardParts& P) {
             // Only the link without a name is dropped; the one after it still loads.
             EXPECT_EQ(LinkNames(P.Standard->ItemLinks()), std::vector<std::string>{"SaveButton"});
         }},
        {"missing section", [](TMemIniFile& I) { I.EraseSection(Bar1); },
         [](TovBarManager*, const StandardParts& P) {
             EXPECT_TRUE(P.Standard->Visible());
             EXPECT_EQ(P.Standard->ItemLinks()->Count(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reports left by the previous case would otherwise satisfy the check for this one.
        reports.clear();
        const std::string file = PathOf("damaged.ini");
        // Each case starts again from the undamaged text, so the damage does not add up.
        WriteText(file, valid);
        {
            // TMemIniFile keeps its changes in memory until UpdateFile writes them, so that call
            // must come before the file is read back. The block ends the object's life before the
            // loading starts.
            TMemIniFile ini(file);
            c.Damage(ini);
            ini.UpdateFile();
        }
        // LoadOver writes the text to layout.ini and loads that; damaged.ini serves only for the
        // editing.
        TovBarManager* manager = LoadOver(ReadText(file));
        ASSERT_NE(manager, nullptr);
        c.Check(manager, Parts(manager));
        // The exchange of captions is the one case in which every stored value is usable, so
        // nothing has to be reported.
        if (std::string(c.Name) != "swapped captions") {
            EXPECT_FALSE(reports.empty()) << "what was ignored is reported";
        }
        manager->Free();
    }
}

TEST_F(LayoutDamageTest, TruncatedAndGarbageFilesLeaveTheDesign) {
    const std::string valid = StoreValidLayout();
    // The fixed seed produces the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random() & 0xFF);
    // Two texts break off at different places, one is pure noise, and the last announces three
    // toolbars without a single section for them.
    for (const std::string& text : {valid.substr(0, valid.size() / 2), valid.substr(0, valid.size() / 3 + 7),
                                    garbage, std::string("[MainForm.BarManager1.Main]\r\nBarCount=3\r\n")}) {
        // The length is printed with a failure and tells which of the texts was loading.
        SCOPED_TRACE(text.size());
        TovBarManager* manager = LoadOver(text);
        manager->Free();
    }
}

TEST_F(LayoutDamageTest, AFixedSeedMutationLoopNeverCostsTheUserAnything) {
    const std::string valid = StoreValidLayout();
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < valid.size();) {
        std::size_t end = valid.find('\n', start);
        // A last line without a line break ends at the last character. For "a\nb" the pieces are
        // "a\n" and "b", after which start equals the size and the loop ends. Each piece keeps its
        // break, so joining them gives back the original text.
        if (end == std::string::npos) end = valid.size() - 1;
        lines.push_back(valid.substr(start, end + 1 - start));
        start = end + 1;
    }
    // Many of these are valid under one key and wrong under another: names of toolbars and items,
    // the limits of a 32-bit integer, control bytes, and hexadecimal in the Pascal and C
    // spellings.
    const std::vector<std::string> values = {
        "",   "-1",  "0",        "1",    "2147483647", "-2147483648", "1000000000", "Z",         "0F",
        "FF", "abc", "Standard", "Menu", "MainForm",   "OpenButton",  "\x01\x02",   "$7FFFFFFF", "0x10"};
    // The generator is seeded once for all rounds, so the rounds differ yet repeat from run to
    // run. A round cannot be replayed alone, because its numbers depend on those drawn before it.
    std::mt19937 random(20130104);
    for (int round = 0; round < 250; ++round) {
        std::vector<std::string> mutated = lines;
        // Gives 1 to 4 changes. The same line may be drawn more than once, and a draw that does
        // not fit its line changes nothing.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int change = 0; change < changes && !mutated.empty(); ++change) {
            std::string& line = mutated[random() % mutated.size()];
            switch (random() % 5) {
            case 0: // a value replaced
                // Section headers and other lines without an equals sign are left alone. The
                // replacement drops everything after the sign, including the line break, which is
                // why one is added again.
                if (std::size_t eq = line.find('='); eq != std::string::npos)
                    line = line.substr(0, eq + 1) + values[random() % values.size()] + "\r\n";
                break;
            case 1: // a line lost
                // The emptied string stays in the vector and adds nothing to the text, so later
                // draws in this round can meet it and must cope with an empty line.
                line.clear();
                break;
            case 2: // a line twice
                // The piece contains its own line break, so doubling it repeats a key or a section
                // header as a line of its own.
                line += line;
                break;
            case 3: // a byte flipped
                // The test for emptiness prevents a remainder by zero. One bit changes, which can
                // also hit a bracket, an equals sign or a line break and so alter the structure of
                // the file.
                if (!line.empty()) line[random() % line.size()] ^= static_cast<char>(1 << (random() % 8));
                break;
            default: // a section renumbered
                if (std::size_t at = line.find("Bar"); at != std::string::npos && at + 3 < line.size())
                    line[at + 3] = static_cast<char>('0' + random() % 10);
                break;
            }
        }
        std::string text;
        for (const std::string& line : mutated)
            text += line;
        // Names the failing round, including for the checks made inside LoadOver, which does most
        // of the checking here.
        SCOPED_TRACE(round);
        TovBarManager* manager = LoadOver(text);
        ASSERT_NE(manager, nullptr);
        manager->Free();
    }
}
