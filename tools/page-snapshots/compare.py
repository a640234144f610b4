"""Compares the pixels of two snapshot folders written by take.sh: every PNG of the first must
have a twin of the same size and pixels in the second. Exit code 1 when any differs."""
import pathlib
import struct
import sys
import zlib


def pixels(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced PNGs")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prev = row
    return (width, height, channels), b"".join(rows)


def main():
    first, second = map(pathlib.Path, sys.argv[1:3])
    files = sorted(first.glob("*/*.png"))
    if not files:
        sys.exit(f"compare.py: no snapshots in {first}")
    differ = 0
    for a in files:
        b = second / a.relative_to(first)
        if not b.exists():
            print(f"missing  {b}")
            differ += 1
            continue
        same = pixels(a) == pixels(b)
        differ += not same
        print(f"{'same' if same else 'DIFFERS'}  {a.relative_to(first)}")
    print(f"{len(files) - differ} of {len(files)} snapshots pixel-identical")
    sys.exit(1 if differ else 0)


main()
