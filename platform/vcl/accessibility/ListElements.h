// Lists as a screen reader reads them: the list, its items (named by their text, selected or not, the
// current one taking the keyboard) and the choice of them through the Selection interface. List boxes,
// list views (an item named by its columns) and tree views (the nodes that show, in their order).
#pragma once

#include "platform/vcl/accessibility/ControlElement.h"

#include <functional>
#include <memory>
#include <string>

class TControl;
class TCustomListBox;

namespace olva::a11y {

// The element of a list box, list view or tree view; null for another control.
std::unique_ptr<TAccessibleElement> MakeListElement(TControl* AControl);
// The element of a list box that draws more of a row than its string (columns beside the name): each
// row is named by ARowWords, as the list shows it. The list may be given a name of its own (GiveName).
std::unique_ptr<TControlElement> MakeListBoxElement(TCustomListBox* AList,
                                                    std::function<std::string(int)> ARowWords);

} // namespace olva::a11y
