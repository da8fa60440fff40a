// What a watched element last told a screen reader of (its News): a change from it is news, the first look
// only notes where things stand.
#pragma once

namespace olva::a11y {

template <class T> class TToldState {
public:
    // True when ANow differs from what was told last, which ABefore then holds; ANow is told from now on.
    bool Changed(const T& ANow, T& ABefore) {
        ABefore = FLast;
        const bool changed = FKnown && !(ANow == FLast);
        FLast = ANow;
        FKnown = true;
        return changed;
    }
    bool Changed(const T& ANow) {
        T before{};
        return Changed(ANow, before);
    }

private:
    T FLast{};
    bool FKnown = false;
};

} // namespace olva::a11y
