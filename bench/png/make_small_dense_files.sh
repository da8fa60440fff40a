#!/usr/bin/env bash
# Writes small picture files that decode to very large pictures, made by the ordinary tools (cjpeg, tiffcp)
# from flat pictures, for olva_bench_picture_roads to measure each road's peak memory on: a progressive JPEG
# of its DC scan alone, one-strip ZSTD and LZMA TIFFs (8-bit RGB, and 16-bit RGBA), one-strip LERC TIFFs
# (grey, and 16-bit RGBA beyond what its few bytes are allowed), a JBIG TIFF, and for comparison the same pictures
# in forms whose data do hold them (a complete progressive JPEG, a blank A4 page at 300 and 600 dpi).
#   make_small_dense_files.sh FOLDER
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A flat PPM or PGM of W x H (written as a stream: no picture is held in memory).
flat_pnm() { # kind(P5|P6) width height value file
    python3 - "$@" <<'EOF'
import sys
kind, w, h, v, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
channels = 3 if kind == "P6" else 1
row = bytes([v]) * (w * channels)
with open(path, "wb") as f:
    f.write(b"%s\n%d %d\n255\n" % (kind.encode(), w, h))
    for _ in range(h):
        f.write(row)
EOF
}

# An uncompressed one-strip TIFF of W x H: 8-bit RGB, or 1-bit white when Bits is 1.
flat_tiff() { # width height bits file
    python3 - "$@" <<'EOF'
import struct, sys
w, h, bits, path = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
samples = 3 if bits == 8 else 1
row_bytes = (w * samples * bits + 7) // 8
entries = [(256, 4, 1, w), (257, 4, 1, h), (258, 3, 1, bits), (259, 3, 1, 1),
           (262, 3, 1, 2 if samples == 3 else 0), (273, 4, 1, 0), (277, 3, 1, samples),
           (278, 4, 1, h), (279, 4, 1, row_bytes * h)]
if samples == 3:
    entries[2] = (258, 3, 3, 0)  # bits per sample: three shorts, placed after the directory
directory_at = 8
extra_at = directory_at + 2 + 12 * len(entries) + 4
strip_at = extra_at + 6
with open(path, "wb") as f:
    f.write(b"II*\0" + struct.pack("<I", directory_at) + struct.pack("<H", len(entries)))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = strip_at
        if tag == 258 and count == 3:
            value = extra_at
        packed = struct.pack("<HH", value, 0) if kind == 3 and count == 1 else struct.pack("<I", value)
        f.write(struct.pack("<HHI", tag, kind, count) + packed)
    f.write(struct.pack("<I", 0) + struct.pack("<HHH", 8, 8, 8))
    row = (b"\x80" if samples == 3 else b"\x00") * row_bytes  # 1-bit 0 is white (min-is-white)
    for _ in range(h):
        f.write(row)
EOF
}

# An uncompressed one-strip TIFF of W x H of 16-bit RGBA (a straight alpha) or 8-bit grey.
flat_tiff_samples() { # width height rgba16|grey file
    python3 - "$@" <<'EOF'
import struct, sys
w, h, kind, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
rgba = kind == "rgba16"
samples, bits = (4, 16) if rgba else (1, 8)
row = struct.pack("<4H", 0x8000, 0x4000, 0x2000, 0xFFFF) * w if rgba else b"\x80" * w
entries = [(256, 4, 1, w), (257, 4, 1, h), (258, 3, samples, bits), (259, 3, 1, 1),
           (262, 3, 1, 2 if rgba else 1), (273, 4, 1, 0), (277, 3, 1, samples), (278, 4, 1, h),
           (279, 4, 1, len(row) * h)] + ([(338, 3, 1, 2)] if rgba else [])
bits_at = 8 + 2 + 12 * len(entries) + 4
strip_at = bits_at + 2 * samples
with open(path, "wb") as f:
    f.write(b"II*\0" + struct.pack("<IH", 8, len(entries)))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = strip_at
        if tag == 258 and count > 2:
            value = bits_at
        inline = kind == 3 and count <= 2
        f.write(struct.pack("<HHI", tag, kind, count) +
                (struct.pack("<HH", value, 0) if inline else struct.pack("<I", value)))
    f.write(struct.pack("<I", 0) + struct.pack("<%dH" % samples, *([bits] * samples)))
    for _ in range(h):
        f.write(row)
EOF
}

flat_pnm P6 8192 8192 128 "$work/flat.ppm"
printf '0,1,2: 0-0, 0, 0;\n' >"$work/dc-only.scans"
cjpeg -optimize -progressive -scans "$work/dc-only.scans" "$work/flat.ppm" >"$out/progressive-dc-only-8192.jpg"
cjpeg -optimize -progressive "$work/flat.ppm" >"$out/progressive-complete-8192.jpg"
cjpeg -optimize "$work/flat.ppm" >"$out/baseline-flat-8192.jpg"
rm "$work/flat.ppm"
flat_pnm P5 4960 7016 255 "$work/page.pgm"
cjpeg -optimize -grayscale "$work/page.pgm" >"$out/blank-a4-600dpi.jpg"
rm "$work/page.pgm"

flat_tiff 8192 8192 8 "$work/flat.tif"
tiffcp -c zstd -r 8192 "$work/flat.tif" "$out/one-strip-zstd-8192.tif"
tiffcp -c lzma -r 8192 "$work/flat.tif" "$out/one-strip-lzma-8192.tif"
tiffcp -c zstd -r 64 "$work/flat.tif" "$out/strips-zstd-8192.tif"
rm "$work/flat.tif"
# One strip of a deep picture, which decodes to twice the picture's own size; and grey in the coding
# whose flat data are smallest of all.
flat_tiff_samples 8192 8192 rgba16 "$work/deep.tif"
tiffcp -m 0 -c zstd -r 8192 "$work/deep.tif" "$out/one-strip-zstd-rgba16-8192.tif"
tiffcp -m 0 -c lzma -r 8192 "$work/deep.tif" "$out/one-strip-lzma-rgba16-8192.tif"
tiffcp -m 0 -c lerc -r 8192 "$work/deep.tif" "$out/one-strip-lerc-rgba16-8192.tif"
rm "$work/deep.tif"
flat_tiff_samples 8192 8192 grey "$work/grey.tif"
tiffcp -m 0 -c lerc -r 8192 "$work/grey.tif" "$out/one-strip-lerc-grey-8192.tif"
rm "$work/grey.tif"
flat_tiff 8192 8192 1 "$work/bilevel.tif"
tiffcp -c jbig "$work/bilevel.tif" "$out/jbig-8192.tif"
tiffcp -c g4 "$work/bilevel.tif" "$out/g4-8192.tif"
rm "$work/bilevel.tif"
flat_tiff 2480 3508 1 "$work/page.tif"
tiffcp -c g4 "$work/page.tif" "$out/blank-a4-300dpi-g4.tif"
tiffcp -c jbig "$work/page.tif" "$out/blank-a4-300dpi-jbig.tif"
ls -l "$out"
