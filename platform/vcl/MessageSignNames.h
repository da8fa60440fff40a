// The names of the message signs' pictures, which tools/boxicons draws at build time and the class
// library embeds: one picture a kind and size, its resource name "MESSAGESIGN<KIND><SIZE>" (type "PNG"),
// its file name "MessageSign<Kind><Size>.png".
#pragma once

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
// The sizes drawn: the sign's size in message boxes.
inline constexpr std::array<int, 1> Sizes{32};

inline std::string FileName(const TSign& Sign, int Size) {
    return std::string("MessageSign") + Sign.Name + std::to_string(Size) + ".png";
}

inline std::string ResourceName(const TSign& Sign, int Size) {
    std::string name = std::string("MESSAGESIGN") + Sign.Name + std::to_string(Size);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

} // namespace box_icons
