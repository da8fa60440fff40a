// The names of the message signs' pictures, which tools/boxicons draws at build time and the class
// library embeds: one picture a kind and drawn density (PictureDensity.h), 32 pixels square at 96 dpi; its
// resource name "MESSAGESIGN<KIND>32" (type "PNG") and its file name "MessageSign<Kind>32.png", followed at
// the other densities by their percent ("MESSAGESIGNERROR32@150", 48 pixels square).
#pragma once

#include "platform/gdi/PictureDensity.h"

#include <array>
#include <string>

namespace box_icons {

enum class TKind { Information, Question, Warning, Error };

struct TSign {
    TKind Kind;
    const char* Name; // as it stands in the file name
};

inline constexpr std::array<TSign, 4> Signs{{{TKind::Information, "Information"},
                                             {TKind::Question, "Question"},
                                             {TKind::Warning, "Warning"},
                                             {TKind::Error, "Error"}}};
// The sign's size in message boxes at 96 dpi.
inline constexpr int DesignSize = 32;

inline std::string FileName(const TSign& Sign, int Dpi) {
    return picture_density::NameAt(
        std::string("MessageSign") + Sign.Name + std::to_string(DesignSize) + ".png", Dpi);
}

// The name at 96 dpi; PictureDensity's NameAt gives the others.
inline std::string ResourceName(const TSign& Sign) {
    std::string name = std::string("MESSAGESIGN") + Sign.Name + std::to_string(DesignSize);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

} // namespace box_icons
