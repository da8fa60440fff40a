// A picture the program draws for every screen density (or a set of such pictures), kept with the density
// it was made for and made again the first time it is asked for at another one: a change of the density
// while the program runs reaches the next paint, whichever way the density was changed, and nothing has
// to be told of it. At 96 dpi it is the very picture it always was. Painting happens on the window's
// thread only, and so does every use of these pictures: a pointer handed out stays good until the next
// call at another density or the next Reset.
#pragma once

#include "platform/gdi/PictureScaling.h"

#include <memory>
#include <utility>

template <class T> class TDensityPicture {
public:
    constexpr TDensityPicture() = default;
    TDensityPicture(const TDensityPicture&) = delete;
    TDensityPicture& operator=(const TDensityPicture&) = delete;

    // The picture for the screen's density, made by AMake (a callable giving a std::unique_ptr<T>, null
    // for none) when there is none yet for this density. Null when AMake made none.
    template <class TMake> T* Get(TMake&& AMake) {
        const int dpi = picture_scaling::ScreenDensity();
        if (dpi != FDpi) {
            // Should the maker throw, no picture of the old density is left behind and the next call tries
            // again.
            FPicture.reset();
            FPicture = std::forward<TMake>(AMake)();
            FDpi = dpi;
        }
        return FPicture.get();
    }
    // Lets the picture go (what it was made from changed, or its owner shuts down): the next Get makes it.
    void Reset() {
        FPicture.reset();
        FDpi = 0;
    }

private:
    int FDpi = 0; // 0: none made
    std::unique_ptr<T> FPicture;
};
