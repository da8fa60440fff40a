// One helper process of the plugin host: the program's own helper executable started with a socket to
// talk on (its descriptor 3) and, for a run, the samples' shared memory (its descriptor 4). A plugin that
// crashes or hangs takes only this process; it is killed and reaped when the object goes.
#pragma once

#include "audio/plugins/PluginProtocol.h"

#include <string>
#include <sys/types.h>

namespace plugins {

class THelperProcess {
public:
    // Starts helperPath in the given mode ("scan" or "run"); sharedMemory is -1 where none is passed.
    // Raises EAudioError in words when it cannot be started.
    THelperProcess(const std::string& helperPath, const std::string& mode, int sharedMemory = -1);
    ~THelperProcess();
    THelperProcess(const THelperProcess&) = delete;
    THelperProcess& operator=(const THelperProcess&) = delete;

    bool Send(TMessageKind kind, const std::string& payload) { return SendMessage(FSocket, kind, payload); }
    TReceiveResult Receive(int timeoutMs, TMessage& message) {
        return ReceiveMessage(FSocket, timeoutMs, message);
    }
    // How the process ended, in words ("it crashed (signal 11)"), once it has gone; kills it first if it has
    // not. Empty for a clean exit.
    std::string EndInWords();

private:
    void Stop();
    int FSocket = -1;
    pid_t FProcess = -1;
    int FStatus = 0;
    bool FReaped = false;
};

// A time limit in words, in whole seconds rounded up ("1 second", "10 seconds").
std::string SecondsInWords(int milliseconds);

// The helper executable: $OLVA_PLUGIN_HOST where set, else "olva-plugin-host" in the program's module
// folder (an installation: the folder the accessibility module is found in) or beside the program (the
// build tree).
std::string DefaultHelperPath(const std::string& moduleFolder);

} // namespace plugins
