// What the ready-made combos share while the bar unit runs: one colour dialog and one font dialog, each made
// without an owner on its first use, and the two font marks. All of it is freed when the unit ends. Tests
// put a scripted dialog in place of a shared one.
#pragma once

#include <memory>

class TBitmap;
class TColorDialog;
class TFontDialog;

TColorDialog* ovBarExtItemsColorDialog();
TFontDialog* ovBarExtItemsFontDialog();
// Replaces the shared dialog (null: a standard one is made again on the next use).
void ovBarExtItemsSetColorDialog(std::unique_ptr<TColorDialog> ADialog);
void ovBarExtItemsSetFontDialog(std::unique_ptr<TFontDialog> ADialog);
// The mark before a scalable (outline) font's name, or before a bitmap font's; empty when not embedded.
TBitmap* ovBarFontMark(bool ATrueType);
void ovBarExtItemsFreeShared();
