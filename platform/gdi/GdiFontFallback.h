// Which installed font draws a character a face lacks (internal): the first font in fontconfig's ranking
// for the face's family, weight and slant whose character set holds it. The ranking is asked for once a
// family and style, and only when a face first meets a character it lacks, so text the face covers never
// pays for it.
#pragma once

#include <optional>
#include <string>

typedef struct _FcPattern FcPattern;

// fontconfig's request for a scalable font of `family` in the weight and slant asked for, with the
// configuration's and the default substitutions made; the caller destroys it.
FcPattern* ScalableFontPattern(const std::string& family, bool bold, bool italic);

struct TFallbackFont {
    std::string File;
    int Index = 0;
    bool Bold = false; // the font's own weight is bold (a bold face need not embolden it)
};

// The font that has `character`, other than the file `exclude` (the face's own); none when no installed
// font has it. With `colorOnly`, the first colour font (emoji) that has it.
std::optional<TFallbackFont> FindFallbackFont(const std::string& family, bool bold, bool italic,
                                              char32_t character, const std::string& exclude,
                                              bool colorOnly = false);
