#!/usr/bin/env python3
"""Reads the screen of an Xvfb server started with -fbdir (an XWD file the server keeps up to date).

  xvfb_frame.py shot FRAME OUT.png X Y W H       the region as a PNG
  xvfb_frame.py pixel FRAME X Y                  the colour at a point, as RRGGBB
  xvfb_frame.py wait FRAME X Y RRGGBB SECONDS    polls until the point shows that colour (give or take
                                                 a little per channel) on two polls in a row; exit 1
                                                 with the colour seen when it does not in time
"""
import struct
import sys
import time
import zlib

TOLERANCE = 24


def read_frame(path):
    with open(path, "rb") as f:
        data = f.read()
    # The header is 25 big-endian words; the pixels follow it and the colour map.
    (header_size, _version, _format, _depth, width, height, _xoff, byte_order, _unit, _bit_order, _pad, bpp,
     bytes_per_line, _visual, _rmask, _gmask, _bmask, _bits_rgb, _entries, ncolors) = struct.unpack(
         ">20I", data[:80])
    if bpp != 32:
        sys.exit("xvfb_frame: %d bits a pixel; start Xvfb with a depth of 24" % bpp)
    return data, header_size + ncolors * 12, width, height, bytes_per_line, byte_order


def pixel_at(frame, x, y):
    data, start, width, height, stride, byte_order = frame
    if not (0 <= x < width and 0 <= y < height):
        sys.exit("xvfb_frame: %d,%d is outside the %dx%d screen" % (x, y, width, height))
    at = start + y * stride + x * 4
    b0, b1, b2, b3 = data[at:at + 4]
    # LSBFirst: blue, green, red, pad; MSBFirst the other way round.
    return (b2, b1, b0) if byte_order == 0 else (b1, b2, b3)


def shot(path, out, x, y, w, h):
    frame = read_frame(path)
    rows = bytearray()
    for row in range(y, y + h):
        rows.append(0)
        for col in range(x, x + w):
            rows.extend(pixel_at(frame, col, row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


def close_to(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def main(argv):
    if len(argv) == 8 and argv[1] == "shot":
        shot(argv[2], argv[3], *map(int, argv[4:8]))
    elif len(argv) == 5 and argv[1] == "pixel":
        print("%02X%02X%02X" % pixel_at(read_frame(argv[2]), int(argv[3]), int(argv[4])))
    elif len(argv) == 7 and argv[1] == "wait":
        x, y, want, deadline = int(argv[3]), int(argv[4]), bytes.fromhex(argv[5]), time.time() + float(argv[6])
        seen, in_a_row = None, 0
        while time.time() < deadline:
            seen = pixel_at(read_frame(argv[2]), x, y)
            in_a_row = in_a_row + 1 if close_to(seen, want) else 0
            if in_a_row == 2:
                return 0
            time.sleep(0.1)
        print("xvfb_frame: %d,%d shows %02X%02X%02X, not %s" % (x, y, *seen, argv[5]), file=sys.stderr)
        return 1
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
