/*
 * Collects a skin's sections and key=value pairs in memory and turns them into text on request.
 * The typed writers format their value and end in Text, which appends it to the last section
 * opened, so a Section call has to come first. Lengths arrive in design pixels and are converted
 * to the skin's density as they are added. Point and InnerRect also depend on the piece set by
 * Within.
 */
#include "tools/skingen/SkinText.h"

#include "platform/gdi/PictureDensity.h"
#include "tools/art/Art.h"

#include <stdexcept>

namespace skingen {

// Forgets the previous section's piece, so Within must be called after Section, not before it.
TSkinText& TSkinText::Section(const std::string& Name) {
    FSections.push_back({Name, {}});
    FPiece = {};
    return *this;
}

TSkinText& TSkinText::Within(const TBox& Piece) {
    FPiece = Piece;
    return *this;
}

int TSkinText::Inside(int Place, int PieceSize) const {
    // Rounded toward the piece's middle: a curve drawn within that many design pixels of a side (a rounded
    // corner, a bevel) stays outside the stretched middle at every density.
    const auto inward = [this](int Length) {
        return (Length * FDpi + picture_density::DesignDpi - 1) / picture_density::DesignDpi;
    };
    // At 120 dpi in a piece 16 wide, place 3 gives 3.75, rounded up to 4; place 13 lies 3 from the
    // far side, so it gives 20 - 4 = 16.
    return 2 * Place <= PieceSize ? inward(Place)
                                  : picture_density::Scaled(PieceSize, FDpi) - inward(PieceSize - Place);
}

// A repeated key is not merged: both lines are kept, in call order.
TSkinText& TSkinText::Text(const std::string& Key, const std::string& Value) {
    if (FSections.empty()) throw std::logic_error("a skin value before any section");
    FSections.back().Values.emplace_back(Key, Value);
    return *this;
}

TSkinText& TSkinText::Integer(const std::string& Key, int Value) {
    return Text(Key, std::to_string(Value));
}

TSkinText& TSkinText::Boolean(const std::string& Key, bool Value) {
    return Text(Key, Value ? "1" : "0");
}

TSkinText& TSkinText::Colour(const std::string& Key, TRgb Value) {
    return Integer(Key, Value.ColorValue());
}

TSkinText& TSkinText::Rect(const std::string& Key, const TBox& Value) {
    using picture_density::Scaled;
    const int left = Value.X * art::TArt::PiecePitch(FDpi), top = Value.Y * art::TArt::PiecePitch(FDpi);
    // The size is scaled apart from the position, since scaling the far edge could round equal
    // faces to different sizes.
    return Text(Key, std::to_string(left) + "," + std::to_string(top) + "," +
                         std::to_string(left + Scaled(Value.W, FDpi)) + "," +
                         std::to_string(top + Scaled(Value.H, FDpi)));
}

TSkinText& TSkinText::Point(const std::string& Key, int X, int Y) {
    return Text(Key, std::to_string(Inside(X, FPiece.W)) + "," + std::to_string(Inside(Y, FPiece.H)));
}

TSkinText& TSkinText::InnerRect(const std::string& Key, const TBox& Value) {
    return Text(Key, std::to_string(Inside(Value.X, FPiece.W)) + "," +
                         std::to_string(Inside(Value.Y, FPiece.H)) + "," +
                         std::to_string(Inside(Value.Right(), FPiece.W)) + "," +
                         std::to_string(Inside(Value.Bottom(), FPiece.H)));
}

TSkinText& TSkinText::Font(const std::string& Name, int Height, TRgb Colour) {
    Text("fontname", Name);
    Integer("fontheight", picture_density::Scaled(Height, FDpi));
    Text("fontstyle", "");
    // The parameter Colour hides the method of that name, hence this->.
    return this->Colour("fontcolor", Colour);
}

std::vector<std::string> TSkinText::Lines() const {
    std::vector<std::string> lines;
    for (const TSection& section : FSections) {
        // Only the first section finds the list empty, so no blank line leads the text.
        if (!lines.empty()) lines.emplace_back();
        lines.push_back("[" + section.Name + "]");
        for (const auto& [key, value] : section.Values)
            lines.push_back(key + "=" + value);
    }
    return lines;
}

std::string TSkinText::FileText() const {
    std::string text;
    for (const std::string& line : Lines())
        text += line + "\r\n";
    return text;
}

} // namespace skingen
