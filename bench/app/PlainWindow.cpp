// The floor of a start on a display: a plain SDL window of the main window's size, filled once and
// shown, as the program's own presenter shows pictures (software frame buffer). The time from the
// process's entry to the shown picture is written to the report file.
//
// Usage: olva_plain_window REPORT_FILE
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    const auto entry = std::chrono::steady_clock::now();
    if (argc < 2) {
        std::fprintf(stderr, "usage: olva_plain_window REPORT_FILE\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    if (SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 900,
                                              560, SDL_WINDOW_SHOWN)) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xE8, 0xE6, 0xE3));
            SDL_UpdateWindowSurface(window);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - entry).count();
            if (std::FILE* out = std::fopen(argv[1], "a")) {
                std::fprintf(out, "plain_window_seconds %.6f\n", seconds);
                std::fclose(out);
                status = 0;
            }
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}
