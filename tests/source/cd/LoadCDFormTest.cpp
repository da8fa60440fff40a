// The CD dialog and the match dialog over simulated drives and a scripted database server: listing
// the drives and audio tracks, naming them from the database, the failures on the way, and pictures
// of both dialogs.
#include "cd/Cddb.h"
#include "net/HttpProt.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/cd/CddbEmailForm.h"
#include "source/cd/LoadCD.h"
#include "source/cd/MultiFoundCDDB.h"
#include "tests/cd/SimulatedCDDevice.h"
#include "tests/net/HttpTestClient.h"
#include "tests/net/HttpTestServer.h"
#include "tests/net/SocketTestSupport.h"
#include "tests/net/TestResolver.h"
#include "tests/source/cd/CDDialogTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace load_cd_form_test {

using namespace cd_test;
using http_test::Response;
using http_test::THttpTestServer;
using http_test::TReply;

// Twelve audio tracks of 200 s from 2 s, then a data track.
std::vector<std::uint8_t> EnhancedDisc() {
    std::vector<TSimTrack> tracks;
    for (int i = 0; i < 12; ++i)
        tracks.push_back({(2 + 200 * i) * 75 - LeadInFrames});
    tracks.push_back({(2 + 200 * 12) * 75 + 11400, false});
    return RawToc(1, tracks, 3000 * 75);
}

TReply Text(const std::string& body) {
    return {Response("200 OK", "Content-Type: text/plain\r\n", body, "HTTP/1.0"), true};
}

std::string Entry() {
    std::string entry =
        "210 rock 8a0a8f0d CD database entry follows\r\n# xmcd\r\n#\r\n# Track frame offsets:\r\n";
    for (int i = 0; i < 13; ++i)
        entry += "#\t" + std::to_string((2 + 200 * i) * 75) + "\r\n";
    entry += "#\r\n# Disc length: 3002 seconds\r\n#\r\n# Revision: 2\r\n#\r\n"
             "DISCID=8a0a8f0d\r\nDTITLE=Some Artist / Some Album\r\n";
    const char* titles[] = {"Morning Light", "Harbour Walk", "Paper Boats", "The Long Road", "Quiet Street",
                            "Night Train",   "Sixth Floor",  "Blue Hour",   "Letters",       "Open Window",
                            "Slow River",    "Last Dance",   "Data"};
    for (int i = 0; i < 13; ++i)
        entry += "TTITLE" + std::to_string(i) + "=" + titles[i] + "\r\n";
    entry += "EXTD=\r\n";
    for (int i = 0; i < 13; ++i)
        entry += "EXTT" + std::to_string(i) + "=\r\n";
    return entry + "PLAYORDER=\r\n.\r\n";
}

class LoadCDForm : public cd_dialog_test::CDDialogTest {
protected:
    void SetUp() override {
        CDDialogTest::SetUp();
        // A user who gave an address already; the tests of asking for one clear it.
        GlobalVars().CddbEmail = "user@example.org";
        Application()->OnException =
            TExceptionEvent([this](TObject*, Exception& E) { errors.push_back(E.Message()); }, this);
    }
    void TearDown() override {
        if (form != nullptr) delete form;
        form = nullptr;
        CDDialogTest::TearDown();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    void MakeForm() {
        form = TCustomForm::New<TLoadCDForm>(nullptr);
        form->SetLeft(200);
        form->SetTop(150);
        form->OnMessageBox = [this](const std::string& Text, UINT Flags) {
            boxes.push_back(Text);
            boxIcons.push_back(Flags & 0xF0); // the icon bits
            return IDOK;
        };
        Pump();
    }
    void UseServer(const THttpTestServer& server) {
        GlobalVars().CddbServerAddr = "127.0.0.1";
        GlobalVars().CddbServerPort = server.Port();
        GlobalVars().CddbServerPath = "/~cddb/cddb.cgi";
    }
    void Pump() { Application()->ProcessMessages(); }
    bool PumpUntil(const std::function<bool()>& done) {
        return net_test::PumpUntil([&] {
            Pump();
            return done();
        });
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < form->ListViewTracks->Items()->Count(); ++i)
            captions.push_back(form->ListViewTracks->Items()->Item(i)->Caption());
        return captions;
    }
    // The modal dialog of that class that is up, or null.
    template <class TDialog> static TDialog* ModalDialog() {
        TDialog* found = nullptr;
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (auto* f = dynamic_cast<TDialog*>(Screen()->Forms(i));
                f != nullptr && f->FormState().Contains(fsModal))
                found = f;
        return found;
    }
    static void KeepPicture(HWND Window, const std::string& Name) {
        std::filesystem::create_directories(OutDir());
        olva::win::SaveWindowPng(Window, OutDir() + "/" + Name);
    }
    // The disc looked up on `server`, the match dialog answered with line `answer` (its picture kept when
    // named): done once the titles came.
    void LookUpChoosing(const THttpTestServer& server, int answer, const std::string& picture = "") {
        UseServer(server);
        sim.AddDrive(EnhancedDisc());
        MakeForm();
        AnswerMatches(answer, picture);
        form->Actionfreecddb->Execute();
        ASSERT_TRUE(PumpUntil([&] { return Captions()[0] != "Track - 01"; }));
        Application()->OnIdle = nullptr;
    }
    // Answers the match dialog when it comes up: `answer` is the line to choose, -1 for none of them
    // (Cancel), -2 for OK with no line chosen.
    void AnswerMatches(int answer, const std::string& picture = "") {
        Application()->OnIdle = TIdleEvent(
            [this, answer, picture](TObject*, bool& Done) {
                Done = false;
                TMatchForm* match = ModalDialog<TMatchForm>();
                if (match == nullptr || match->ModalResult() != mrNone) return;
                EXPECT_TRUE(match->Visible());
                Pump();
                offered.clear();
                for (int i = 0; i < match->LstMatches->Items()->Count(); ++i)
                    offered.push_back(match->LstMatches->Items()->Strings(i));
                if (answer >= 0 || answer == -2) match->LstMatches->SetItemIndex(std::max(answer, -1));
                if (!picture.empty()) KeepPicture(match->Handle(), picture);
                match->SetModalResult(answer >= 0 || answer == -2 ? mrOk : mrCancel);
            },
            this);
    }
    // Answers the e-mail dialog each time it is up and waiting: types the next of `answers` and presses
    // OK ("<cancel>" presses Cancel); the dialog's reason is kept in `asked`.
    void AnswerEmail(std::vector<std::string> answers, const std::string& picture = "") {
        Application()->OnIdle = TIdleEvent(
            [this, answers, picture](TObject*, bool& Done) {
                Done = false;
                TCddbEmailForm* ask = ModalDialog<TCddbEmailForm>();
                if (ask == nullptr || ask->ModalResult() != mrNone || emailAnswers >= answers.size()) return;
                Pump();
                asked.push_back(ask->LabelWhy->Caption());
                const std::string& answer = answers[emailAnswers++];
                if (!picture.empty() && emailAnswers == 1) {
                    ask->EditEmail->SetText("ann@example.org");
                    Pump();
                    KeepPicture(ask->Handle(), picture);
                }
                if (answer == "<cancel>") {
                    ask->SetModalResult(mrCancel);
                    return;
                }
                ask->EditEmail->SetText(answer);
                ask->ButtonOK->Click();
            },
            this);
    }
    // A field of a request's line, up to `End`.
    static std::string Field(const std::string& Request, const std::string& Name, char End) {
        const std::string line = http_test::RequestLine(Request);
        const auto start = line.find("&" + Name + "=") + Name.size() + 2;
        return line.substr(start, line.find(End, start) - start);
    }
    // The hello of a request: "user+host+client+version".
    static std::string Hello(const std::string& Request) { return Field(Request, "hello", '&'); }
    static std::string Level(const std::string& Request) { return Field(Request, "proto", ' '); }
    static std::string OutDir() { return std::string(OLVA_TEST_OUT_DIR) + "/cd"; }
    std::size_t emailAnswers = 0;
    std::vector<std::string> asked;

