#!/usr/bin/env bash
# Writes scanned-page files as other programs make them, for olva_bench_picture_roads (and tiff2rgba beside
# it): an A4 page at 300 and 600 dpi, blank, with one black block, and with lines of word-like marks,
# each as a TIFF of every bi-level coding (G3 one- and two-dimensional, G4, JBIG, PackBits, Deflate),
# a 1-bit PNG, a two-colour GIF and a grey JPEG, made by libtiff's and ImageMagick's tools.
#   make_page_files.sh FOLDER
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A PBM page of W x H: blank, one block of a third of each side in the middle, or lines of marks of a
# typed page (deterministic: the same file every run).
page_pbm() { # width height kind file
    python3 - "$@" <<'EOF'
import random, sys
w, h, kind, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
row_bytes = (w + 7) // 8
def row_of(spans):
    bits = bytearray(row_bytes)
    for a, b in spans:
        for x in range(a, b):
            bits[x >> 3] |= 0x80 >> (x & 7)
    return bytes(bits)
blank = bytes(row_bytes)
rows = [blank] * h
if kind == "block":
    line = row_of([(w // 3, 2 * w // 3)])
    for y in range(h // 3, 2 * h // 3):
        rows[y] = line
elif kind == "text":
    rnd = random.Random(7)
    scale = w / 2480.0                    # marks as large on paper at every resolution
    line_height, glyph = int(50 * scale), int(28 * scale)
    margin = int(240 * scale)
    y = margin
    while y + line_height < h - margin:
        spans, x = [], margin
        while x < w - margin:
            word = rnd.randint(3, 10)
            for _ in range(word):
                cw = rnd.randint(int(12 * scale), int(22 * scale))
                if x + cw >= w - margin:
                    break
                spans.append((x, x + cw - int(4 * scale)))
                x += cw
            x += int(24 * scale)
        line = row_of(spans)
        for dy in range(glyph):
            rows[y + dy] = line
        y += line_height
with open(path, "wb") as f:
    f.write(b"P4\n%d %d\n" % (w, h))
    for r in rows:
        f.write(r)
EOF
}

for dpi in 300 600; do
    if [ "$dpi" = 300 ]; then size=(2480 3508); else size=(4960 7016); fi
    for kind in blank block text; do
        name="page-$kind-${dpi}dpi"
        page_pbm "${size[0]}" "${size[1]}" "$kind" "$work/$name.pbm"
        convert "$work/$name.pbm" -type bilevel -compress none "$work/$name.tif"
        tiffcp -c g3 "$work/$name.tif" "$out/$name-g3.tif"
        tiffcp -c g3:2d "$work/$name.tif" "$out/$name-g3-2d.tif"
        tiffcp -c g4 "$work/$name.tif" "$out/$name-g4.tif"
        tiffcp -r "${size[1]}" "$work/$name.tif" "$work/$name-one-strip.tif" # JBIG codes a page whole
        tiffcp -c jbig "$work/$name-one-strip.tif" "$out/$name-jbig.tif"
        tiffcp -c packbits "$work/$name.tif" "$out/$name-packbits.tif"
        tiffcp -c zip "$work/$name.tif" "$out/$name-deflate.tif"
        convert "$work/$name.pbm" "$out/$name.png"
        convert "$work/$name.pbm" "$out/$name.gif"
        convert "$work/$name.pbm" -colorspace Gray -quality 85 "$out/$name.jpg"
    done
done
ls -l "$out"
