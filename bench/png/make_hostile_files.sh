#!/usr/bin/env bash
# Writes small hostile picture files for olva_bench_picture_roads to measure every road's peak memory on:
# TIFFs of 8192 x 8192 whose 128 strips all point at the bytes of one (Deflate, LZW, PackBits, ZSTD,
# G4, and 1-bit Deflate), TIFFs whose strips claim more than the file holds, PNGs whose image data cannot
# fill their picture or hold the most deflate makes of them, and a GIF whose screen lies far beyond its
# image; for comparison, the one strip the shared files are made of.
#   make_hostile_files.sh FOLDER
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A flat uncompressed TIFF of W x 64 rows in one strip: 8-bit mid-grey RGB, or 1-bit white.
python3 - "$work" <<'EOF'
import struct, sys
work = sys.argv[1]
for bits in (1, 8):
    w, h = 8192, 64
    samples = 3 if bits == 8 else 1
    row_bytes = (w * samples * bits + 7) // 8
    entries = [(256, 4, 1, w), (257, 4, 1, h), (258, 3, 1, bits), (259, 3, 1, 1),
               (262, 3, 1, 2 if samples == 3 else 0), (273, 4, 1, 0), (277, 3, 1, samples),
               (278, 4, 1, h), (279, 4, 1, row_bytes * h)]
    if samples == 3:
        entries[2] = (258, 3, 3, 0)
    directory_at, extra_at = 8, 8 + 2 + 12 * len(entries) + 4
    strip_at = extra_at + 6
    with open("%s/strip-%d.tif" % (work, bits), "wb") as f:
        f.write(b"II*\0" + struct.pack("<I", directory_at) + struct.pack("<H", len(entries)))
        for tag, kind, count, value in entries:
            value = strip_at if tag == 273 else extra_at if (tag == 258 and count == 3) else value
            packed = struct.pack("<HH", value, 0) if kind == 3 and count == 1 else struct.pack("<I", value)
            f.write(struct.pack("<HHI", tag, kind, count) + packed)
        f.write(struct.pack("<I", 0) + struct.pack("<HHH", 8, 8, 8))
        f.write((b"\x80" if samples == 3 else b"\x00") * (row_bytes * h))
EOF

# Strips times the one strip of a one-strip file: a file of 64 x Strips rows whose strips all point at the
# one's bytes, its directory written again after them.
share_strips() { # one-strip-file strips output
    python3 - "$@" <<'EOF'
import struct, sys
src, strips, dst = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = bytearray(open(src, "rb").read())
assert data[:4] == b"II*\0"
d = struct.unpack_from("<I", data, 4)[0]
n = struct.unpack_from("<H", data, d)[0]
kept, strip_at, strip_bytes, rows = [], 0, 0, 0
for i in range(n):
    e = bytes(data[d + 2 + 12 * i: d + 14 + 12 * i])
    tag, kind, count = struct.unpack_from("<HHI", e)
    value = struct.unpack_from("<H" if kind == 3 and count == 1 else "<I", e, 8)[0]
    if tag == 257: rows = value
    elif tag == 273: strip_at = value; assert count == 1, "one strip"
    elif tag == 279: strip_bytes = value
    elif tag != 278: kept.append(e)
if len(data) % 2: data += b"\0"
offsets_at = len(data); data += struct.pack("<%dI" % strips, *([strip_at] * strips))
sizes_at = len(data); data += struct.pack("<%dI" % strips, *([strip_bytes] * strips))
for tag, count, value in ((257, 1, rows * strips), (273, strips, offsets_at), (278, 1, rows),
                          (279, strips, sizes_at)):
    kept.append(struct.pack("<HHII", tag, 4, count, value))
kept.sort(key=lambda e: struct.unpack_from("<H", e)[0])
directory = len(data)
data += struct.pack("<H", len(kept)) + b"".join(kept) + struct.pack("<I", 0)
struct.pack_into("<I", data, 4, directory)
open(dst, "wb").write(bytes(data))
EOF
}

for coding in zip lzw packbits zstd; do
    tiffcp -r 64 -c "$coding" "$work/strip-8.tif" "$work/one-$coding.tif"
    share_strips "$work/one-$coding.tif" 128 "$out/shared-strips-$coding-8192.tif"
done
tiffcp -r 64 -c zip "$work/strip-1.tif" "$work/one-zip-1bit.tif"
share_strips "$work/one-zip-1bit.tif" 128 "$out/shared-strips-zip-1bit-8192.tif"
tiffcp -r 64 -c g4 "$work/strip-1.tif" "$work/one-g4.tif"
share_strips "$work/one-g4.tif" 128 "$out/shared-strips-g4-8192.tif"
cp "$work/one-zip.tif" "$out/one-strip-zip-8192x64.tif"

# PNGs of 8192 x 8192: 1-bit white deflated to the most deflate makes (a genuine picture of 8 KB), and
# RGBA whose image data are cut to 8 KB; a GIF screen of 8192 x 8192 around an image of 1 x 1.
python3 - "$out" <<'EOF'
import struct, sys, zlib
out = sys.argv[1]
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
def png(name, w, h, depth, colour, row_bytes, cut=None):
    z = zlib.compressobj(9)
    row = b"\0" * (row_bytes + 1)
    data = b"".join(z.compress(row) for _ in range(h)) + z.flush()
    data = data[:cut] if cut else data
    with open("%s/%s" % (out, name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, 0)) +
                chunk(b"IDAT", data) + chunk(b"IEND", b""))
png("deflate-most-1bit-8192.png", 8192, 8192, 1, 0, 1024)
png("cut-data-rgba-8192.png", 8192, 8192, 8, 6, 8192 * 4, cut=8000)
gif = b"GIF89a" + struct.pack("<HH", 8192, 8192) + b"\x80\0\0" + b"\0\0\0\xff\xff\xff"
gif += b"," + struct.pack("<HHHH", 0, 0, 1, 1) + b"\0" + b"\x02" + b"\x02\x4c\x01\0" + b";"
open("%s/screen-beyond-image-8192.gif" % out, "wb").write(gif)
EOF
ls -l "$out"
