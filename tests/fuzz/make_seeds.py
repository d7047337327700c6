#!/usr/bin/env python3
"""Writes the seed BMPs of the title-image fuzz target: small valid images of every layout the
check accepts (valid-*.bmp) and broken ones it must refuse (broken-*.bmp). Run from this folder."""
import struct


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def pixels(width, height, bits):
    data = bytearray()
    for y in range(height):
        row = bytearray()
        if bits < 8:
            per_byte = 8 // bits
            for x in range(0, width, per_byte):
                byte = 0
                for i in range(per_byte):
                    byte = (byte << bits) | ((x + i + y) % (1 << bits))
                row.append(byte)
        else:
            for x in range(width):
                v = (x * 37 + y * 91) & 0xFFFFFFFF
                row += v.to_bytes(4, "little")[: bits // 8]
        row += bytes(row_bytes(width, bits) - len(row))
        data += row
    return bytes(data)


def palette(entries, entry_size):
    out = bytearray()
    for i in range(entries):
        out += bytes([(i * 53) & 255, (i * 101) & 255, (i * 17) & 255])
        if entry_size == 4:
            out.append(0)
    return bytes(out)


def info_header(size, width, height, bits, compression=0, colours=0, planes=1):
    if size == 12:
        return struct.pack("<IHHHH", 12, width, height, planes, bits)
    header = struct.pack("<IiiHHIIiiII", size, width, height, planes, bits, compression,
                         row_bytes(abs(width), bits) * abs(height), 2835, 2835, colours, 0)
    return header + bytes(size - len(header))


def bmp(width, height, bits, info_size=40, compression=0, colours=0, masks=b"", planes=1,
        body=None, offset=None, palette_entries=None):
    entry = 3 if info_size == 12 else 4
    if palette_entries is None:
        palette_entries = (colours or (1 << bits)) if bits <= 8 else 0
    info = info_header(info_size, width, height, bits, compression, colours, planes)
    tables = masks + palette(palette_entries, entry)
    if body is None:
        body = pixels(width, abs(height), bits)
    if offset is None:
        offset = 14 + len(info) + len(tables)
    size = offset + len(body)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info + tables + body


def write(name, data):
    with open("seeds/" + name, "wb") as f:
        f.write(data)


mask565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
mask888 = struct.pack("<III", 0xFF0000, 0x00FF00, 0x0000FF)

write("valid-1bit-13x5.bmp", bmp(13, 5, 1))
write("valid-4bit-7x6.bmp", bmp(7, 6, 4))
write("valid-8bit-9x4-16colours.bmp", bmp(9, 4, 8, colours=16))
write("valid-16bit-5x5.bmp", bmp(5, 5, 16))
write("valid-16bit-565-6x3.bmp", bmp(6, 3, 16, compression=3, masks=mask565))
write("valid-24bit-4x3.bmp", bmp(4, 3, 24))
write("valid-24bit-topdown-3x4.bmp", bmp(3, -4, 24))
write("valid-32bit-3x3.bmp", bmp(3, 3, 32))
write("valid-32bit-bitfields-2x2.bmp", bmp(2, 2, 32, compression=3, masks=mask888))
write("valid-os2-8bit-5x5.bmp", bmp(5, 5, 8, info_size=12))
write("valid-v4-24bit-3x2.bmp", bmp(3, 2, 24, info_size=108))
write("valid-v5-24bit-2x3.bmp", bmp(2, 3, 24, info_size=124))
write("valid-1x1-24bit.bmp", bmp(1, 1, 24))

good = bmp(8, 8, 24)
write("broken-truncated-pixels.bmp", good[:-10])
write("broken-truncated-header.bmp", good[:30])
write("broken-magic.bmp", b"BX" + good[2:])
write("broken-offset-past-end.bmp", bmp(8, 8, 24, offset=5000))
write("broken-offset-inside-header.bmp", bmp(8, 8, 24, offset=20))
write("broken-palette-count-1000.bmp", bmp(4, 4, 8, colours=1000, palette_entries=16))
write("broken-palette-past-end.bmp", bmp(4, 4, 8, colours=256, palette_entries=4))
write("broken-rle8.bmp", bmp(4, 4, 8, compression=1, body=bytes([4, 1, 0, 0, 4, 2, 0, 1])))
write("broken-rle4.bmp", bmp(4, 4, 4, compression=2, body=bytes([4, 0x12, 0, 1])))
write("broken-bits-0.bmp", bmp(4, 4, 0, palette_entries=0, body=bytes(48)))
write("broken-bits-7.bmp", bmp(4, 4, 7, palette_entries=0, body=bytes(16)))
write("broken-width-0.bmp", bmp(0, 4, 24, body=b""))
write("broken-height-huge.bmp", bmp(4, 100000, 24, body=bytes(64)))
write("broken-width-negative.bmp", bmp(-4, 4, 24, body=bytes(64)))
write("broken-planes-2.bmp", bmp(4, 4, 24, planes=2))
write("broken-info-size-64.bmp", bmp(4, 4, 24, info_size=64))
write("broken-bitfields-24bit.bmp", bmp(4, 4, 24, compression=3))
write("broken-empty.bmp", b"")
write("broken-only-magic.bmp", b"BM")
