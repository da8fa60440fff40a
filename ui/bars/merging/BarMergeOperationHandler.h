// How a component that merges a child form's bar manager its own way (the ribbon merges its tabs and
// groups) takes part in the bar manager's merging of MDI children.
#pragma once

class TovBarManager;

enum TovBarMergeOperation { bmoMerge = 0, bmoUnmerge = 1 };

// Answers whether it took the merge or unmerge of the child manager in hand.
class IovBarMergeOperationHandler {
public:
    virtual ~IovBarMergeOperationHandler() = default;
    virtual bool HandleMergeOperation(TovBarManager* AChildManager, TovBarMergeOperation AOperation) = 0;
};
