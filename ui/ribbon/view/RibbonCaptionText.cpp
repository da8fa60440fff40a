#include "ui/ribbon/view/RibbonCaptionText.h"

#include "ui/core/graphics/TextMeasure.h"

namespace {

int TextWidth(HDC ADC, const std::string& AText) {
    TSize size{0, 0};
    return !AText.empty() && uiGetTextExtentPoint(ADC, AText, size) ? size.cx : 0;
}

} // namespace

std::string ovFitCaptionDocumentName(HDC ADC, const std::string& ADocumentName, const std::string& ACaption,
                                     int AWidth) {
    if (ADocumentName.empty() || TextWidth(ADC, ADocumentName + ACaption) <= AWidth) return ADocumentName;
    const int room = AWidth - TextWidth(ADC, ACaption);
    // Less room than an ellipsis and a letter: the title as a whole is shortened at its end.
    if (room <= TextWidth(ADC, "...W")) return ADocumentName;
    const std::string document = uiGetStringAdjustedToWidth(ADC, nullptr, ADocumentName, tePath, room);
    if (TextWidth(ADC, document) <= room) return document;
    // Not even the file name fits beside the ellipsis of its folders: the file name is shortened at its
    // end, after that ellipsis while there is room for both.
    const std::size_t separator = ADocumentName.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? ADocumentName : ADocumentName.substr(separator);
    const std::string folders = separator == std::string::npos ? std::string() : std::string("...");
    const int nameRoom = room - TextWidth(ADC, folders);
    if (!folders.empty() && nameRoom > TextWidth(ADC, "...W"))
        return folders + uiGetStringAdjustedToWidth(ADC, nullptr, name, teEnd, nameRoom);
    return uiGetStringAdjustedToWidth(ADC, nullptr, name, teEnd, room);
}