    TLoadCDForm* form = nullptr;
    std::vector<std::string> boxes, offered, errors;
    std::vector<UINT> boxIcons;
};

std::vector<std::string> TrackNames(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back((i < 10 ? "Track - 0" : "Track - ") + std::to_string(i));
    return names;
}

TEST_F(LoadCDForm, WithNoDriveTheListIsEmptyAndNothingIsLoaded) {
    MakeForm();
    EXPECT_EQ(form->Caption(), "Load Audio CD Track(s)");
    EXPECT_EQ(form->ClientWidth(), 370);
    EXPECT_EQ(form->ClientHeight(), 404);
    EXPECT_EQ(form->ComboBoxCDROM->Items()->Count(), 0);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(form->LabelConnect->Visible());
}

TEST_F(LoadCDForm, ListsTheDrivesAndTheAudioTracksByNumber) {
    sim.AddDrive(EnhancedDisc());
    sim.AddDrive();
    MakeForm();
    EXPECT_TRUE(form->Visible());
    ASSERT_EQ(form->ComboBoxCDROM->Items()->Count(), 2);
    EXPECT_EQ(form->ComboBoxCDROM->Items()->Strings(1), "CD-ROM 2");
    EXPECT_EQ(Captions(), TrackNames(12)); // the data track is not listed
    EXPECT_TRUE(boxes.empty());

    form->ActionList->UpdateAction(form->ActionLoad);
    EXPECT_FALSE(form->ActionLoad->Enabled());
    form->ListViewTracks->SetItemIndex(11);
    form->ActionList->UpdateAction(form->ActionLoad);
    EXPECT_TRUE(form->ActionLoad->Enabled());
    ASSERT_NE(form->SelectedItem(), nullptr);
    EXPECT_EQ(form->SelectedItem()->TrackIndex, 11);
    EXPECT_EQ(form->SelectedItem()->Title, "Track - 12");

    // The empty drive is no audio disc.
    form->ComboBoxCDROM->SetItemIndex(1);
    form->ComboBoxCDROMChange(form->ComboBoxCDROM);
    EXPECT_TRUE(Captions().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "No Audio Disc have been detected. If you do have an Audio-CD inserted but see this message "
              "please read the Help topic relating to Loading CD Tracks.");
}

TEST_F(LoadCDForm, ADataDiscIsNoAudioDiscAndTheLookupDoesNothing) {
    THttpTestServer server([](int, const std::string&) { return Text("202 No match\r\n"); });
    UseServer(server);
    sim.AddDrive(RawToc(1, {{0, false}}, 30000));
    MakeForm();
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(boxes.size(), 1u);
    form->Actionfreecddb->Execute();
    net_test::PumpFor(50);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(form->Timer->Enabled());
}

TEST_F(LoadCDForm, SeveralMatchesAreOfferedAndTheChosenEntryNamesTheTracks) {
    THttpTestServer server([](int index, const std::string&) {
        if (index == 0)
            return Text("211 Found inexact matches, list follows (until terminating `.')\r\n"
                        "misc 8a0a8f0c Other Artist / Other Album\r\n"
                        "rock 8a0a8f0d Some Artist / Some Album\r\n"
                        "jazz 7b0a8f0d Some Artist / Some Album (Live)\r\n.\r\n");
        return Text(Entry());
    });
    UseServer(server);
    sim.AddDrive(EnhancedDisc());
    MakeForm();
    AnswerMatches(1, "match-dialog.png");
    form->Actionfreecddb->Execute();
    EXPECT_TRUE(form->Timer->Enabled());
    EXPECT_TRUE(form->LabelConnect->Visible());
    ASSERT_TRUE(PumpUntil([&] { return Captions()[0] != "Track - 01"; }));
    Application()->OnIdle = nullptr;
    EXPECT_EQ(offered, (std::vector<std::string>{"Other Artist / Other Album - misc",
                                                 "Some Artist / Some Album - rock",
                                                 "Some Artist / Some Album (Live) - jazz"}));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[1].text.find("cmd=cddb+read+rock+8a0a8f0d"), std::string::npos);
    const std::vector<std::string> names{"Morning Light", "Harbour Walk", "Paper Boats", "The Long Road",
                                         "Quiet Street",  "Night Train",  "Sixth Floor", "Blue Hour",
                                         "Letters",       "Open Window",  "Slow River",  "Last Dance"};
    EXPECT_EQ(Captions(), names);
    form->ListViewTracks->SetItemIndex(3);
    EXPECT_EQ(form->SelectedItem()->Title, "The Long Road");
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_FALSE(form->LabelConnect->Visible());
    EXPECT_EQ(form->Actionfreecddb->Caption(), "freecddb");
    EXPECT_TRUE(boxes.empty());
    form->UpdateActions();
    Pump();
    std::filesystem::create_directories(OutDir());
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), OutDir() + "/cd-dialog-named-tracks.png"));
}

