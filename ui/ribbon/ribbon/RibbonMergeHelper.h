// Merging the toolbars of two toolbar containers of ribbons (tab groups, quick access toolbars): the
// source container's toolbar is merged into the target container's toolbar, which can be made for the
// purpose. Errors are raised before anything changes.
#pragma once

#include <string>

class TObject;
class TComponent;
class TovBar;
struct TResStringRec;

class TovRibbonMergeHelper {
public:
    TovRibbonMergeHelper() = delete;

    // Throws if source and target are the same or either cannot hold links, and if either ribbon has no
    // usable bar manager. With ACreateToolbar, a target lacking a toolbar gets a new visible one captioned
    // like the source.
    static void Merge(TObject* ATarget, TObject* ASource, bool ACreateToolbar);
    // The target's toolbar takes the source's toolbar (or, for a null source, every merged toolbar) apart.
    static void Unmerge(TObject* ATarget, TObject* ASource);
    // The toolbar of a container; null for anything else.
    static TovBar* GetToolbar(TObject* AObject);
    // Whether ABar is merged into ATarget.
    static bool IsMergedWith(TovBar* ABar, TovBar* ATarget);
    [[noreturn]] static void RaiseError(const TResStringRec& AResString);
    // The text with the full names of both components in place of its two "%s".
    [[noreturn]] static void RaiseErrorFmt(const TResStringRec& AResString, TComponent* AComponent1,
                                           TComponent* AComponent2);
};
