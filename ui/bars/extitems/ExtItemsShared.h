// What the ready-made combos share while the bar unit runs: one colour dialog and one font dialog, each made
// without an owner on its first use, and the two font marks (made on first use at each density). All of it is
// freed when the unit ends. Tests put a scripted dialog in place of a shared one.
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
// The mark before a scalable (outline) font's name, or before a bitmap font's, as drawn for the screen's
// density; empty when not embedded. Good until the density changes.
TBitmap* ovBarFontMark(bool ATrueType);
void ovBarExtItemsFreeShared();