// Matches and titles written in Windows-1252, Latin-1 and UTF-8, each line in its own, behind a UTF-8
// byte order mark: the match dialog and the track list show the characters the submitters typed.
TEST_F(LoadCDForm, TitlesInTheEncodingsSubmittersUseAreShownAsTyped) {
    const std::string bom = "\xEF\xBB\xBF";
    // Sent, then shown: Windows-1252 punctuation, Latin-1 letters, UTF-8, and the five bytes code page
    // 1252 leaves unassigned.
    const std::vector<std::pair<std::string, std::string>> titles{
        {"Don\x92t Stop", "Don\xE2\x80\x99t Stop"},
        {"\x93Quoted\x94 and \x91single\x92",
         "\xE2\x80\x9CQuoted\xE2\x80\x9D and \xE2\x80\x98single\xE2\x80\x99"},
        {"1999\x96"
         "2001 \x97 Live",
         "1999\xE2\x80\x93"
         "2001 \xE2\x80\x94 Live"},
        {"Wait for it\x85", "Wait for it\xE2\x80\xA6"},
        {"Five \x80", "Five \xE2\x82\xAC"},
        {"J\xF3ga", "J\xC3\xB3ga"},
        {"Caf\xE9 au lait", "Caf\xC3\xA9 au lait"},
        {"Stra\xDF"
         "e",
         "Stra\xC3\x9F"
         "e"},
        {"Bj\xC3\xB6rk\xE2\x80\x99s Song", "Bj\xC3\xB6rk\xE2\x80\x99s Song"},
        {"\xC3\x89t\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC", "\xC3\x89t\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC"},
        {"Na\xC3\xAFve", "Na\xC3\xAFve"},
        {"Odd \x81\x8D\x8F\x90\x9D", "Odd \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    };
    std::string entry = Entry();
    const char* plain[] = {"Morning Light", "Harbour Walk", "Paper Boats", "The Long Road",
                           "Quiet Street",  "Night Train",  "Sixth Floor", "Blue Hour",
                           "Letters",       "Open Window",  "Slow River",  "Last Dance"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string from = "=" + std::string(plain[i]) + "\r\n";
        entry.replace(entry.find(from), from.size(), "=" + titles[i].first + "\r\n");
    }
    const std::string utf8Title = "DTITLE=Bj\xC3\xB6rk / D\xC3\xA9"
                                  "but\r\n";
    entry.replace(entry.find("DTITLE="),
                  entry.find("\r\n", entry.find("DTITLE=")) + 2 - entry.find("DTITLE="), utf8Title);
    THttpTestServer server([&](int index, const std::string&) {
        if (index == 0)
            return Text(bom + "211 Found inexact matches, list follows (until terminating `.')\r\n"
                              "misc 8a0a8f0c The Band / Don\x92t Stop\x85 \x80 1999\x96"
                              "2001\r\n"
                              "folk 8a0a8f0b Les Caf\xE9s / D\xE9j\xE0 vu\r\n"
                              "rock 8a0a8f0d Bj\xC3\xB6rk / D\xC3\xA9"
                              "but\r\n.\r\n");
        return Text(bom + entry);
    });
    ASSERT_NO_FATAL_FAILURE(LookUpChoosing(server, 2, "match-dialog-encodings.png"));
    EXPECT_EQ(offered, (std::vector<std::string>{
                           "The Band / Don\xE2\x80\x99t Stop\xE2\x80\xA6 \xE2\x82\xAC 1999\xE2\x80\x93"
                           "2001 - misc",
                           "Les Caf\xC3\xA9s / D\xC3\xA9j\xC3\xA0 vu - folk",
                           "Bj\xC3\xB6rk / D\xC3\xA9"
                           "but - rock"}));
    std::vector<std::string> shown;
    for (const auto& t : titles)
        shown.push_back(t.second);
    EXPECT_EQ(Captions(), shown);
    EXPECT_TRUE(boxes.empty());
    form->UpdateActions();
    Pump();
    std::filesystem::create_directories(OutDir());
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), OutDir() + "/cd-dialog-encodings.png"));
}

