#!/usr/bin/env python3
"""Writes small picture files whose length fields claim far more than the file holds, one for every kind of
claimed length in PNG, TIFF, GIF and JPEG, for olva_bench_picture_roads to measure each road's peak memory
on. Every file is under a kilobyte; a reader that sizes a buffer from a claim instead of from the bytes
present shows it as hundreds of megabytes.
    make_claimed_length_files.py FOLDER"""
import os
import struct
import sys
import zlib

HUGE = 0x7FFFFFF0


def png_chunk(kind, data, claimed=None, crc=True):
    length = len(data) if claimed is None else claimed
    out = struct.pack(">I", length) + kind + data
    if crc:
        out += struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return out


def png_files():
    sig = b"\x89PNG\r\n\x1a\n"
    ihdr = png_chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0))
    pixels = zlib.compress(b"\x00\x10\x20\x30\x40")
    end = png_chunk(b"IEND", b"")
    good_idat = png_chunk(b"IDAT", pixels)
    return {
        # The only IDAT claims 2 GB and holds a real zlib stream, nothing after it.
        "png-idat-claim.png": sig + ihdr + png_chunk(b"IDAT", pixels, HUGE, crc=False),
        # A sound first IDAT, then a second one claiming 2 GB.
        "png-second-idat-claim.png": sig + ihdr + good_idat + png_chunk(b"IDAT", b"x" * 16, HUGE, False),
        # Ancillary and critical chunks claiming 2 GB before and after the image data.
        "png-text-claim.png": sig + ihdr + png_chunk(b"tEXt", b"Title\0x", HUGE, False),
        "png-ztxt-claim.png": sig + ihdr + png_chunk(b"zTXt", b"T\0\0" + zlib.compress(b"x"), HUGE, False),
        "png-itxt-claim.png": sig + ihdr + png_chunk(b"iTXt", b"T\0\0\0\0\0x", HUGE, False),
        "png-iccp-claim.png": sig + ihdr + png_chunk(b"iCCP", b"P\0\0" + zlib.compress(b"x"), HUGE, False),
        "png-plte-claim.png": sig + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 3, 0, 0, 0))
        + png_chunk(b"PLTE", b"\0\0\0", HUGE, False),
        "png-unknown-claim.png": sig + ihdr + png_chunk(b"prVt", b"abc", HUGE, False),
        "png-ihdr-claim.png": sig + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0), HUGE,
                                              False),
        "png-trailing-claim.png": sig + ihdr + good_idat + png_chunk(b"tEXt", b"T\0x", HUGE, False),
        # A zTXt whose 1 KB of data inflates to a gigabyte of text.
        "png-ztxt-bomb.png": sig + ihdr + png_chunk(b"zTXt", b"T\0\0" + zlib.compress(b"\0" * (64 << 20), 9))
        + good_idat + end,
        # A picture of 8192 x 8192 whose IDAT claims 2 GB and holds 13 bytes.
        "png-large-idat-claim.png": sig + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 8192, 8192, 8, 6, 0, 0, 0))
        + png_chunk(b"IDAT", pixels, HUGE, False),
    }


def tiff(entries, tail=b"", extra=b""):
    """A little-endian TIFF: header, one directory at offset 8, then tail bytes (data)."""
    count = len(entries)
    data_at = 8 + 2 + count * 12 + 4
    body = struct.pack("<2sHI", b"II", 42, 8) + struct.pack("<H", count)
    for tag, kind, n, value in sorted(entries):
        if callable(value):
            value = value(data_at)
        body += struct.pack("<HHII", tag, kind, n, value)
    return body + struct.pack("<I", 0) + tail + extra


