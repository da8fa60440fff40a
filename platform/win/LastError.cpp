/*
 * Keeps one error code per thread, ERROR_SUCCESS until something sets it.
 */
#include "platform/win/LastError.h"

namespace {
thread_local DWORD LastErrorCode = ERROR_SUCCESS;
} // namespace

DWORD GetLastError() {
    return LastErrorCode;
}

void SetLastError(DWORD code) {
    LastErrorCode = code;
}