// Titles in Chinese, Japanese, Korean, Hebrew and Arabic are offered and shown as sent; the pictures
// "match-dialog-scripts.png" and "cd-dialog-scripts.png" show them drawn with the installed faces, right-to-
// left titles turned and joined.
TEST_F(LoadCDForm, TitlesOfEveryScriptAreShownAsSent) {
    const std::vector<std::string> titles{
        "\xE6\x98\xA5\xE3\x81\xAE\xE6\x9C\x9D",                                              // 春の朝
        "\xE5\x8C\x97\xE4\xBA\xAC\xE4\xB9\x8B\xE5\xA4\x9C",                                  // 北京之夜
        "\xEB\xB4\x84\xEB\xB0\x94\xEB\x9E\x8C",                                              // 봄바람
        "\xD7\xA9\xD7\x99\xD7\xA8 \xD7\x94\xD7\x99\xD7\x9D",                                 // שיר הים
        "\xD8\xA3\xD8\xBA\xD9\x86\xD9\x8A\xD8\xA9 \xD8\xA7\xD9\x84\xD8\xA8\xD8\xAD\xD8\xB1", // أغنية البحر
        "Track 6 \xE2\x80\x94 \xD7\x97\xD7\x93\xD7\xA9 / \xE6\x96\xB0"}; // Track 6 — חדש / 新
    const std::string album = "\xE5\xB0\x8F\xE6\x9E\x97 / \xD7\x90\xD7\x9C\xD7\x91\xD7\x95\xD7\x9D "
                              "\xD8\xA3\xD9\x84\xD8\xA8\xD9\x88\xD9\x85"; // 小林 / אלבום ألبوم
    std::string entry = Entry();
    const char* plain[] = {"Morning Light", "Harbour Walk", "Paper Boats",
                           "The Long Road", "Quiet Street", "Night Train"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string from = "=" + std::string(plain[i]) + "\r\n";
        entry.replace(entry.find(from), from.size(), "=" + titles[i] + "\r\n");
    }
    THttpTestServer server([&](int index, const std::string&) {
        if (index == 0)
            return Text("211 Found inexact matches, list follows (until terminating `.')\r\n"
                        "rock 8a0a8f0d " +
                        album + "\r\nmisc 8a0a8f0c The Band / Some Album\r\n.\r\n");
        return Text(entry);
    });
    ASSERT_NO_FATAL_FAILURE(LookUpChoosing(server, 0, "match-dialog-scripts.png"));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], album + " - rock");
    const std::vector<std::string> captions = Captions();
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(captions[i], titles[i]);
    EXPECT_TRUE(boxes.empty());
    form->UpdateActions();
    Pump();
    std::filesystem::create_directories(OutDir());
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), OutDir() + "/cd-dialog-scripts.png"));
}

// Cancel, or OK with no line chosen.
TEST_F(LoadCDForm, RefusingEveryMatchStopsTheLookupAndReadsNothing) {
    THttpTestServer server([](int, const std::string&) {
        return Text("210 Found exact matches\r\nrock 8a0a8f0d A / B\r\njazz 8a0a8f0d C / D\r\n.\r\n");
    });
    UseServer(server);
    sim.AddDrive(EnhancedDisc());
    for (const int answer : {-1, -2}) {
        SCOPED_TRACE(answer);
        offered.clear();
        MakeForm();
        AnswerMatches(answer);
        form->Actionfreecddb->Execute();
        ASSERT_TRUE(PumpUntil([&] { return !form->Timer->Enabled(); }));
        Application()->OnIdle = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return offered.size() >= 2; }));
        EXPECT_EQ(offered.size(), 2u);
        EXPECT_FALSE(form->LabelConnect->Visible());
        EXPECT_EQ(Captions(), TrackNames(12));
        EXPECT_TRUE(boxes.empty());
        delete form;
        form = nullptr;
    }
    EXPECT_EQ(server.Requests().size(), 2u);
}

// Each lookup that ends without names says so in one box (an information box only when the database has
// no entry for the disc, an error box naming the server otherwise), the status line keeps the reason
// the database client gave (the server's own where it sent one), and the tracks keep their numbers.
TEST_F(LoadCDForm, LookupsThatEndWithoutNamesSaySoOnce) {
    struct TCase {
        std::function<TReply(int)> reply;
        std::function<std::string(const std::string& Port)> box;
        std::string status;
        UINT icon = MB_ICONERROR;
    };
    auto entryWith = [](const std::string& from, const std::string& to) {
        std::string entry = Entry();
        return entry.replace(entry.find(from), from.size(), to);
    };
    auto readFailed = [](const std::string& Port) {
        return "Reading CDDB information from the CD database at http://127.0.0.1:" + Port +
               "/~cddb/cddb.cgi failed.\n\n";
    };
    auto httpFailed = [](const std::string& Port, bool Later) {
        return "The operation failed when trying to access the CD database at http://127.0.0.1:" + Port +
               "/~cddb/cddb.cgi." + (Later ? " Please try again later." : "") + "\n\n";
    };
    const std::vector<TCase> cases{
        {[](int) { return Text("202 No match for disc ID 8a0a8f0d.\r\n"); },
         [](const std::string& Port) {
             return "No match found: the CD database at http://127.0.0.1:" + Port +
                    "/~cddb/cddb.cgi has no entry for this disc.";
         },
         "No match found", MB_ICONINFORMATION},
        {[](int) {
             return TReply{Response("500 Internal Server Error", "", "<html>down</html>"), true};
         },
         [&](const std::string& Port) {
             return httpFailed(Port, true) + "The server \"127.0.0.1\" (port " + Port +
                    ") reported an error of its own (500 Internal Server Error).";
         },
         "CDDB Component Internal Error: THttpCli.GetAsync failed because of error \"500 Internal Server "
         "Error\""},
        {[](int index) {
             return index == 0 ? Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n")
                               : Text("401 rock 8a0a8f0d No such CD entry in database.\r\n");
         },
         [&](const std::string& Port) { return readFailed(Port) + "Specified CDDB entry not found"; },
         "Specified CDDB entry not found"},
        // An entry with a number that is none: no titles from it.
        {[&](int index) {
             return index == 0 ? Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n")
                               : Text(entryWith("# Revision: 2", "# Revision: two"));
         },
         [&](const std::string& Port) { return readFailed(Port) + "The entry is corrupt"; },
         "The entry is corrupt"},
        // An entry without the status line that announces it is no entry.
        {[](int index) {
             const std::string entry = Entry();
             return index == 0 ? Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n")
                               : Text(entry.substr(entry.find("\r\n") + 2));
         },
         [&](const std::string& Port) {
             return readFailed(Port) + "The server's reply is not from a CD database: \"# xmcd\"";
         },
         "Unexpected reply line: # xmcd"},
        // A list of matches whose lines carry no titles offers nothing to choose.
        {[](int) { return Text("210 Found exact matches\r\nrock 8a0a8f0d\r\njazz 8a0a8f0d \r\n.\r\n"); },
         [](const std::string& Port) {
             return "Looking up the CD in the CD database at http://127.0.0.1:" + Port +
                    "/~cddb/cddb.cgi failed.\n\nThe CD database sent a list of matches in which no line "
                    "names a disc.";
         },
         "The CD database sent no usable match"},
        // A reply far larger than any entry is refused.
        {[](int index) {
             return index == 0
                        ? Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n")
                        : Text("210 rock 8a0a8f0d follows\r\nDTITLE=" +
                               std::string(static_cast<std::size_t>(CddbMaxReplySize), 'x') + "\r\n.\r\n");
         },
         [&](const std::string& Port) {
             return httpFailed(Port, false) +
                    "The server's reply was larger than 4 MB, far more than a CD database sends: the server "
                    "is not a CD database.";
         },
         "The CD database sent a reply larger than " + std::to_string(CddbMaxReplySize) + " bytes"},
    };
    for (const TCase& c : cases) {
        THttpTestServer server([&](int index, const std::string&) { return c.reply(index); });
        UseServer(server);
        TSimulatedCDSystem one;
        one.AddDrive(EnhancedDisc());
        TCDDeviceSystemOverride use(one);
        boxes.clear();
        MakeForm();
        AnswerMatches(0); // an exact match is offered too
        form->Actionfreecddb->Execute();
        boxIcons.clear();
        ASSERT_TRUE(PumpUntil([&] { return !form->Timer->Enabled(); })) << c.status;
        EXPECT_TRUE(PumpUntil([&] { return !boxes.empty(); })) << c.status;
        EXPECT_EQ(boxes, std::vector<std::string>{c.box(server.Port())}) << c.status;
        EXPECT_EQ(boxIcons, std::vector<UINT>{c.icon}) << c.status;
        EXPECT_EQ(form->LabelConnect->Caption(),
                  "Connected to freedb server, please wait ... \n\rStatus: " + LowerCase(c.status) + " ...");
        EXPECT_EQ(Captions(), TrackNames(12)) << c.status;
        Application()->OnIdle = nullptr;
        delete form;
        form = nullptr;
    }
}

