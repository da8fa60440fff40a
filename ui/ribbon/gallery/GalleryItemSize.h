// A size that falls back on a parent size until it is given a value of its own: a gallery group's item
// and image sizes show the gallery's until the group sets them.
#pragma once

#include "ui/core/base/GeometryObjects.h"

class TuiItemSize : public TuiSize {
public:
    explicit TuiItemSize(TPersistent* AOwner = nullptr, TuiItemSize* AParent = nullptr)
        : TuiSize(AOwner), FParent(AParent) {}

    TuiItemSize* Parent() const { return FParent; }
    void SetParent(TuiItemSize* AValue) { FParent = AValue; }
    bool Assigned() const { return FAssigned; }
    // Clearing the flag resets the own size to 0 x 0, so the parent's shows again.
    void SetAssigned(bool AValue);
    // The size in effect: the parent's while a parent is set and no value of its own was given.
    TSize Value() const { return TSize{Width(), Height()}; }

    // Any value given marks the size assigned; becoming assigned counts as a change.
    void SetSize(const TSize& ASize) override;
    int GetValue(int AIndex) const override;
    // One side changes from the size in effect (the parent's other side is kept when it showed).
    void SetValue(int AIndex, int AValue);
    void SetHeight(int AValue) { SetValue(0, AValue); }
    void SetWidth(int AValue) { SetValue(1, AValue); }
    // Stored only when it stands on its own (no parent, or assigned) and is not 0.
    bool IsValueStored(int AIndex) const override;

protected:
    void DoChange() override;

private:
    TuiItemSize* FParent;
    bool FAssigned = false;
};