def tiff_files():
    # 1 x 1 RGB, uncompressed, its three bytes right after the directory.
    def base(over=None):
        e = {256: (3, 1, 1), 257: (3, 1, 1), 258: (3, 1, 8), 259: (3, 1, 1), 262: (3, 1, 2),
             277: (3, 1, 3), 278: (3, 1, 1)}
        e.update(over or {})
        return e

    def build(e, tail):
        fixed = []
        for t, spec in e.items():
            if len(spec) == 3:
                fixed.append((t, spec[0], spec[1], spec[2]))
            else:
                fixed.append((t, spec[0], 1, spec[1]))
        return tiff(fixed, tail)

    px = b"\x10\x20\x30"
    out = {}
    offset = lambda at: at
    # Strip byte count claims 2 GB (uncompressed, LZW, deflate, packbits).
    for name, comp in (("none", 1), ("packbits", 32773), ("lzw", 5), ("deflate", 8)):
        out[f"tiff-strip-claim-{name}.tif"] = build(
            base({259: (3, 1, comp), 273: (4, 1, offset), 279: (4, 1, HUGE)}), px)
    # A tile's byte count claims 2 GB.
    out["tiff-tile-claim.tif"] = build(
        base({322: (3, 1, 16), 323: (3, 1, 16), 324: (4, 1, offset), 325: (4, 1, HUGE)}), px)
    # A tag with a count of a billion values.
    out["tiff-tag-count-claim.tif"] = build(base({273: (4, 1, offset), 279: (4, 1, 3), 320: (3, HUGE // 2, 40)}),
                                            px)
    out["tiff-strip-count-claim.tif"] = build(base({273: (4, HUGE // 4, 40), 279: (4, HUGE // 4, 40)}), px)
    out["tiff-text-claim.tif"] = build(base({273: (4, 1, offset), 279: (4, 1, 3), 270: (2, HUGE, 40)}), px)
    # A 65535 x 65535 picture with one strip of 3 bytes claiming 2 GB.
    out["tiff-size-claim.tif"] = build(
        base({256: (4, 1, 65535), 257: (4, 1, 65535), 278: (4, 1, 65535), 273: (4, 1, offset),
                279: (4, 1, HUGE)}), px)
    return out


def gif_files():
    head = b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff"
    image = b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00"
    return {
        # A sub-block claims 255 bytes and holds 2.
        "gif-subblock-claim.gif": head + b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\xff\x44\x01",
        # An extension's block claims 255 bytes and the file ends.
        "gif-extension-claim.gif": head + b"!\xfe\xffab",
        # The screen and the image claim 65535 x 65535.
        "gif-screen-claim.gif": b"GIF89a" + struct.pack("<HHBBB", 65535, 65535, 0x80, 0, 0) + b"\0" * 6 + image,
        "gif-image-claim.gif": head + b"," + struct.pack("<HHHHB", 0, 0, 65535, 65535, 0) + b"\x02\x02\x44\x01\x00;",
        # A local colour table claims 256 entries and the file ends.
        "gif-table-claim.gif": head + b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0x87) + b"\0" * 9,
    }


def jpeg_files():
    soi = b"\xff\xd8"
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 1, 1, 1) + b"\x01\x11\x00"
    dqt = b"\xff\xdb" + struct.pack(">HB", 67, 0) + bytes([1] * 64)
    dht = (b"\xff\xc4" + struct.pack(">H", 3 + 16 + 1) + b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    sos = b"\xff\xda" + struct.pack(">HB", 8, 1) + b"\x01\x00\x00\x3f\x00"
    return {
        "jpeg-app-claim.jpg": soi + b"\xff\xe1\xff\xffExif\0\0",
        "jpeg-com-claim.jpg": soi + b"\xff\xfe\xff\xffhello",
        "jpeg-dqt-claim.jpg": soi + b"\xff\xdb\xff\xff\x00" + bytes(10),
        "jpeg-frame-claim.jpg": soi + dqt + b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 65535, 65535, 1)
        + b"\x01\x11\x00" + dht + sos + b"\x00" * 8 + b"\xff\xd9",
        "jpeg-sos-claim.jpg": soi + dqt + sof + dht + b"\xff\xda\xff\xff\x01\x01\x00",
        "jpeg-progressive-claim.jpg": soi + dqt + b"\xff\xc2" + struct.pack(">HBHHB", 11, 8, 16384, 16384, 1)
        + b"\x01\x11\x00" + dht + b"\xff\xda" + struct.pack(">HB", 8, 1) + b"\x01\x00\x00\x00\x00"
        + b"\x00" * 64 + b"\xff\xd9",
    }


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "claimed-lengths"
    os.makedirs(folder, exist_ok=True)
    for files in (png_files(), tiff_files(), gif_files(), jpeg_files()):
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    print(folder)


if __name__ == "__main__":
    main()
