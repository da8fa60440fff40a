// The system colours of a ribbon colour scheme, so that one scheme colours a whole window and the
// dialogs beside it: the face the scheme's form shows (its background under the ribbon), texts that
// read on it, edges made from it, and the scheme's own caption for the captions of ordinary windows.
#pragma once

#include "platform/vcl/SystemColorScheme.h"
#include "ui/ribbon/skins/RibbonSkinTypes.h"

#include <vector>

class TovCustomRibbonSkin;

// ASkin must be in use (loaded): its caption is drawn to take its colour.
std::vector<TSystemColor> ovRibbonSchemeSystemColors(TovCustomRibbonSkin& ASkin,
                                                     TovRibbonColorSchemeAccent AAccent);
// Whether the scheme's face is dark, so that what stands on it takes a dark look (light texts).
bool ovRibbonSchemeIsDark(TovCustomRibbonSkin& ASkin);