// Every way a lookup can fail on the network or at a server that is no CD database gets an error box
// that names the server asked and the cause, a line or two long however much the server sent, its
// control bytes escaped; only a failure that can pass asks to try again later. The tracks keep their
// numbers.
TEST_F(LoadCDForm, EachFailureNamesItsCause) {
    // The box's first sentence: what failed, where, and whether trying later can help.
    auto asked = [](const std::string& Host, const std::string& Port) {
        return "the CD database at http://" + Host + (Port == "80" ? "" : ":" + Port) + "/~cddb/cddb.cgi";
    };
    auto httpFailed = [&](const std::string& Port, bool Later, const std::string& Host = "127.0.0.1") {
        return "The operation failed when trying to access " + asked(Host, Port) + "." +
               (Later ? " Please try again later." : "") + "\n\n";
    };
    auto lookupFailed = [&](const std::string& Port, bool Later) {
        return "Looking up the CD in " + asked("127.0.0.1", Port) + " failed." +
               (Later ? " Please try again later." : "") + "\n\n";
    };
    std::string page = "<!DOCTYPE html><html><head><title>Sign in</title></head><body>";
    while (page.size() < 300 * 1024)
        page += "<p>Please sign in to use this network.</p>";
    std::string words;
    while (words.size() < 1024 * 1024)
        words += "busy ";
    struct TCase {
        const char* What;
        std::function<TReply(int)> Reply; // from a server of the test's own, or none
        std::string Where;                // "refused", "silent", "nowhere" or "hanging" without a server
        std::function<std::string(const std::string& Port)> Box;
    };
    const std::vector<TCase> cases{
        {"a sign-in page of the network",
         [&](int) {
             return TReply{Response("200 OK", "Content-Type: text/html\r\n", page, "HTTP/1.0"), true};
         },
         "",
         [&](const std::string& Port) {
             return lookupFailed(Port, false) +
                    "The server sent a web page instead of a CD database reply: it is not a CD "
                    "database. A network that wants you to sign in first may be in the way.";
         }},
        {"no CD database at the address",
         [](int) {
             return TReply{Response("404 Not Found", "", "<html>gone</html>"), true};
         },
         "",
         [&](const std::string& Port) {
             return httpFailed(Port, false) + "The server \"127.0.0.1\" (port " + Port +
                    ") has no CD database at this address (404 Not Found).";
         }},
        {"a reply cut short",
         [](int) {
             return TReply{"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n210 rock 8a0a8f0d", true};
         },
         "",
         [&](const std::string& Port) {
             return httpFailed(Port, true) +
                    "The connection to the server broke off before its whole reply arrived.";
         }},
        {"a server's error reply of a megabyte of words", [&](int) { return Text("530 " + words + "\r\n"); },
         "",
         [&](const std::string& Port) {
             return lookupFailed(Port, true) +
                    "The CD database at \"127.0.0.1\" answered with error 530: \"busy busy "
                    "busy busy busy busy busy busy busy busy busy busy busy busy "
                    "busy busy busy busy busy busy busy busy busy busy...\"";
         }},
        {"a junk reply with control bytes and a direction mark",
         [&](int) { return Text("junk\x1B[2J\x07\x01 \xE2\x80\xAEreversed\r\n"); }, "",
         [&](const std::string& Port) {
             return lookupFailed(Port, false) + "The server's reply is not from a CD database: "
                                                "\"junk\\x1B[2J\\x07\\x01 \\u202Ereversed\"";
         }},
        {"a refused connection", nullptr, "refused",
         [&](const std::string& Port) {
             return httpFailed(Port, false) + "The server \"127.0.0.1\" (port " + Port +
                    ") refused the connection: no CD database answers there.";
         }},
        {"no answer in time", nullptr, "silent",
         [&](const std::string& Port) {
             return httpFailed(Port, true) + "The server \"127.0.0.1\" (port " + Port +
                    ") did not answer in time.";
         }},
        {"a name nobody knows", nullptr, "nowhere",
         [&](const std::string&) {
             return httpFailed("80", false, "cddb.invalid") +
                    "The server's name \"cddb.invalid\" could not be found: check the address "
                    "and the network connection.";
         }},
        {"a name lookup that never ends", nullptr, "hanging",
         [&](const std::string&) {
             return httpFailed("80", true, "cddb.slow.test") +
                    "The server's name \"cddb.slow.test\" could not be looked up: the name service gave no "
                    "answer in time. Check the network connection.";
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<THttpTestServer> server;
        std::unique_ptr<net_test::TPlainListener> silent;
        net_test::TResolverScope resolver;
        std::shared_ptr<net_test::TSlowResolver> hanging;
        std::string port;
        GlobalVars().CddbServerAddr = "127.0.0.1";
        GlobalVars().CddbServerPath = "/~cddb/cddb.cgi";
        if (c.Reply) {
            server = std::make_unique<THttpTestServer>(
                [&](int index, const std::string&) { return c.Reply(index); });
            port = server->Port();
        } else if (c.Where == "refused") {
            port = std::to_string(net_test::ClosedPort());
        } else if (c.Where == "silent") {
            silent = std::make_unique<net_test::TPlainListener>(); // never accepts, never answers
            port = silent->PortText();
        } else if (c.Where == "hanging") {
            hanging = std::make_shared<net_test::TSlowResolver>();
            SetNameResolver(hanging);
            GlobalVars().CddbServerAddr = "cddb.slow.test";
            port = "80";
        } else {
            GlobalVars().CddbServerAddr = "cddb.invalid";
            port = "80";
        }
        GlobalVars().CddbServerPort = port;
        TSimulatedCDSystem one;
        one.AddDrive(EnhancedDisc());
        TCDDeviceSystemOverride use(one);
        boxes.clear();
        MakeForm();
        form->Cddb->HttpClient().Timeout = 300;
        form->Actionfreecddb->Execute();
        // The client's waits run on the test's clock: it goes on while the silent server is waited for.
        ASSERT_TRUE(PumpUntil([&] {
            if (silent || hanging) clock->Advance(50);
            return !form->Timer->Enabled();
        }));
        if (hanging) hanging->Release();
        EXPECT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
        EXPECT_EQ(boxes, std::vector<std::string>{c.Box(port)});
        EXPECT_EQ(boxIcons, std::vector<UINT>{MB_ICONERROR});
        boxIcons.clear();
        const std::string status = form->LabelConnect->Caption();
        EXPECT_LT(status.size(), 400u);
        // The status line quotes no control byte raw (its own line break aside).
        EXPECT_EQ(std::count_if(status.begin(), status.end(),
                                [](char ch) {
                                    return static_cast<unsigned char>(ch) < 0x20 && ch != '\n' && ch != '\r';
                                }),
                  0)
            << status;
        EXPECT_EQ(Captions(), TrackNames(12));
        delete form;
        form = nullptr;
    }
}

// A track title of a megabyte: the list shows its start cut with "...", and a repaint of the whole
// window measures no more of the title than can show, where cutting it a character at a time measured
// it once per character dropped and kept the window from painting for minutes.
TEST_F(LoadCDForm, AMegabyteTitleIsShownCutAndTheWindowRepaintsAtOnce) {
    std::string title;
    while (title.size() < 1024 * 1024)
        title += "Endless Song ";
    std::string entry = Entry();
    entry.replace(entry.find("=Morning Light"), std::string("=Morning Light").size(), "=" + title);
    THttpTestServer server([&](int index, const std::string&) {
        return index == 0 ? Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n") : Text(entry);
    });
    ASSERT_NO_FATAL_FAILURE(LookUpChoosing(server, 0));
    EXPECT_EQ(Captions()[0], title);
    EXPECT_EQ(Captions()[1], "Harbour Walk");
    EXPECT_TRUE(boxes.empty());
    form->UpdateActions();
    Pump();
    const std::uint64_t before = GdiMeasuredCharacters();
    ::RedrawWindow(form->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::uint64_t cost = GdiMeasuredCharacters() - before;
    // Not even one measure of the title: the line is read only as far as its ellipsis can stand.
    EXPECT_GT(cost, 0u);
    EXPECT_LE(cost, title.size() / 10);
    std::filesystem::create_directories(OutDir());
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), OutDir() + "/cd-dialog-megabyte-title.png"));
}

