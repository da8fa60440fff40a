// The state an owner-drawn entry of a list or combo is drawn in.
#pragma once

#include "platform/rtl/Set.h"

enum TOwnerDrawStateItem {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odComboBoxEdit
};
using TOwnerDrawState = Set<TOwnerDrawStateItem, 16>;
