#include "platform/gdi/JpegScanLimits.h"

#include "platform/gdi/DecodeAllowance.h"

#include <algorithm>

namespace jpeg_limits {

namespace {

constexpr std::int64_t BlockBytes = 64 * 2;                   // one block of coefficients
constexpr std::int64_t LibraryTables = std::int64_t(2) << 20; // tables, managers, headers: far less

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

int MaxH(const TJpegLayout& L) {
    int m = 1;
    for (const TJpegComponent& c : L.Components)
        m = std::max(m, c.H);
    return m;
}
int MaxV(const TJpegLayout& L) {
    int m = 1;
    for (const TJpegComponent& c : L.Components)
        m = std::max(m, c.V);
    return m;
}

std::int64_t WidthInBlocks(const TJpegLayout& L, const TJpegComponent& c) {
    return CeilDiv(std::int64_t(L.Width) * c.H, std::int64_t(MaxH(L)) * 8);
}
std::int64_t HeightInBlocks(const TJpegLayout& L, const TJpegComponent& c) {
    return CeilDiv(std::int64_t(L.Height) * c.V, std::int64_t(MaxV(L)) * 8);
}

bool IsFrameMarker(std::uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Counts the entropy-coded bytes from At to the next marker (restart markers belong to the data but are
// not counted; a stuffed 0xFF 0x00 is one byte); At ends on that marker.
std::int64_t CountEntropyBytes(const std::uint8_t* Data, std::size_t Size, std::size_t& At) {
    std::int64_t count = 0;
    while (At < Size) {
        if (Data[At] != 0xFF) {
            ++count;
            ++At;
            continue;
        }
        if (At + 1 >= Size) {
            ++At;
            break;
        }
        const std::uint8_t next = Data[At + 1];
        if (next == 0x00) {
            ++count;
            At += 2;
        } else if (next >= 0xD0 && next <= 0xD7) {
            At += 2;
        } else if (next == 0xFF) {
            ++At; // a fill byte before a marker
        } else {
            break;
        }
    }
    return count;
}

void ReadFrame(TJpegLayout& L, std::uint8_t Marker, const std::uint8_t* s, std::size_t length) {
    if (length < 6) return;
    const int n = s[5];
    if (length < 6 + std::size_t(n) * 3 || n == 0) return;
    L.HasFrame = true;
    L.Precision = s[0];
    L.Height = (s[1] << 8) | s[2];
    L.Width = (s[3] << 8) | s[4];
    L.Progressive = Marker == 0xC2 || Marker == 0xC6 || Marker == 0xCA || Marker == 0xCE;
    L.Arithmetic = Marker >= 0xC9;
    L.Lossless = (Marker & 3) == 3;
    L.Hierarchical = (Marker & 7) >= 5;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* c = s + 6 + 3 * i;
        TJpegComponent component;
        component.Id = c[0];
        component.H = std::clamp(c[1] >> 4, 1, 4);
        component.V = std::clamp(c[1] & 15, 1, 4);
        L.Components.push_back(component);
    }
}

bool ReadScanHeader(const TJpegLayout& L, const std::uint8_t* s, std::size_t length, TJpegScan& scan) {
    if (length < 1) return false;
    const int n = s[0];
    if (n == 0 || length < 1 + std::size_t(n) * 2 + 3) return false;
    for (int i = 0; i < n; ++i) {
        const int id = s[1 + 2 * i];
        for (std::size_t k = 0; k < L.Components.size(); ++k)
            if (L.Components[k].Id == id &&
                std::find(scan.Components.begin(), scan.Components.end(), int(k)) == scan.Components.end()) {
                scan.Components.push_back(int(k));
                break;
            }
    }
    const std::uint8_t* tail = s + 1 + 2 * n;
    scan.Ss = tail[0];
    scan.Se = tail[1];
    scan.Ah = tail[2] >> 4;
    scan.Al = tail[2] & 15;
    return !scan.Components.empty();
}

} // namespace

TJpegLayout ReadLayout(const std::uint8_t* Data, std::size_t Size) {
    TJpegLayout layout;
    if (Size < 4 || Data[0] != 0xFF || Data[1] != 0xD8) return layout;
    std::size_t at = 2;
    while (at + 1 < Size) {
        if (Data[at] != 0xFF) { // bytes between segments: damaged; skip to the next marker
            ++at;
            continue;
        }
        const std::uint8_t marker = Data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0xD9) break; // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x00) continue;
        if (at + 2 > Size) break;
        const std::size_t length = (std::size_t(Data[at]) << 8) | Data[at + 1];
        if (length < 2 || at + length > Size) break;
        const std::uint8_t* segment = Data + at + 2;
        if (IsFrameMarker(marker) && !layout.HasFrame) ReadFrame(layout, marker, segment, length - 2);
        at += length;
        if (marker == 0xDA) {
            TJpegScan scan;
            const bool known = layout.HasFrame && ReadScanHeader(layout, segment, length - 2, scan);
            scan.DataBytes = CountEntropyBytes(Data, Size, at);
            if (known) layout.Scans.push_back(scan);
        }
    }
    return layout;
}

bool KeepsWholeImage(const TJpegLayout& Layout) {
    return Layout.Progressive ||
           (!Layout.Scans.empty() && Layout.Scans.front().Components.size() < Layout.Components.size());
}

std::int64_t CoefficientBytes(const TJpegLayout& Layout) {
    if (!KeepsWholeImage(Layout)) return 0;
    std::int64_t total = 0;
    for (const TJpegComponent& c : Layout.Components)
        total += CeilDiv(WidthInBlocks(Layout, c), c.H) * c.H * CeilDiv(HeightInBlocks(Layout, c), c.V) *
                 c.V * BlockBytes;
    return total;
}

std::int64_t RowBufferBytes(const TJpegLayout& Layout) {
    // A row group of every component (with the rows above and below it for context), the upsampled rows
    // and the converted output: a few rows of the widest component for each component.
    const std::int64_t paddedWidth = CeilDiv(Layout.Width, 8 * MaxH(Layout)) * 8 * MaxH(Layout);
    return paddedWidth * 8 * MaxV(Layout) * 4 * std::int64_t(Layout.Components.size() + 1);
}

std::int64_t ScanBlocks(const TJpegLayout& Layout, const TJpegScan& Scan) {
    if (Scan.Components.size() == 1) {
        const TJpegComponent& c = Layout.Components[std::size_t(Scan.Components.front())];
        return WidthInBlocks(Layout, c) * HeightInBlocks(Layout, c);
    }
    std::int64_t perUnit = 0;
    for (int k : Scan.Components)
        perUnit += std::int64_t(Layout.Components[std::size_t(k)].H) * Layout.Components[std::size_t(k)].V;
    return CeilDiv(Layout.Width, 8 * MaxH(Layout)) * CeilDiv(Layout.Height, 8 * MaxV(Layout)) * perUnit;
}

TJpegBudget Budget(const TJpegLayout& Layout) {
    TJpegBudget budget;
    if (!Layout.HasFrame || Layout.Width <= 0 || Layout.Height <= 0 || Layout.Scans.empty()) return budget;
    budget.SurfaceBytes = std::int64_t(Layout.Width) * Layout.Height * 4;
    budget.LibraryBytes = CoefficientBytes(Layout) + RowBufferBytes(Layout) + LibraryTables;
    std::int64_t data = 0;
    std::vector<bool> coded(Layout.Components.size(), false);
    // The first scan header must be followed by data; a later one without any (a file cut short) adds
    // nothing. In a Huffman-coded scan every block takes at least one code a coefficient pass (a
    // sequential block its DC code and its end-of-block code, a progressive block its DC code or its
    // refinement bit); the AC passes of a progressive file may end runs of thousands of blocks at once,
    // and arithmetic coding a flat block in a fraction of a bit.
    if (Layout.Scans.front().DataBytes == 0) return budget;
    for (const TJpegScan& scan : Layout.Scans) {
        if (scan.DataBytes == 0) continue;
        if (!Layout.Arithmetic) {
            const std::int64_t bitsPerBlock = !Layout.Progressive ? 2 : scan.Ss == 0 ? 1 : 0;
            if (scan.DataBytes * 8 < ScanBlocks(Layout, scan) * bitsPerBlock) return budget;
        }
        data += scan.DataBytes;
        for (int k : scan.Components)
            coded[std::size_t(k)] = true;
    }
    if (std::find(coded.begin(), coded.end(), false) != coded.end()) return budget;
    budget.CanFill = true;
    // Huffman-coded scans that hold their bits for every block fill the picture, but a bit a block (the
    // DC scan of a progressive file) still lets a small file claim a large picture and its whole-image
    // arrays: their memory must be within the allowance of the data. Arithmetic coding, whose blocks may
    // take a fraction of a bit, has a tighter allowance of its own.
    budget.AllowedBytes = Layout.Arithmetic ? BaseAllowance + AllowancePerDataByte * data
                                            : decode_allowance::Allowed(data, HuffmanAllowancePerDataByte);
    budget.WithinAllowance = budget.SurfaceBytes + budget.LibraryBytes <= budget.AllowedBytes;
    budget.DataBytes = data;
    return budget;
}

} // namespace jpeg_limits