TEST_F(LoadCDForm, TheLookupButtonTurnsWhileTheDatabaseIsAsked) {
    THttpTestServer server([](int, const std::string&) { return Text("202 No match\r\n"); });
    UseServer(server);
    sim.AddDrive(EnhancedDisc());
    MakeForm();
    // Started by hand, so that no reply stops it.
    form->Timer->SetEnabled(true);
    std::vector<std::string> captions;
    for (int i = 0; i < 6; ++i) {
        clock->Advance(300);
        Pump();
        captions.push_back(form->Actionfreecddb->Caption());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"- freecddb -", "\\ freecddb \\", "| freecddb |",
                                                  "/ freecddb /", "- freecddb -", "\\ freecddb \\"}));
}

TEST_F(LoadCDForm, ADiscGoingOutAndInIsReadAgain) {
    TSimDrive& drive = sim.AddDrive(EnhancedDisc());
    MakeForm();
    EXPECT_EQ(Captions().size(), 12u);
    drive.Toc.clear();
    clock->Advance(1000);
    Pump();
    Pump();
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(boxes.size(), 1u);
    drive.Toc = RawToc(1, {{0}, {15000}}, 30000);
    clock->Advance(1000);
    Pump();
    Pump();
    EXPECT_EQ(Captions(), TrackNames(2));
}

