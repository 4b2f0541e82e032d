#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into the folders beside this script.

    fuzz/corpus/make_seeds.py QLUMPY

QLUMPY is a qlumpy executable from a build of this tree: the WAD seeds are the files it
writes, so the reader is fuzzed from what the tool really produces. Every seed is a small,
valid (or nearly valid) file, so the fuzzer starts from inside each format instead of
spending its time finding the magic numbers.
"""

import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent


def write(folder, name, data):
    path = HERE / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    path.write_bytes(data)


# --- bitmaps ---------------------------------------------------------------------------------

INFO_SIZES = (40, 52, 56, 108, 124)


def grey_palette(count):
    return [(i * 255 // max(count - 1, 1), 255 - i * 255 // max(count - 1, 1), i & 0xFF)
            for i in range(count)]


def pattern(width, height, colors):
    """Rows from top to bottom, each a list of palette indexes (or 0xRRGGBB above 8 bits)."""
    return [[(x + y) % colors for x in range(width)] for y in range(height)]


def decal_pattern(width, height):
    """An 8-bit decal: index 255 (transparent) around a coloured disc, so the reduced mip
    levels meet blocks that are fully, mostly, half and barely transparent."""
    rows = []
    cx, cy, r2 = (width - 1) / 2, (height - 1) / 2, (min(width, height) / 2 - 1) ** 2
    for y in range(height):
        rows.append([(x * 3 + y) % 255 if (x - cx) ** 2 + (y - cy) ** 2 <= r2 else 255
                     for x in range(width)])
    return rows


def encode_row(row, bits):
    out = bytearray()
    if bits == 24:
        for v in row:
            out += bytes((v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF))
    elif bits == 32:
        for v in row:
            out += bytes((v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, 0))
    elif bits == 8:
        out += bytes(row)
    else:
        per_byte = 8 // bits
        for i in range(0, len(row), per_byte):
            b = 0
            for j, v in enumerate(row[i:i + per_byte]):
                b |= v << (8 - bits * (j + 1))
            out.append(b)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def rle8(rows):
    """RLE8 of bottom-up rows: runs for repeats, absolute runs for the rest, line marks and
    the end-of-bitmap mark, so each kind of record appears."""
    out = bytearray()
    for row in reversed(rows):
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and row[x + run] == row[x] and run < 255:
                run += 1
            if run >= 3:
                out += bytes((run, row[x]))
                x += run
                continue
            start = x
            while x < len(row) and x - start < 255:
                if x + 2 < len(row) and row[x] == row[x + 1] == row[x + 2]:
                    break
                x += 1
            literal = row[start:x]
            if len(literal) < 3:  # an absolute run needs at least 3 pixels
                for v in literal:
                    out += bytes((1, v))
            else:
                out += bytes((0, len(literal))) + bytes(literal)
                if len(literal) % 2:
                    out.append(0)
        out += b"\x00\x00"
    out += b"\x00\x01"
    return bytes(out)


def bitmap(width, height, bits, header_size=40, top_down=False, rle=False, rows=None,
           palette=None, colors_used=0):
    palette_count = (1 << bits) if bits <= 8 else 0
    if palette is None:
        palette = grey_palette(palette_count)
    if rows is None:
        rows = pattern(width, height, palette_count if bits <= 8 else 1 << 24)
    if rle:
        pixels = rle8(rows)
    else:
        stored = rows if top_down else list(reversed(rows))
        pixels = b"".join(encode_row(r, bits) for r in stored)

    if header_size == 12:
        header = struct.pack("<IHHHH", 12, width, height, 1, bits)
        table = b"".join(bytes((b, g, r)) for r, g, b in palette)
    else:
        stored_height = -height if top_down else height
        header = struct.pack("<IiiHHIIiiII", header_size, width, stored_height, 1, bits,
                             1 if rle else 0, len(pixels), 2835, 2835, colors_used, 0)
        header += bytes(header_size - len(header))
        used = palette[:colors_used] if colors_used else palette
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in used)
    offset = 14 + len(header) + len(table)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + table +
            pixels)


def header_seeds():
    for size in (12,) + INFO_SIZES:
        write("bitmap_header", f"h{size}_8bit.bmp", bitmap(16, 16, 8, header_size=size))
    for bits in (1, 4, 24, 32):
        write("bitmap_header", f"h40_{bits}bit.bmp", bitmap(16, 16, bits))
    write("bitmap_header", "h12_1bit.bmp", bitmap(16, 16, 1, header_size=12))
    write("bitmap_header", "h40_rle8.bmp", bitmap(16, 16, 8, rle=True))
    write("bitmap_header", "h40_topdown.bmp", bitmap(16, 16, 8, top_down=True))
    write("bitmap_header", "h124_topdown_24bit.bmp", bitmap(8, 4, 24, 124, top_down=True))
    # The reader needs only the headers: a file cut right after them still gives its facts.
    write("bitmap_header", "h40_headers_only.bmp", bitmap(16, 16, 24)[:54])


def bitmap8_seeds():
    decal = decal_pattern(32, 32)
    write("bitmap8_wad", "h40_decal.bmp", bitmap(32, 32, 8, rows=decal))
    write("bitmap8_wad", "h40_decal_rle8.bmp", bitmap(32, 32, 8, rle=True, rows=decal))
    write("bitmap8_wad", "h40_topdown.bmp", bitmap(16, 16, 8, top_down=True))
    write("bitmap8_wad", "h12_core.bmp", bitmap(16, 16, 8, header_size=12))
    write("bitmap8_wad", "h124_wide.bmp", bitmap(32, 16, 8, header_size=124))
    write("bitmap8_wad", "h52_16colours.bmp",
          bitmap(16, 16, 8, header_size=52, rows=pattern(16, 16, 16), colors_used=16))
    # RLE8 with a delta record and an early end: the skipped pixels stay index 0.
    header = bytes(bitmap(16, 16, 8, rle=True))
    offset = struct.unpack_from("<I", header, 10)[0]
    data = bytes((16, 7, 0, 0, 0, 2, 3, 2, 0, 3, 1, 2, 3, 0, 4, 9, 0, 0, 0, 1))
    write("bitmap8_wad", "h40_rle8_delta.bmp", header[:offset] + data)
    # Refused: a 4-bit bitmap, and sides that are not multiples of 16.
    write("bitmap8_wad", "h40_4bit_refused.bmp", bitmap(16, 16, 4))
    write("bitmap8_wad", "h40_24x16_refused.bmp", bitmap(24, 16, 8))
    # Bitmaps that decode but are no spray: odd sides (with row padding, and in RLE8), and a
    # size on the grid with more pixels than the game's file limit allows, and a banner with a
    # side above 256.
    write("bitmap8_wad", "h40_7x3_not_spray.bmp", bitmap(7, 3, 8))
    write("bitmap8_wad", "h40_rle8_5x9_not_spray.bmp", bitmap(5, 9, 8, rle=True))
    write("bitmap8_wad", "h40_128x128_too_many_pixels.bmp",
          bitmap(128, 128, 8, rle=True, rows=decal_pattern(128, 128)))
    write("bitmap8_wad", "h40_272x16_too_wide.bmp",
          bitmap(272, 16, 8, rle=True, rows=decal_pattern(272, 16)))


# --- qlumpy scripts --------------------------------------------------------------------------

def script_seeds():
    # Exactly what the program writes, CR LF line ends.
    write("qlumpy_script", "zavex.qls",
          '$DEST    "/home/player/Zavex/wad3F2A.tmp"\r\n\r\n'
          '$loadbmp    "/home/player/My Sprays/cool one.bmp"\r\n'
          "ZAVEX  miptex -1 -1 -1 -1\r\n")
    write("qlumpy_script", "windows_paths.qls",
          '$DEST    "C:\\Games\\Zavex\\wad1.tmp"\r\n\r\n'
          '$loadbmp    "C:\\Sprays\\ünï.bmp"\r\n'
          "ZAVEX  miptex -1 -1 -1 -1\r\n")
    write("qlumpy_script", "loose.qls",
          "// made by hand\n \t \n\t$loadbmp\t\"in.bmp\"  \n   // indented\n"
          "ABCDEFGHIJKLMNO\tmiptex  -1\t-1 -1   -1 \n$dest \"out.wad\"")
    write("qlumpy_script", "refused_two_dest.qls",
          '$DEST "a.wad"\n$DEST "b.wad"\n$loadbmp "i.bmp"\nX miptex -1 -1 -1 -1\n')
    # Found by fuzzing: NULs inside a path were taken into it, so the tool would have written
    # "C:\Games" instead of the file the script names. Now refused.
    write("qlumpy_script", "regression_nul_in_path.qls",
          b'$DEST    "C:\\Games\0\0\0\xf6\\Zavex\\wad1.tmp"\r\n\r\n'
          b'$loadbmp    "C:\\Sprays\\\xc3\xbcn\xc3\xaf.bmp"\r\nZAVEX  miptex -1 -1 -1 -1\r\n')


# --- settings files --------------------------------------------------------------------------

def settings_seeds():
    write("settings_file", "Zavex.ini",
          "//Generated by ZAVEX\r\n//DO NOT EDIT!\r\n"
          'SprayFolder="/home/player/My Sprays"\r\n'
          'HalfLifeFolder="/home/player/.steam/steam/steamapps/common/Half-Life"\r\n'
          "RetailModCount=2\r\n"
          'RetailMods="Opposing Force,/home/player/hl/gearbox;Blue Shift,/home/player/hl/bshift;"'
          "\r\n")
    # Hand edited: LF ends, mixed separators, a leading space, a quote in a key, an empty
    # line, a quoted value with a leading space, a single-slash comment and no final line end.
    write("settings_file", "hand_edited.ini",
          "/ comment\nSprayFolder = \"C:\\My Sprays\"\n\n sprayfolder==other\n"
          "Ke\"y=value\nHalfLifeFolder=\" /hl\"\nRetailModCount= =  3 \nRetailMods")


# --- WAD files -------------------------------------------------------------------------------

def wad_seeds(qlumpy):
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        made = []
        # The ramp of one colour the game's logo menu writes: qlumpy gives it the type 0x40.
        ramp = [tuple((c * i + 127) // 255 for c in (255, 128, 0)) for i in range(256)]
        for name, data in (("decal", bitmap(16, 16, 8, rows=decal_pattern(16, 16))),
                           ("wide", bitmap(32, 16, 8, header_size=12)),
                           ("one_colour", bitmap(32, 32, 8, palette=ramp))):
            (work / f"{name}.bmp").write_bytes(data)
            (work / f"{name}.qls").write_text(
                f'$DEST    "{work / name}.wad"\r\n\r\n$loadbmp    "{work / name}.bmp"\r\n'
                "ZAVEX  miptex -1 -1 -1 -1\r\n")
            subprocess.run([qlumpy, str(work / f"{name}.qls")], check=True)
            made.append((work / f"{name}.wad").read_bytes())
    write("wad_reader", "decal.wad", made[0])
    write("wad_reader", "wide.wad", made[1])
    write("wad_reader", "one_colour.wad", made[2])
    # The game refuses a palette of no colours, which the general reader takes.
    zero = bytearray(made[0])
    zero[12 + 40 + 256 + 64 + 16 + 4:12 + 40 + 256 + 64 + 16 + 6] = b"\0\0"
    write("wad_reader", "zero_colours.wad", bytes(zero))
    write("wad_reader", "two_lumps.wad", with_extra_lump(made[0]))
    decal, wide = miptex_lump(made[0]), miptex_lump(made[1])
    write("wad_reader", "two_textures.wad", wad_of([("DECAL", 0x43, 0, decal),
                                                     ("WIDE", 0x43, 0, wide)]))
    # The spray reader passes over a compressed texture to the next one.
    write("wad_reader", "compressed_first.wad", wad_of([("PACKED", 0x43, 1, wide),
                                                         ("DECAL", 0x43, 0, decal)]))


def miptex_lump(wad):
    """The bytes of the only lump of a WAD that qlumpy wrote."""
    directory = struct.unpack_from("<I", wad, 8)[0]
    offset, size = struct.unpack_from("<iI", wad, directory)
    return wad[offset:offset + size]


def wad_of(lumps):
    """A WAD3 file of (name, type, compression, bytes) lumps, each on a 4-byte boundary."""
    body = bytearray(12)
    entries = b""
    for name, kind, compression, data in lumps:
        offset = len(body)
        body += data
        body += bytes(-len(body) % 4)
        entries += struct.pack("<iiiBBH", offset, len(data), len(data), kind, compression, 0)
        entries += name.encode("ascii").ljust(16, b"\0")
    struct.pack_into("<4siI", body, 0, b"WAD3", len(lumps), len(body))
    return bytes(body + entries)


def with_extra_lump(wad):
    """The tool's WAD with a second, non-miptex lump added before the directory, so the
    reader meets a lump it keeps raw and a directory of more than one entry."""
    count, directory = struct.unpack_from("<iI", wad, 4)
    assert count == 1
    entry = bytearray(wad[directory:directory + 32])
    extra = b"not a texture"
    extra_at = directory
    new_directory = (extra_at + len(extra) + 3) & ~3
    body = bytearray(wad[:directory]) + extra
    body += bytes(new_directory - len(body))
    second = struct.pack("<iiiBBH", extra_at, len(extra), len(extra), 0x42, 0, 0)
    second += b"PALETTE".ljust(16, b"\0")
    struct.pack_into("<iI", body, 4, 2, new_directory)
    return bytes(body + entry + second)


# --- Steam's libraryfolders.vdf (KeyValues text) --------------------------------------------

def key_values_seeds():
    # The layout Steam writes today, a library with its games.
    write("key_values", "new_layout.vdf",
          '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"/home/player/.local/share/Steam"\n'
          '\t\t"label"\t\t""\n\t\t"contentid"\t\t"123456789"\n\t\t"totalsize"\t\t"0"\n'
          '\t\t"apps"\n\t\t{\n\t\t\t"70"\t\t"512000000"\n\t\t}\n\t}\n'
          '\t"1"\n\t{\n\t\t"path"\t\t"/mnt/games/SteamLibrary"\n\t\t"apps"\n\t\t{\n\t\t}\n\t}\n}\n')
    # The older layout, from Windows: CR LF, escaped backslashes, statistics beside the paths.
    write("key_values", "old_layout.vdf",
          '"LibraryFolders"\r\n{\r\n\t"TimeNextStatsReport"\t\t"1700000000"\r\n'
          '\t"ContentStatsID"\t\t"-4242424242424242424"\r\n'
          '\t"1"\t\t"D:\\\\Games\\\\Steam"\r\n\t"2"\t\t"E:\\\\Stëam \\"quoted\\""\r\n}\r\n')
    # Written by hand: a byte order mark, comments, unquoted tokens, odd spacing.
    write("key_values", "hand_written.vdf",
          "\ufeff// my libraries\nlibraryfolders {\n  0 { path /home/p/Steam } // main\n"
          '  "1"{"path""/media/p/games"}\r  2 "C:\\raw\\path"\n}\n')
    # Refused: a block that the end of the file cuts off.
    write("key_values", "refused_unclosed.vdf",
          '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"/home/p/Steam"\n')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    qlumpy = sys.argv[1]
    if shutil.which(qlumpy) is None:
        sys.exit(f"cannot run {qlumpy}")
    for folder in ("settings_file", "bitmap_header", "qlumpy_script", "bitmap8_wad",
                   "wad_reader", "key_values"):
        shutil.rmtree(HERE / folder, ignore_errors=True)
    header_seeds()
    bitmap8_seeds()
    script_seeds()
    settings_seeds()
    wad_seeds(qlumpy)
    key_values_seeds()


if __name__ == "__main__":
    main()
