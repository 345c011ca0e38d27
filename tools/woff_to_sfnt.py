#!/usr/bin/env python3
"""Unpacks a WOFF 1.0 font into the plain TrueType/OpenType file it was made from.

WOFF 1.0 keeps the sfnt tables as they were, each one optionally zlib-compressed, behind its
own header and table directory. Unpacking rebuilds the sfnt offset table and directory, copies
the tables back 4-byte aligned and keeps their original checksums.

Usage: woff_to_sfnt.py input.woff output.ttf|output.otf
"""
import struct
import sys
import zlib


def convert(data: bytes) -> bytes:
    if len(data) < 44 or data[:4] != b"wOFF":
        raise ValueError("not a WOFF 1.0 file")
    flavor, length, num_tables = struct.unpack(">IIH", data[4:14])
    if length != len(data):
        raise ValueError("WOFF length field does not match the file size")

    tables = []
    for i in range(num_tables):
        entry = data[44 + 20 * i: 64 + 20 * i]
        if len(entry) != 20:
            raise ValueError("truncated table directory")
        tag, offset, comp_length, orig_length, checksum = struct.unpack(">4sIIII", entry)
        if offset + comp_length > len(data) or comp_length > orig_length:
            raise ValueError(f"table {tag!r} lies outside the file")
        raw = data[offset: offset + comp_length]
        table = zlib.decompress(raw) if comp_length < orig_length else raw
        if len(table) != orig_length:
            raise ValueError(f"table {tag!r} does not unpack to its stated length")
        tables.append((tag, checksum, table))

    tables.sort(key=lambda t: t[0])
    n = len(tables)
    entry_selector = max(0, n.bit_length() - 1)
    search_range = (1 << entry_selector) * 16
    range_shift = n * 16 - search_range

    out = bytearray(struct.pack(">IHHHH", flavor, n, search_range, entry_selector, range_shift))
    offset = 12 + 16 * n
    body = bytearray()
    for tag, checksum, table in tables:
        out += struct.pack(">4sIII", tag, checksum, offset + len(body), len(table))
        body += table
        body += b"\0" * (-len(body) % 4)
    return bytes(out + body)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        result = convert(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