// With the address set the lookup greets the database with it (user and host split at the "@"), the
// client's own name and version, and asks at level 6; nothing is asked of the user.
TEST_F(LoadCDForm, TheLookupGreetsTheDatabaseWithTheUsersAddressAtLevel6) {
    THttpTestServer server(
        [](int, const std::string&) { return Text("202 No match for disc ID 8a0a8f0d.\r\n"); });
    UseServer(server);
    GlobalVars().CddbEmail = "ann.smith@mail.example.org";
    sim.AddDrive(EnhancedDisc());
    MakeForm();
    EXPECT_EQ(form->EditEmail->Text(), "ann.smith@mail.example.org");
    AnswerEmail({"<cancel>"});
    form->Actionfreecddb->Execute();
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
    Application()->OnIdle = nullptr;
    EXPECT_TRUE(asked.empty());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Hello(requests[0].text), "ann%2Esmith+mail%2Eexample%2Eorg+discgrab+2%2E0");
    EXPECT_EQ(Level(requests[0].text), "6");
    EXPECT_EQ(boxes, std::vector<std::string>{"No match found: the CD database at http://127.0.0.1:" +
                                              server.Port() + "/~cddb/cddb.cgi has no entry for this disc."});

    // An address typed in the field is the one sent, and kept with the settings.
    boxes.clear();
    form->EditEmail->SetText("  bob@example.net ");
    form->Actionfreecddb->Execute();
    // The lookup after one that found nothing is a lookup of its own: no box comes before its answer.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form->Timer->Enabled());
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxIcons.back(), UINT(MB_ICONINFORMATION));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(Hello(server.Requests()[1].text), "bob+example%2Enet+discgrab+2%2E0");
    EXPECT_EQ(GlobalVars().CddbEmail, "bob@example.net");
}

// Without an address the first lookup asks for one, saying why; Cancel sends nothing. A wrong address is
// refused in words and asked again; the one given is sent, shown in the field and kept, and the next
// lookup does not ask.
TEST_F(LoadCDForm, WithoutAnAddressTheLookupAsksForOneAndCancelSendsNothing) {
    THttpTestServer server([](int, const std::string&) { return Text("202 No match\r\n"); });
    UseServer(server);
    GlobalVars().CddbEmail.clear();
    sim.AddDrive(EnhancedDisc());
    MakeForm();
    EXPECT_EQ(form->EditEmail->Text(), "");
    AnswerEmail({"<cancel>"}, "cd-email-dialog.png");
    form->Actionfreecddb->Execute();
    ASSERT_EQ(asked, std::vector<std::string>{CddbEmailWhy});
    EXPECT_FALSE(form->Timer->Enabled());
    // A lookup starts its request before Execute returns: none was started.
    EXPECT_EQ(form->Cddb->RequestState(), cddb_state::NotConnected);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(GlobalVars().CddbEmail, "");

    emailAnswers = 0;
    asked.clear();
    AnswerEmail({"ann", "ann@example.org"});
    form->Actionfreecddb->Execute();
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1 && boxes.size() == 2; }));
    Application()->OnIdle = nullptr;
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(boxes[0], CddbEmailProblem("ann"));
    EXPECT_EQ(Hello(server.Requests()[0].text), "ann+example%2Eorg+discgrab+2%2E0");
    EXPECT_EQ(form->EditEmail->Text(), "ann@example.org");
    EXPECT_EQ(GlobalVars().CddbEmail, "ann@example.org");

    asked.clear();
    AnswerEmail({"<cancel>"});
    form->Actionfreecddb->Execute();
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 2; }));
    Application()->OnIdle = nullptr;
    EXPECT_TRUE(asked.empty());
}

// An address in the field that is none is refused in words before anything is sent, the field named; it
// does not replace the address kept.
TEST_F(LoadCDForm, AWrongAddressInTheFieldIsSaidAndNothingIsSent) {
    THttpTestServer server([](int, const std::string&) { return Text("202 No match\r\n"); });
    UseServer(server);
    GlobalVars().CddbEmail = "ann@example.org";
    sim.AddDrive(EnhancedDisc());
    MakeForm();
    form->EditEmail->SetText("ann at example.org");
    form->Actionfreecddb->Execute();
    EXPECT_EQ(form->Cddb->RequestState(), cddb_state::NotConnected);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_EQ(boxes, std::vector<std::string>{CddbEmailProblem("ann at example.org") +
                                              "\n\nPlease correct it in the \"Your e-mail address\" field of "
                                              "this window."});
    EXPECT_EQ(boxIcons, std::vector<UINT>{MB_ICONERROR});
    form->Close();
    EXPECT_EQ(GlobalVars().CddbEmail, "ann@example.org");
}

