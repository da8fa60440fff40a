// A design environment's designer reduced to its selection: it keeps what it is given, answers a unique
// name as the base name plus NameSuffix, and lets everything be deleted but Undeletable.
#pragma once

#include "ui/bars/BarDesigner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bars_test {

class TBarDesignerDouble : public IovBarDesigner {
public:
    bool CanDeleteComponent(TComponent* AComponent) override { return AComponent != Undeletable; }
    void GetSelection(std::vector<TPersistent*>& ASelection) override { ASelection = Selection; }
    int GetSelectionStatus(TPersistent* AObject) override {
        return std::find(Selection.begin(), Selection.end(), AObject) != Selection.end() ? 1 : 0;
    }
    void SelectComponent(TPersistent* AObject, TovBarSelectionOperation AOperation) override {
        if (AOperation == bsoExclusive) Selection.clear();
        if (AOperation != bsoRemove) Selection.push_back(AObject);
    }
    void SetSelection(const std::vector<TPersistent*>& ASelection) override { Selection = ASelection; }
    void ShowDefaultEventHandler(TPersistent*) override {}
    std::string UniqueName(const std::string& ABaseName) override { return ABaseName + NameSuffix; }

    std::vector<TPersistent*> Selection;
    TComponent* Undeletable = nullptr;
    std::string NameSuffix;
};

} // namespace bars_test
