// Opens one sound file the way the editor does, then ends: the whole process is what a user waits for
// when a file is opened, so the benchmark times it against a reference decoder's whole process.
//
// Usage: olva_open_file PATH [--file-store]
//   --file-store opens the file as a document over the editor's memory limit is opened: its samples go to
//   the temporary file in TMPDIR instead of memory (a tmpfs folder keeps them in memory all the same).
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool fileStore = argc == 3 && std::strcmp(argv[2], "--file-store") == 0;
    if (argc != 2 && !fileStore) {
        std::fprintf(stderr, "usage: olva_open_file PATH [--file-store]\n");
        return 2;
    }
    try {
        TAudioEditor2 editor;
        if (fileStore) editor.SetMemoryLimit(0);
        editor.Open(argv[1]);
        if (editor.Document().Length() <= 0) return 1;
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
