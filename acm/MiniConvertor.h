// Converts blocks from one wave format to another, keeping the bytes a step leaves over for the next
// block. Its buffer is sized from the first block (three of them); a block that, with the leftover,
// would not fit is refused with an error rather than overrun.
#pragma once

#include "acm/Msacm.h"
#include "acm/WaveFormat.h"

#include <vector>

class TMiniConvertor {
public:
    TMiniConvertor(const TdeWaveFormat& Source, const TdeWaveFormat& Destination);
    ~TMiniConvertor();
    TMiniConvertor(const TMiniConvertor&) = delete;
    TMiniConvertor& operator=(const TMiniConvertor&) = delete;

    void Open(bool RequestRealTime);
    void Close();
    bool Active() const { return FActive; }
    // Converts what is held plus `Size` bytes; returns the output bytes (0 when nothing came out).
    // The FPU flag is accepted for the callers' sake: conversion here raises no floating-point traps.
    int Convert(const void* Data, int Size, bool FPUFlag);
    const BYTE* Output() const { return FOutput.data(); }
    int Held() const { return int(FUsed); }
    int Capacity() const { return int(FInput.size()); }

private:
    TdeWaveFormat FSource, FDestination;
    HACMSTREAM FStream = nullptr;
    bool FActive = false;
    bool FPrepared = false;
    std::vector<BYTE> FInput;
    std::size_t FUsed = 0;
    std::vector<BYTE> FOutput;
    ACMSTREAMHEADER FHeader;
};
