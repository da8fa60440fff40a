// The calling thread's last error: why a call that answers only "failed" failed. Set by the calls that
// say so in their comments (class registration), left alone by the others.
#pragma once

#include "platform/rtl/WinTypes.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8; // no atom left for another window class
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;

DWORD GetLastError();
void SetLastError(DWORD code);
