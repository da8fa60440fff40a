/*
 * Defines the one shared settings object, filled by its members' defaults.
 */
#include "platform/rtl/FormatSettings.h"

TFormatSettings FormatSettings;
