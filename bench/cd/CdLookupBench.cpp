// The CD lookup window with a track title of many bytes, on the memory screen: a simulated drive, a CD
// database server of the program's own on loopback, the lookup from its start until the tracks are
// named, then repaints of the whole window. Prints the lookup's time and the median and longest repaint.
//   olva_cd_lookup_bench [--title BYTES] [--repaints N]     (defaults: 1 MiB, 5)
// Ends by itself; a repaint that never ends is what it is there to show, so run it under a time bound.
#include "cd/CDDevice.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/cd/LoadCD.h"
#include "source/cd/MultiFoundCDDB.h"
#include "tests/cd/SimulatedCDDevice.h"
#include "tests/net/HttpTestServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Milliseconds(std::chrono::steady_clock::time_point Since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Since).count();
}

// Twelve audio tracks of 200 s from 2 s.
std::vector<std::uint8_t> Disc() {
    std::vector<cd_test::TSimTrack> tracks;
    for (int i = 0; i < 12; ++i)
        tracks.push_back({(2 + 200 * i) * 75 - LeadInFrames});
    return cd_test::RawToc(1, tracks, (2 + 200 * 12) * 75);
}

std::string Entry(const std::string& FirstTitle) {
    std::string entry =
        "210 rock 8a0a8f0d CD database entry follows\r\n# xmcd\r\n#\r\n# Track frame offsets:\r\n";
    for (int i = 0; i < 12; ++i)
        entry += "#\t" + std::to_string((2 + 200 * i) * 75) + "\r\n";
    entry += "#\r\n# Disc length: 2402 seconds\r\n#\r\n# Revision: 2\r\n#\r\nDISCID=8a0a8f0d\r\n"
             "DTITLE=Some Artist / Some Album\r\n";
    for (int i = 0; i < 12; ++i)
        entry += "TTITLE" + std::to_string(i) + "=" + (i == 0 ? FirstTitle : "Track " + std::to_string(i)) +
                 "\r\n";
    entry += "EXTD=\r\n";
    for (int i = 0; i < 12; ++i)
        entry += "EXTT" + std::to_string(i) + "=\r\n";
    return entry + "PLAYORDER=\r\n.\r\n";
}

http_test::TReply Text(const std::string& Body) {
    return {http_test::Response("200 OK", "Content-Type: text/plain\r\n", Body, "HTTP/1.0"), true};
}

} // namespace

int main(int argc, char** argv) {
    std::size_t titleBytes = 1024 * 1024;
    int repaints = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--title") == 0) titleBytes = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--repaints") == 0) repaints = std::max(1, std::atoi(argv[i + 1]));
    }
    std::string title;
    while (title.size() < titleBytes)
        title += "Endless Song ";
    title.resize(titleBytes);

    olva::win::ResetWindowSystem();
    InitializeVcl();
    Application()->Initialize();
    {
        cd_test::TSimulatedCDSystem drives;
        drives.AddDrive(Disc());
        TCDDeviceSystemOverride use(drives);
        const std::string entry = Entry(title);
        http_test::THttpTestServer server([&](int index, const std::string&) {
            return index == 0 ? Text("200 rock 8a0a8f0d Some Artist / Some Album\r\n") : Text(entry);
        });
        GlobalVars().CddbServerAddr = "127.0.0.1";
        GlobalVars().CddbServerPort = server.Port();
        GlobalVars().CddbServerPath = "/~cddb/cddb.cgi";
        GlobalVars().CddbEmail = "bench@example.org";

        auto* form = TCustomForm::New<TLoadCDForm>(nullptr);
        form->OnMessageBox = [](const std::string& Text, UINT) {
            std::fprintf(stderr, "box: %.200s\n", Text.c_str());
            return IDOK;
        };
        // The match dialog comes up for the exact match too: its first line is taken.
        Application()->OnIdle = TIdleEvent(
            [](TObject*, bool& Done) {
                Done = false;
                for (int i = 0; i < Screen()->FormCount(); ++i)
                    if (auto* match = dynamic_cast<TMatchForm*>(Screen()->Forms(i));
                        match != nullptr && match->FormState().Contains(fsModal) &&
                        match->ModalResult() == mrNone)
                        match->SetModalResult(mrOk);
            },
            nullptr);
        auto pumpUntil = [](const std::function<bool()>& Done) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(30);
            while (!Done() && std::chrono::steady_clock::now() < deadline) {
                Application()->ProcessMessages();
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
            return Done();
        };
        auto firstCaption = [&] {
            return form->ListViewTracks->Items()->Count() > 0
                       ? form->ListViewTracks->Items()->Item(0)->Caption()
                       : std::string();
        };
        if (!pumpUntil([&] { return form->Visible() && firstCaption() == "Track - 01"; })) {
            std::fprintf(stderr, "the window never listed the disc\n");
            return 1;
        }
        const auto lookupStart = std::chrono::steady_clock::now();
        form->Actionfreecddb->Execute();
        if (!pumpUntil([&] { return firstCaption() != "Track - 01"; })) {
            std::fprintf(stderr, "the tracks were never named\n");
            return 1;
        }
        const double lookup = Milliseconds(lookupStart);
        // The repaint that follows the naming, then repaints of the whole window.
        std::vector<double> times;
        for (int i = 0; i < repaints; ++i) {
            const auto start = std::chrono::steady_clock::now();
            ::RedrawWindow(form->Handle(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Application()->ProcessMessages();
            times.push_back(Milliseconds(start));
        }
        Application()->OnIdle = nullptr;
        std::sort(times.begin(), times.end());
        std::printf(
            "title %zu bytes: lookup until named %.1f ms (its first repaint included), repaint median "
            "%.1f ms, longest %.1f ms (%d repaints)\n",
            titleBytes, lookup, times[times.size() / 2], times.back(), repaints);
        delete form;
    }
    FinalizeVcl();
    olva::win::ResetWindowSystem();
    return 0;
}
