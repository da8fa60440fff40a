// The main window's command pictures as its two image lists, 16 and 32 pixels at 96 dpi and the sizes of
// the screen's density at any other (24 and 48 at 144 dpi), cut from the strips the program embeds for
// each drawn density (CommandIcons.h, PictureDensity.h), and each action's image index from the same
// table: a command's picture has one index in both lists.
#pragma once

class TActionList;
class TComponent;
class TuiImageList;

struct TCommandImageLists {
    TuiImageList* Small = nullptr; // "SmallCommandImages", 16 x 16 at 96 dpi
    TuiImageList* Large = nullptr; // "LargeCommandImages", 32 x 32 at 96 dpi
};

// Makes both lists at the screen's density, owned by Owner. A list whose strip the program does not hold
// (or cannot read) stays empty; the commands then show no pictures.
TCommandImageLists MakeCommandImageLists(TComponent* Owner);
// Fills both lists again with the pictures of Dpi, at its sizes (when the screen's density changes): the
// strips drawn for it, or those of the next denser one with each picture shrunk to the size.
void LoadCommandImages(const TCommandImageLists& Lists, int Dpi);
// Gives the action list the small pictures and each of its actions its picture's index (-1 for an
// action the table has no picture for).
void AssignCommandImages(TActionList& Actions, TuiImageList* SmallImages);
