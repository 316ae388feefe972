#!/usr/bin/env python3
"""Converts an X window dump (xwd, 24 or 32 bits a pixel, ZPixmap) to PNG, standard library only;
with --pixel X,Y (repeatable) it prints those pixels as RRGGBB, one a line."""

import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack('>25I', data[:100])
    header_size, _, fmt, depth, w, h = fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]
    byte_order, bpp, bpl, ncolors = fields[7], fields[11], fields[12], fields[19]
    rmask, gmask, bmask = fields[14], fields[15], fields[16]
    if fmt != 2 or bpp not in (24, 32):
        raise SystemExit('xwd2png: only 24/32-bit ZPixmap dumps (format %d, %d bits)' % (fmt, bpp))
    off = header_size + ncolors * 12
    px = data[off:]
    step = bpp // 8
    shifts = [(m & -m).bit_length() - 1 for m in (rmask, gmask, bmask)]
    rows = []
    for y in range(h):
        row = bytearray([0])
        base = y * bpl
        for x in range(w):
            chunk = px[base + x * step: base + x * step + step]
            v = int.from_bytes(chunk, 'little' if byte_order == 0 else 'big')
            row += bytes(((v & m) >> s) & 0xFF for m, s in zip((rmask, gmask, bmask), shifts))
        rows.append(bytes(row))
    return w, h, b''.join(rows), depth


def png(w, h, raw):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


def main():
    args = sys.argv[1:]
    pixels = []
    while '--pixel' in args:
        i = args.index('--pixel')
        pixels.append(tuple(int(v) for v in args[i + 1].split(',')))
        del args[i:i + 2]
    if len(args) != 2:
        raise SystemExit('usage: xwd2png.py IN.xwd OUT.png [--pixel X,Y]...')
    with open(args[0], 'rb') as f:
        w, h, raw, _ = read_xwd(f.read())
    with open(args[1], 'wb') as f:
        f.write(png(w, h, raw))
    for x, y in pixels:
        at = y * (w * 3 + 1) + 1 + x * 3
        print('%02X%02X%02X' % tuple(raw[at:at + 3]))


if __name__ == '__main__':
    main()