// A database that refuses the request with a reply of its own ("500 ...", as for a greeting it does not
// accept) gives an error box with its words and where the address sent is set; a lookup it sends on to
// its secure address says so in words.
TEST_F(LoadCDForm, RefusalsAndARedirectToASecureAddressAreSaidInWords) {
    struct TCase {
        const char* What;
        std::function<TReply(const std::string& Request)> Reply;
        std::function<std::string(const std::string& Port)> Box;
    };
    const std::vector<TCase> cases{
        {"a refused greeting",
         [](const std::string&) { return Text("500 Command syntax error: invalid hello.\r\n"); },
         [](const std::string& Port) {
             return "Looking up the CD in the CD database at http://127.0.0.1:" + Port +
                    "/~cddb/cddb.cgi failed.\n\nThe CD database at \"127.0.0.1\" answered with error 500: "
                    "\"Command syntax error: invalid hello.\"\n\nThe CD database is greeted with your e-mail "
                    "address \"user@example.org\", which is set in the \"Your e-mail address\" field of this "
                    "window.";
         }},
        {"a redirect to https",
         [](const std::string& Request) {
             const std::string line = http_test::RequestLine(Request);
             return TReply{
                 Response("301 Moved Permanently",
                          "Location: https://127.0.0.1" + line.substr(4, line.rfind(' ') - 4) + "\r\n", ""),
                 true};
         },
         [](const std::string& Port) {
             return "The operation failed when trying to access the CD database at http://127.0.0.1:" + Port +
                    "/~cddb/cddb.cgi.\n\nThe server \"127.0.0.1\" asks for a secure connection (it sends the "
                    "lookup on to https://127.0.0.1/), which this program does not make. A CD database "
                    "server "
                    "that answers over plain HTTP is needed.";
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        THttpTestServer server([&](int, const std::string& Request) { return c.Reply(Request); });
        UseServer(server);
        TSimulatedCDSystem one;
        one.AddDrive(EnhancedDisc());
        TCDDeviceSystemOverride use(one);
        boxes.clear();
        boxIcons.clear();
        MakeForm();
        form->Actionfreecddb->Execute();
        ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
        EXPECT_EQ(boxes, std::vector<std::string>{c.Box(server.Port())});
        EXPECT_EQ(boxIcons, std::vector<UINT>{MB_ICONERROR});
        EXPECT_FALSE(form->Timer->Enabled());
        EXPECT_EQ(Captions(), TrackNames(12));
        delete form;
        form = nullptr;
    }
}

// The CD window's database client submits to the submission script of the server set, in test mode,
// from the user's address.
TEST_F(LoadCDForm, ASubmissionGoesToTheServerSetInTestModeFromTheUsersAddress) {
    THttpTestServer server([](int index, const std::string&) {
        if (index == 0) return Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n");
        if (index == 1) return Text(Entry());
        return Text("200 OK, submission has been received.\r\n");
    });
    UseServer(server);
    GlobalVars().CddbEmail = "ann@example.org";
    sim.AddDrive(EnhancedDisc());
    MakeForm();
    AnswerMatches(0);
    form->Actionfreecddb->Execute();
    ASSERT_TRUE(PumpUntil([&] { return Captions()[0] != "Track - 01"; }));
    Application()->OnIdle = nullptr;
    const std::string entry = Entry().substr(Entry().find("# xmcd"));
    ASSERT_FALSE(form->Cddb->Submit(entry));
    ASSERT_TRUE(PumpUntil([&] { return form->Cddb->RequestState() == cddb_state::SubmissionAccepted; }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(http_test::RequestLine(requests[2].text), "POST /~cddb/submit.cgi HTTP/1.0");
    EXPECT_EQ(http_test::HeaderValue(requests[2].text, "Host"), "127.0.0.1:" + server.Port());
    EXPECT_EQ(http_test::HeaderValue(requests[2].text, "User-Email"), "ann@example.org");
    EXPECT_EQ(http_test::HeaderValue(requests[2].text, "Submit-Mode"), "test");
    EXPECT_EQ(http_test::HeaderValue(requests[2].text, "Category"), "rock");
    // The disc's own identifier, from its table of contents.
    EXPECT_EQ(http_test::HeaderValue(requests[2].text, "Discid"),
              DiscIdText(CddbDiscId(form->Cddb->CDInfo().TOC)));
}

// A disc whose entry is in Japanese, sent in UTF-8 at level 6: the match list, the track names and the
// names the tracks' files are saved under keep every character.
TEST_F(LoadCDForm, AJapaneseEntryGivesItsTitlesAndFileNamesWhole) {
    const std::string album = "\xE5\xB1\xB1\xE7\x94\xB0\xE8\x8A\xB1\xE5\xAD\x90 / "
                              "\xE5\xA4\x8F\xE3\x81\xAE\xE6\x97\xA5"; // 山田花子 / 夏の日
    const std::vector<std::string> titles{
        "\xE6\x98\xA5\xE3\x81\xAE\xE6\x9C\x9D",                         // 春の朝
        "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91\xE3\x81\xAE\xE6\xB5\xB7", // 夜明けの海
        "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89 (Live)"};                 // さくら (Live)
    std::string entry = Entry();
    entry.replace(entry.find("Some Artist / Some Album"), 24, album);
    const char* plain[] = {"Morning Light", "Harbour Walk", "Paper Boats"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string from = "=" + std::string(plain[i]) + "\r\n";
        entry.replace(entry.find(from), from.size(), "=" + titles[i] + "\r\n");
    }
    THttpTestServer server([&](int, const std::string& Request) {
        if (Level(Request) != "6") return Text("500 level 6 expected\r\n");
        if (Request.find("cddb+read") != std::string::npos) return Text(entry);
        return Text("211 Found inexact matches, list follows (until terminating `.')\r\nrock 8a0a8f0d " +
                    album + "\r\n.\r\n");
    });
    ASSERT_NO_FATAL_FAILURE(LookUpChoosing(server, 0, "match-dialog-japanese.png"));
    EXPECT_EQ(offered, std::vector<std::string>{album + " - rock"});
    const std::vector<std::string> captions = Captions();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(captions[i], titles[i]);
        form->ListViewTracks->SetItemIndex(static_cast<int>(i));
        ASSERT_NE(form->SelectedItem(), nullptr);
        EXPECT_EQ(form->SelectedItem()->Title, titles[i]);
        // The name a track's document is saved under (the main window's road from a title to a name).
        EXPECT_EQ(FileNameFromTitle(form->SelectedItem()->Title), titles[i]);
    }
    EXPECT_EQ(form->Cddb->CDInfo().Artist, "\xE5\xB1\xB1\xE7\x94\xB0\xE8\x8A\xB1\xE5\xAD\x90");
    EXPECT_TRUE(boxes.empty());
    form->UpdateActions();
    Pump();
    std::filesystem::create_directories(OutDir());
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), OutDir() + "/cd-dialog-japanese.png"));
}

TEST(MatchLines, TitleAndCategory) {
    EXPECT_EQ(MatchLine("rock 530aab0d Some Artist / Some Album"), "Some Artist / Some Album - rock");
    EXPECT_EQ(MatchLine("rock 530aab0d"), " - rock");
    EXPECT_EQ(MatchLine("rock"), " - rock");
    EXPECT_EQ(MatchLine("rock 53"), " - rock");
    EXPECT_EQ(MatchLine(""), " - ");
}

} // namespace load_cd_form_test
