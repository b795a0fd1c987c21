#!/usr/bin/env python3
"""Writes the small PNG fixtures of the storage tests (run once; the files are committed).

Each file exercises one decoder path: palette with transparency, 16-bit and sub-byte grey,
grey with alpha, 16-bit colour, and Adam7 interlacing."""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, bit_depth, color_type, rows, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def pack_bits(values, bits):
    out, accumulator, count = bytearray(), 0, 0
    for value in values:
        accumulator = (accumulator << bits) | value
        count += bits
        if count == 8:
            out.append(accumulator)
            accumulator, count = 0, 0
    if count:
        out.append(accumulator << (8 - count))
    return bytes(out)


def gradient(x, y):
    return bytes([x * 50, y * 50, (x + y) * 20, 255 - x * 10])


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def interlaced_rows(width, height, pixel):
    rows = []
    for x0, y0, dx, dy in ADAM7:
        for y in range(y0, height, dy):
            row = b"".join(pixel(x, y) for x in range(x0, width, dx))
            if row:
                rows.append(row)
    return rows


files = {
    "palette4.png": png(2, 2, 4, 3, [pack_bits([0, 1], 4), pack_bits([2, 1], 4)],
                        extra=chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) +
                        chunk(b"tRNS", bytes([255, 128]))),
    "grey16.png": png(2, 1, 16, 0, [struct.pack(">HH", 0x8080, 0xFFFF)]),
    "grey4.png": png(2, 1, 4, 0, [pack_bits([8, 15], 4)]),
    "greyalpha.png": png(1, 1, 8, 4, [bytes([100, 50])]),
    "rgb16.png": png(1, 1, 16, 2, [struct.pack(">HHH", 0xFFFF, 0x0000, 0x8080)]),
    "interlaced.png": png(5, 5, 8, 6, interlaced_rows(5, 5, gradient), interlace=1),
}
for name, data in files.items():
    with open(name, "wb") as out:
        out.write(data)
