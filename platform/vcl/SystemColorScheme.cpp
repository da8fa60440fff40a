#include "platform/vcl/SystemColorScheme.h"

#include "platform/win/WinUser.h"

TSystemColorScheme::~TSystemColorScheme() {
    Restore();
}

void TSystemColorScheme::Apply(const std::vector<TSystemColor>& Colors) {
    std::vector<INT> indexes;
    std::vector<COLORREF> values;
    for (const TSystemColor& c : Colors) {
        FDesktop.emplace(c.Index, GetSysColor(c.Index));
        indexes.push_back(c.Index);
        values.push_back(ColorToRGB(c.Color));
    }
    if (!indexes.empty()) SetSysColors(int(indexes.size()), indexes.data(), values.data());
}

void TSystemColorScheme::Restore() {
    if (FDesktop.empty()) return;
    std::vector<INT> indexes;
    std::vector<COLORREF> values;
    for (const auto& [index, value] : FDesktop) {
        indexes.push_back(index);
        values.push_back(value);
    }
    FDesktop.clear();
    SetSysColors(int(indexes.size()), indexes.data(), values.data());
}
